#pragma once
// The ten values of "HUD Scale" the benchmark steps a shader through, each new to it, none 1:
// every first pass after a step lays its fonts out at sizes the shader has not drawn yet.

#include <cstdio>
#include <string>

const double kScaleChanges[10] = {0.55, 0.65, 0.75, 0.85, 0.95, 1.1, 1.2, 1.3, 1.4, 1.5};

inline std::string ScaleText(double scale) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.2f", scale);
    return text;
}
