#include "validator.h"

#include <cstdio>

namespace validator {

namespace {
// Beyond these, a case's failures are counted and not printed.
const int kPrintedFailures = 20;
} // namespace

void Report::Fail(const std::string& line) {
    if (++mFailures <= kPrintedFailures) {
        std::printf("    FAIL %s\n", line.c_str());
        std::fflush(stdout);
    }
}

void Report::Figure(const std::string& line) {
    std::printf("    %s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace validator
