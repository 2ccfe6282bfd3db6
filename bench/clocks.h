#pragma once
// The two clocks a HUD pass is measured on: the drawing thread's CPU time and the wall, and
// the median that figures from a noisy shared machine are read with.

#include <vector>

struct Moment {
    double cpuUs;
    double wallUs;
};

// Now, on both clocks, in microseconds.
Moment Now();
// The time from start to now on both clocks.
Moment Since(const Moment& start);

// The median of the values (the values are reordered); 0 for none.
double Median(std::vector<double>& values);
