#pragma once
// A snapshot of the OpenGL state a HUD pass could touch, to compare the host's state before and
// after it.

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct GlState {
    // Named values in a fixed order: each state variable with its components.
    std::vector<std::pair<std::string, std::vector<double>>> values;
};

// Reads the state of the current context. Its first value is the list of GL errors pending,
// which reading clears; no query of the capture raises one.
GlState CaptureGlState();

// One line per variable that differs ("GL_BLEND: 0 -> 1"); empty when the states are equal.
std::string Differences(const GlState& before, const GlState& after);

} // namespace testing_support
