// twofold-solve-figure STUDY.csv FIGURE.png [BOUND-SECONDS]: the picture of a study.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/solve_figure/study_figure.h"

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
  // Reads up to the first line that is not whole, so the CSV of a stopped study can be drawn too.
  const std::vector<twofold::solve::StudyRow> rows = twofold::solve::ReadCsvRows(file);
  // The default matches that of --seconds; a study run with another bound needs it given here.
  const double bound = argc == 4 ? std::stod(argv[3]) : 10;
  if (!twofold::WritePng(argv[2], twofold::solve::StudyFigure(rows, bound))) {
    std::fprintf(stderr, "twofold-solve-figure: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
