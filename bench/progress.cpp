/*
 * Writes a status line to stderr, dropping consecutive repeats of the same text.
 */
#include "progress.h"

#include <cstdio>

void Progress(const std::string& what) {
    static std::string last;
    if (what == last) {
        return;
    }
    last = what;
    std::fprintf(stderr, "zrhud-bench: %s\n", what.c_str());
    std::fflush(stderr);
}
