/*
 * Turns a search's trace into lines of text. TraceReport begins with the totals of the complete
 * search, adds breakdowns by Shares when any state was opened, and ends with a sentence for each
 * beam. It changes nothing in the trace, and the helpers pass plain strings back to be joined.
 */
#include "tools/solve/trace_report.h"

#include <algorithm>
#include <cstdio>

namespace twofold::solve {

namespace {

// Text past 255 characters is cut off. The compiler cannot match the pattern against the values
// here, so each value needs the exact type its % code names.
std::string Format(const char* pattern, auto... values) {
  char text[256] = {};
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// Digits in groups of three, as "1,125,887".
std::string Count(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1125887 gets one before index 1
    // (six left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The values that hold at least half a percent of the states, with their shares.
template <size_t N>
std::string Shares(const char* what, const std::array<uint64_t, N>& counts, uint64_t total,
                   int scale = 1) {
  std::string line = Format("  %-20s", what);
  for (size_t value = 0; value < N; ++value) {
    // Half a percent in whole numbers: of 1000 states, a count of 5 gives 1000 and is shown, while
    // 4 gives 800 and is skipped.
    if (counts[value] * 200 < total) continue;
    line += Format(" %zu: %.0f%%", value * scale,
                   100.0 * static_cast<double>(counts[value]) / static_cast<double>(total));
  }
  return line + "\n";
}

const char* EndText(solver::BeamReport::End end) {
  switch (end) {
    case solver::BeamReport::End::Won:
      return "won";
    case solver::BeamReport::End::DiedOut:
      return "died out (every state a dead end or seen)";
    case solver::BeamReport::End::Time:
      return "stopped by the time bound";
    case solver::BeamReport::End::Memory:
      return "stopped by the memory bound";
  }
  return "";
}

}  // namespace

std::string TraceReport(const solver::SearchTrace& trace) {
  std::string report;
  const uint64_t opened = std::max<uint64_t>(trace.opened, 1);
  report += "complete search: " + Count(trace.opened) + " states opened; " + Count(trace.seen) +
            " moves to a state seen before; removed as dead ends: " + Count(trace.stuckPile) +
            " (a card of the dealt pile can never leave), " + Count(trace.unorderedColumn) +
            " (a column can never become one run)\n";
  if (trace.opened > 0) {
    report += "the states opened, by\n";
    report += Shares("cards dealt", trace.byDealt, opened);
    report += Shares("on the dealt pile", trace.byPile, opened);
    report += Shares("empty columns", trace.byEmpty, opened);
    report += Shares("on the foundations", trace.byFoundation, opened);
    // The scale turns an index into a number of moves, so index 3 is printed as 30.
    report += Shares("moves from the start", trace.byDepth, opened, 10);
    // When the count of piles has reached its cap there may be more of them, so the average is
    // then an upper limit.
    report += "  dealt piles: " + Count(trace.piles.size()) +
              (trace.piles.size() >= solver::SearchTrace::kMostPilesKept ? " or more" : "") +
              Format(", %.0f states each on average\n",
                     static_cast<double>(trace.opened) /
                         static_cast<double>(std::max<size_t>(trace.piles.size(), 1)));
  }
  for (const solver::BeamReport& beam : trace.beams) {
    // The string made by Count lives until the whole statement ends, so its c_str() is still valid
    // inside Format.
    report += Format(
        "beam %zu wide, weighing (%d, %d, %d, %d, %d): %s after %d steps, at most %d "
        "cards on the foundations, %s states\n",
        beam.width, beam.weights[0], beam.weights[1], beam.weights[2], beam.weights[3],
        beam.weights[4], EndText(beam.end), beam.steps, beam.mostOnFoundations,
        Count(beam.states).c_str());
  }
  return report;
}

}  // namespace twofold::solve
