// twofold-solve-figure STUDY.csv FIGURE.png [BOUND-SECONDS]: the picture of a study.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/solve_figure/study_figure.h"

namespace {

using twofold::solve::StudyRow;

std::vector<StudyRow> ReadRows(std::ifstream& file) {
  std::vector<StudyRow> rows;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string time, verdict, moves, states, seconds;
    std::getline(fields, time, ',');
    std::getline(fields, verdict, ',');
    std::getline(fields, moves, ',');
    std::getline(fields, states, ',');
    std::getline(fields, seconds, ',');
    StudyRow row;
    row.verdict = verdict == "winnable"       ? twofold::solver::Verdict::Winnable
                  : verdict == "not winnable" ? twofold::solver::Verdict::NotWinnable
                                              : twofold::solver::Verdict::Unknown;
    row.seconds = std::stod(seconds);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: twofold-solve-figure STUDY.csv FIGURE.png [BOUND-SECONDS]\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "twofold-solve-figure: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<StudyRow> rows = ReadRows(file);
  const double bound = argc == 4 ? std::stod(argv[3]) : 10;
  if (!twofold::WritePng(argv[2], twofold::solve::StudyFigure(rows, bound))) {
    std::fprintf(stderr, "twofold-solve-figure: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
