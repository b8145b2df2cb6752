// The picture of a study: a bar of the deals by verdict with the winnability's 95 %
// interval over it (or, for every first deal, the exact count), and the times to a
// verdict in bands of tenfold width.
#pragma once

#include <vector>

#include "tools/png/png_file.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {

RgbImage StudyFigure(const std::vector<StudyRow>& rows, double boundSeconds);

// A table of first deals in seed order (docs/deals.csv), as far as it has got.
bool IsFirstDealTable(const std::vector<StudyRow>& rows);
// Its picture: the count of every first deal by verdict with those not yet solved, the
// times to a verdict, and each seed value's verdict in a square of 256 by 256.
RgbImage FirstDealsFigure(const std::vector<StudyRow>& rows, double boundSeconds);

}  // namespace twofold::solve
