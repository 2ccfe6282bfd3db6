#pragma once
// The X server the window tests draw on: the one named in ZRHUD_TEST_DISPLAY (scripts/test-suite
// starts one for the whole run), else an Xvfb of this process's own, stopped when it exits.

#include <string>

namespace window_testing {

// The display to use, ":N"; empty, with the reason, when there is none and none can be started.
std::string TestDisplay(std::string* error);

} // namespace window_testing
