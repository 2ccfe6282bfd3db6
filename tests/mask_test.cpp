// The frame mask: two bars of "Mask Color" that narrow the picture to "Aspect" from above and
// below, and never from the sides.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hud_scene.h"

using namespace testing_support;

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

using Mask = HudScene;

TEST_F(Mask, BarsCoverTheRowsAboveAndBelowThePictureInTheMaskColour) {
    const Color opaqueGreen{0.1, 0.9, 0.3, 1.0};
    const struct {
        int w, h;
        double aspect;
        Color color;
        // Rows of one bar: bar = (h - w / aspect) / 2, cut toward zero; 0 or less shows none.
        int bar;
    } cases[] = {
        {1920, 1080, 2.35, {0.0, 0.0, 0.0, 0.75}, 131}, // the default mask: 262.98 / 2
        {1920, 1080, 2.39, {0.8, 0.2, 0.4, 0.6}, 138},  // 276.65 / 2
        {1280, 720, 2.35, {0.8, 0.2, 0.4, 0.6}, 87},    // 175.32 / 2
        {1001, 500, 2.5, opaqueGreen, 49},              // 99.6 / 2: cut, not rounded
        {1920, 1080, 3.0, {1.0, 1.0, 1.0, 0.3}, 220},   // the widest "Aspect" allows
        {1920, 1080, 16.0 / 9.0, opaqueGreen, 0},       // exactly the viewport's shape
        {1920, 1080, 1.0, opaqueGreen, -420},           // wider than "Aspect" asks
        {2400, 1000, 2.35, opaqueGreen, -10},
        {1000, 1000, 1.0, opaqueGreen, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " aspect " +
                     Number(c.aspect));
        Start(c.w, c.h);
        Set(*hud, "Aspect", Number(c.aspect));
        Set(*hud, "Mask Color", c.color.Text());
        const Framebuffer pixels = Draw();

        const int bar = c.bar > 0 ? c.bar : 0;
        const Rgba mask = Over(Background(), c.color.r, c.color.g, c.color.b, c.color.a);
        const Box bottom{0, 0, c.w - 1, bar - 1};
        const Box picture{0, bar, c.w - 1, c.h - 1 - bar};
        const Box top{0, c.h - bar, c.w - 1, c.h - 1};
        EXPECT_EQ(CountNotColored(pixels, bottom, mask, 1), 0) << bottom;
        EXPECT_EQ(CountNotColored(pixels, top, mask, 1), 0) << top;
        EXPECT_EQ(CountNotColored(pixels, picture, Background()), 0) << picture;
    }
}

// A viewer shows colour only, so the image of a pass is opaque everywhere, translucent mask
// or not.
TEST_F(Mask, ThePictureStaysOpaqueUnderTheMask) {
    Start(320, 240);
    Set(*hud, "Mask Color", "0,0,0,0.75");
    const Framebuffer pixels = Draw();
    int translucent = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            translucent += pixels.At(x, y).a == 255 ? 0 : 1;
        }
    }
    EXPECT_EQ(translucent, 0);
}

} // namespace
