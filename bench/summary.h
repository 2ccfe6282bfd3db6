#pragma once
// The figures the benchmarks leave for the short table printed after the run.

#include <string>

// Records (or, when it is there already, replaces) a figure under a row and a column ("steady
// 1920x1080 default", "ours cpu us").
void Record(const std::string& row, const std::string& column, double value);
// A figure of ours, the peer's and the floor's under row, and ours over the peer's and over the
// floor's.
void RecordThree(const std::string& row, double ours, double peer, double floor);
// The table of every recorded figure, one row a line, in the order recorded, each figure in the
// same form (two decimals). note, when not empty, is a line under the heading.
void PrintSummary(const std::string& note);
