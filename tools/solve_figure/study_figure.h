// The picture of a study: a bar of the deals by verdict with the winnability's 95 %
// interval over it, and the times to a verdict in bands of tenfold width.
#pragma once

#include <vector>

#include "tools/png/png_file.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {

RgbImage StudyFigure(const std::vector<StudyRow>& rows, double boundSeconds);

}  // namespace twofold::solve
