/*
 * Reads the thread's CPU clock and the monotonic clock as one pair of microsecond figures, and
 * subtracts pairs for elapsed time.
 */
#include "clocks.h"

#include <algorithm>

#include <time.h>

namespace {
double Microseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}
} // namespace

Moment Now() {
    return {Microseconds(CLOCK_THREAD_CPUTIME_ID), Microseconds(CLOCK_MONOTONIC)};
}

Moment Since(const Moment& start) {
    const Moment now = Now();
    return {now.cpuUs - start.cpuUs, now.wallUs - start.wallUs};
}

double Median(std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    const std::size_t middle = values.size() / 2;
    // An even count gives the upper middle value: 4, 1, 3, 2 reads index 2, so 3.
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[middle];
}
