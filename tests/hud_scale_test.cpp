// How large the HUD is drawn for a viewer's height: "HUD Scale" as set, or following the viewer.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/hud_scale.h"

namespace {

TEST(HudScale, AFactorAsSetOrTheViewersHeightOver1080NeverBelowFourTenths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double hudScale;
        int height;
        double expected;
    } cases[] = {
        // As set, whatever the viewer.
        {1.0, 1080, 1.0},
        {1.0, 360, 1.0},
        {1.5, 2160, 1.5},
        {0.25, 1080, 0.25},
        // Following the viewer.
        {0.0, 1080, 1.0},
        {0.0, 2160, 2.0},
        {0.0, 720, 720 / 1080.0},
        {0.0, 432, 0.4},
        {0.0, 431, 0.4},
        {0.0, 100, 0.4},
        {0.0, 0, 0.4},
        {0.0, -50, 0.4},
        {-2.0, 1620, 1.5},
        // Values no viewer could use.
        {nan, 2160, 1.0},
        {infinity, 1080, 1.0},
        {-infinity, 1080, 1.0},
        {10.0, 1080, 10.0},
        {10.5, 1080, 10.0},
        {1e300, 1080, 10.0},
        {0.0, 1 << 30, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.hudScale) + " height " + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(EffectiveHudScale(c.hudScale, c.height), c.expected);
    }
}

} // namespace
