#pragma once

#include "bench/benchmark.h"

#include <cstdio>

namespace bench {

/// Prints the figures and the ratios between them as a plain-text report.
void PrintReport(const Results& results, std::FILE* out);

} // namespace bench
