#pragma once
// Expected pictures drawn by a test itself in the overlay's pixel frame, and their comparison
// with what the HUD drew.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <hostkit/host.h>

#include "pixels.h"

namespace testing_support {

// Draws over a freshly cleared viewport of width x height in the overlay's pixel frame (origin
// bottom-left, one unit a pixel) with its blending and no depth test; the pixels read back.
Framebuffer DrawExpected(hostkit::Host& host, int width, int height,
                         const std::function<void()>& draw);

// Pixels that differ by more than rounding, with the first of them described.
int Mismatches(const Framebuffer& actual, const Framebuffer& expected, std::string* first);

} // namespace testing_support

#define EXPECT_SAME_PICTURE(actual, expected)                                                      \
    do {                                                                                           \
        std::string first;                                                                         \
        EXPECT_EQ(::testing_support::Mismatches(actual, expected, &first), 0) << first;            \
    } while (0)
