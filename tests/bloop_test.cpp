// The bloop light: a translucent red cross over the whole viewport on the first "Bloop Light
// Duration" drawing passes of every recording, under everything else the overlay draws.

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud_scene.h"
#include "model/bloop_light.h"

using namespace testing_support;

namespace {

struct Point {
    double x, y;
};

// The two bands of the cross, corners in drawing order, for a viewport of w x h.
std::vector<std::vector<Point>> CrossBands(int w, int h) {
    return {{{0, h - 75.0}, {w - 75.0, 0}, {double(w), 40}, {40, double(h)}},
            {{0, 75}, {75, 0}, {double(w), h - 75.0}, {w - 75.0, double(h)}}};
}

// Where a pixel centre lies towards a convex polygon: inside, outside, or on an edge, where the
// rasteriser's tie rule decides.
enum class Side { Inside, Outside, Edge };

Side SideOf(const std::vector<Point>& polygon, Point p) {
    bool anyPositive = false, anyNegative = false, onEdge = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (std::abs(cross) / length < 1e-6) {
            onEdge = true;
        } else if (cross > 0) {
            anyPositive = true;
        } else {
            anyNegative = true;
        }
    }
    if (anyPositive && anyNegative) {
        return Side::Outside;
    }
    return onEdge ? Side::Edge : Side::Inside;
}

// The flash colour laid on the given number of times.
Rgba Flashed(Rgba under, int layers) {
    for (int i = 0; i < layers; ++i) {
        under = Over(under, 1, 0, 0, 0.25);
    }
    return under;
}

class Bloop : public HudScene {
protected:
    bool DrawnOnNextPass() { return CountDrawn(Draw()) > 0; }
};

TEST_F(Bloop, TheCrossIsTwoTranslucentRedBandsWithTheGivenCorners) {
    for (const auto& size : {std::pair<int, int>{1920, 1080}, {640, 360}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        Start(size.first, size.second);
        host->SetRecording(true);
        host->SetPlaying(true);
        const Framebuffer pixels = Draw();
        const auto bands = CrossBands(w, h);
        int checked = 0, crossed = 0, wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A polygon covers the pixels whose centres lie inside it.
                const Point centre{x + 0.5, y + 0.5};
                int layers = 0;
                bool decided = true;
                for (const auto& band : bands) {
                    const Side side = SideOf(band, centre);
                    decided = decided && side != Side::Edge;
                    layers += side == Side::Inside ? 1 : 0;
                }
                if (!decided) {
                    continue;
                }
                ++checked;
                crossed += layers == 2 ? 1 : 0;
                const Rgba expected = Flashed(Background(), layers);
                if (!SameColor(pixels.At(x, y), expected) && wrong++ < 3) {
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << pixels.At(x, y)
                                  << " instead of " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(checked, w * h * 99 / 100);
        EXPECT_GT(crossed, 0) << "the bands cross, and there the red is laid on twice";
    }
}

// Recordings as a sequence of steps, and the passes of each on which the flash is drawn.
const int kKeep = INT_MIN;
struct Step {
    bool recording, playing;
    int duration;      // "Bloop Light Duration" set before the step, or kKeep
    const char* drawn; // one character a pass: 1 where the cross is drawn
};
struct Recording {
    const char* name;
    std::vector<Step> steps;
};
const Recording kRecordings[] = {
    {"twelve passes by default", {{true, true, kKeep, "11111111111100"}}},
    {"a duration of one", {{true, true, 1, "100"}}},
    {"playing without recording", {{false, true, kKeep, "000"}}},
    {"a pause suspends the flash and keeps its count",
     {{true, true, kKeep, "111"}, {true, false, kKeep, "00"}, {true, true, kKeep, "1111111110"}}},
    {"stopping the recording arms the flash again",
     {{true, true, kKeep, "1111111111110"},
      {false, true, kKeep, "0"},
      {true, true, kKeep, "1111111111110"}}},
    {"stopping during a flash starts the count anew",
     {{true, true, kKeep, "11111"},
      {false, false, kKeep, "0"},
      {true, true, kKeep, "1111111111110"}}},
    {"a duration of zero draws no flash", {{true, true, 0, "000"}}},
    {"a negative duration draws no flash", {{true, true, -3, "000"}}},
    {"lowered to the passes drawn, the flash ends",
     {{true, true, kKeep, "11111"}, {true, true, 5, "00"}}},
    {"lowered below the passes drawn, the flash ends",
     {{true, true, kKeep, "11111"}, {true, true, 3, "00"}}},
    {"lowered above the passes drawn, the flash runs to it",
     {{true, true, kKeep, "11111"}, {true, true, 7, "1100"}}},
    {"raised during a flash, the flash lengthens",
     {{true, true, kKeep, "11111"}, {true, true, 20, "1111111111111110"}}},
    {"a pause while the flash is over keeps it over",
     {{true, true, 2, "110"}, {true, false, kKeep, "0"}, {true, true, kKeep, "00"}}},
};

TEST(BloopLightValue, FlashesOnTheFirstPassesOfEveryRecording) {
    for (const Recording& recording : kRecordings) {
        SCOPED_TRACE(recording.name);
        BloopLight light;
        int duration = 12;
        for (const Step& step : recording.steps) {
            duration = step.duration == kKeep ? duration : step.duration;
            std::string drawn;
            for (std::size_t pass = 0; pass < std::string(step.drawn).size(); ++pass) {
                drawn += light.Step(step.recording, step.playing, duration) ? '1' : '0';
            }
            EXPECT_EQ(drawn, step.drawn);
        }
    }
}

TEST(BloopLightValue, ARecordingUnderwayAtTheStartDoesNotFlashUntilTheNext) {
    BloopLight light(true);
    EXPECT_FALSE(light.Step(true, true, 12));
    EXPECT_FALSE(light.Step(true, true, 12));
    EXPECT_FALSE(light.Step(false, false, 12));
    EXPECT_TRUE(light.Step(true, true, 12));
}

TEST_F(Bloop, FlashesOnTheFirstPassesOfEveryRecording) {
    for (const Recording& recording : kRecordings) {
        SCOPED_TRACE(recording.name);
        Start(160, 90);
        for (const Step& step : recording.steps) {
            if (step.duration != kKeep) {
                Set(*hud, "Bloop Light Duration", std::to_string(step.duration));
            }
            host->SetRecording(step.recording);
            host->SetPlaying(step.playing);
            std::string drawn;
            for (std::size_t pass = 0; pass < std::string(step.drawn).size(); ++pass) {
                drawn += DrawnOnNextPass() ? '1' : '0';
            }
            EXPECT_EQ(drawn, step.drawn);
        }
    }
}

TEST_F(Bloop, ARecordingRunningWhenTheShaderIsMadeDoesNotFlash) {
    const struct {
        bool recording, playing; // when the shader is made
        bool flashes;            // on the first pass that records and plays
    } cases[] = {
        {true, true, false},
        {true, false, true},
        {false, true, true},
        {false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recording ? "recording" : "stopped") +
                     (c.playing ? ", playing" : ""));
        OpenViewport(160, 90);
        host->SetRecording(c.recording);
        host->SetPlaying(c.playing);
        MakeHud();
        host->SetRecording(true);
        host->SetPlaying(true);
        EXPECT_EQ(DrawnOnNextPass(), c.flashes);
        EXPECT_EQ(DrawnOnNextPass(), c.flashes);
        // The next recording flashes in any case.
        host->SetRecording(false);
        EXPECT_FALSE(DrawnOnNextPass());
        host->SetRecording(true);
        EXPECT_TRUE(DrawnOnNextPass());
    }
}

TEST_F(Bloop, LiesUnderTheMaskAndTheVeil) {
    Start(640, 360);
    Set(*hud, "Mask Color", "0,0,1,0.5"); // bars of 43 rows: (360 - 640 / 2.35) / 2
    host->SetRecording(true);
    host->SetPlaying(true);
    // A pixel of the bottom bar and one of the picture, each in the second band alone.
    const auto bands = CrossBands(w, h);
    const Point inBar{60.5, 30.5};
    const Point inPicture{150.5, 100.5};
    for (Point p : {inBar, inPicture}) {
        ASSERT_EQ(SideOf(bands[0], p), Side::Outside);
        ASSERT_EQ(SideOf(bands[1], p), Side::Inside);
    }
    const Rgba flashed = Flashed(Background(), 1);
    const Rgba masked = Over(flashed, 0, 0, 1, 0.5);
    const Framebuffer pixels = Draw();
    EXPECT_TRUE(SameColor(pixels.At(60, 30), masked)) << pixels.At(60, 30);
    EXPECT_TRUE(SameColor(pixels.At(150, 100), flashed)) << pixels.At(150, 100);

    Set(*hud, "Saving", "true");
    const Framebuffer veiled = Draw();
    EXPECT_TRUE(SameColor(veiled.At(60, 30), Over(masked, 0, 0, 0, 0.85))) << veiled.At(60, 30);
    EXPECT_TRUE(SameColor(veiled.At(150, 100), Over(flashed, 0, 0, 0, 0.85)))
        << veiled.At(150, 100);
}

} // namespace
