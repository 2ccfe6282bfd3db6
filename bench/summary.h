#pragma once
// The figures the benchmarks leave for the short table printed after the run.

#include <string>

// Records (or, when it is there already, replaces) a figure under a row and a column ("steady
// 1920x1080 default", "ours cpu us").
void Record(const std::string& row, const std::string& column, double value);
// The table of every recorded figure, one row a line, in the order recorded, each figure in the
// same form (two decimals). note, when not empty, is a line under the heading.
void PrintSummary(const std::string& note);
