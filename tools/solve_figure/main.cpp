// twofold-solve-figure TABLE.csv FIGURE.png [BOUND-SECONDS]: the picture of a study, or
// of the table of every first deal (docs/deals.csv) as far as it has got. The bound is
// the rows' own where they say it, else 10 s.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/solve/study_table.h"
#include "tools/solve_figure/study_figure.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: twofold-solve-figure TABLE.csv FIGURE.png [BOUND-SECONDS]\n");
    return 2;
  }
  auto read = twofold::solve::ReadStudyTableFile(argv[1]);
  if (const auto* error = std::get_if<twofold::solve::TableError>(&read)) {
    std::fprintf(stderr, "twofold-solve-figure: cannot read %s: %s\n", argv[1],
                 twofold::solve::ErrorText(*error).c_str());
    return 2;
  }
  const std::vector<twofold::solve::StudyRow>& rows =
      std::get<twofold::solve::StudyTable>(read).rows;
  double bound = 0;
  for (const auto& row : rows) bound = std::max(bound, row.boundSeconds);
  if (argc == 4) {
    char* end = nullptr;
    bound = std::strtod(argv[3], &end);
    if (*end != '\0' || !(bound > 0 && bound <= 1e6)) {
      std::fprintf(stderr, "twofold-solve-figure: the bound is seconds above 0, not %s\n", argv[3]);
      return 2;
    }
  }
  if (bound <= 0) bound = 10;
  const twofold::RgbImage figure = twofold::solve::IsFirstDealTable(rows)
                                       ? twofold::solve::FirstDealsFigure(rows, bound)
                                       : twofold::solve::StudyFigure(rows, bound);
  if (!twofold::WritePng(argv[2], figure)) {
    std::fprintf(stderr, "twofold-solve-figure: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
