// The solve's trace in words: what the complete search opened and removed, and how far
// each beam got, for `twofold-solve --trace`.
#pragma once

#include <string>

#include "solver/search_trace.h"

namespace twofold::solve {

std::string TraceReport(const solver::SearchTrace& trace);

}  // namespace twofold::solve
