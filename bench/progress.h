#pragma once
// What the benchmark is measuring now, on stderr as it goes, so that a long run is not silent.

#include <string>

// Prints "zrhud-bench: WHAT" to stderr when WHAT is not what was printed last: a benchmark that
// Google Benchmark runs again to find its iteration count says it once.
void Progress(const std::string& what);
