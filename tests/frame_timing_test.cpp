// The viewer's redraw period: the mean time between rendered frames in windows of at least a
// second, as a value of its own, and as the shader takes it from the render-pipeline event.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud_scene.h"
#include "model/frame_timing.h"

using namespace testing_support;

namespace {

// Frames counted count times, each gapMs after the one before (the first after the last frame
// of the step before, or at the clock's hour); a gap of kRestart restarts the timing instead.
// The mean is checked after the step's last frame, or after every frame when steady.
const long long kRestart = -1;
struct Step {
    long long gapMs;
    int count;
    double average;
    bool steady;
};

TEST(FrameTimingValue, MeansTheFramesOfEachClosedWindow) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"25 frames of 40 ms close a window", {{40, 25, 0.0, true}, {40, 1, 40.0, false}}},
        {"34 frames of 30 ms close a window", {{30, 34, 0.0, true}, {30, 1, 30.0, false}}},
        {"2 frames of 999 ms close a window", {{999, 2, 0.0, true}, {999, 1, 999.0, false}}},
        {"one frame of a second closes a window",
         {{1000, 1, 0.0, false}, {1000, 1, 1000.0, false}}},
        {"the first frame only starts a window: the clock's hour is no period",
         {{0, 1, 0.0, false}, {40, 1, 0.0, false}}},
        {"a restart starts a new window, the mean kept until it closes",
         {{40, 30, 40.0, false},
          {kRestart, 1, 40.0, false},
          {4000, 1, 40.0, false},
          {40, 60, 40.0, true}}},
        {"a clock set back starts a new window, the mean kept until it closes",
         {{40, 30, 40.0, false}, {-10000, 1, 40.0, false}, {40, 60, 40.0, true}}},
        {"redraws further apart than a window show their own period",
         {{40, 30, 40.0, false}, {1500, 1, (160.0 + 1500) / 5, false}, {1500, 3, 1500.0, true}}},
        {"a shorter pause is a slow frame of its window",
         {{40, 30, 40.0, false}, {540, 1, 40.0, false}, {40, 8, 1020.0 / 13, false}}},
        {"a window closes on the frame that reaches a second, and includes it",
         {{0, 1, 0.0, false}, {600, 1, 0.0, false}, {500, 1, 550.0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameTiming timing;
        EXPECT_EQ(timing.AverageFrameMs(), 0.0);
        long long ms = 3600000;
        bool first = true;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s));
            if (step.gapMs == kRestart) {
                timing.Restart();
                EXPECT_EQ(timing.AverageFrameMs(), step.average);
                continue;
            }
            for (int frame = 0; frame < step.count; ++frame) {
                ms += first ? 0 : step.gapMs;
                first = false;
                timing.Count(static_cast<unsigned long long>(ms));
                if (step.steady) {
                    EXPECT_EQ(timing.AverageFrameMs(), step.average) << "frame " << frame;
                }
            }
            EXPECT_EQ(timing.AverageFrameMs(), step.average);
        }
    }
}

// The shader's timing seen on its frame-rate item, compared with the same number printed as a
// free value ("%0.1f" like the rate's "%0.01f"). A look is a pass without the after-render
// timing, so it counts no frame.
class ShaderFrameTiming : public HudScene {
protected:
    void SetUp() override {
        Start(160, 72);
        Set(*hud, "Show Labels", "false");
        Set(*hud, "FPS Offset", "30");
        Set(*hud, "Value 1 Offset X", "30");
        Set(*hud, "Value 1 Offset Y", std::to_string(h - 48));
    }

    Framebuffer Look() {
        host->BeginFrame();
        host->DrawShaders();
        return host->Context().ReadPixels();
    }

    // Whether the item shows the rate of frames periodMs apart (0.0 for a period of 0).
    bool ShowsPeriod(double periodMs) {
        Set(*hud, "Show FPS", "true");
        const Framebuffer shown = Look();
        Set(*hud, "Show FPS", "false");
        Set(*hud, "Value 1", std::to_string(periodMs > 0.0 ? 1.0 / (periodMs / 1000.0) : 0.0));
        Set(*hud, "Show Value 1", "true");
        const Framebuffer expected = Look();
        Set(*hud, "Show Value 1", "false");
        return CountDrawn(shown) > 0 && SamePicture(shown, expected);
    }

    // Frames the host draws 40 ms apart (the default period).
    void DrawFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Draw();
        }
    }
};

TEST_F(ShaderFrameTiming, CountsTheHostsRenderedFrames) {
    ASSERT_FALSE(ShowsPeriod(40.0)) << "the pictures of 0.0 and 25.0 differ";
    EXPECT_TRUE(ShowsPeriod(0.0));
    // The first frame starts the window, the next 25 close it.
    DrawFrames(25);
    EXPECT_TRUE(ShowsPeriod(0.0));
    DrawFrames(1);
    EXPECT_TRUE(ShowsPeriod(40.0));
}

TEST_F(ShaderFrameTiming, OnlyTheAfterRenderTimingOfAnEnabledShaderCounts) {
    // 25 frames 40 ms apart from the clock's hour: one short of closing the window.
    DrawFrames(25);
    // Were any of these counted, the window would close with a shorter mean than 40.
    const long long ticksPerMs = fbhost::kTicksPerSecond / 1000;
    fbhost::SetSystemTime(ORSDK2015::FBTime((3600000LL + 980) * ticksPerMs));
    for (int timing = fbhost::kFBGlobalEvalCallbackBeforeDAG;
         timing < ORSDK2015::kFBGlobalEvalCallbackAfterRender; ++timing) {
        fbhost::RaiseRenderingPipeline(static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(timing));
    }
    DrawFrames(1);
    EXPECT_TRUE(ShowsPeriod(40.0));

    // Switched off for a frame, the shader starts a new window once it is on again; counting
    // on, the 80 ms since its last frame would close the window at 25 frames with 41.6.
    DrawFrames(24);
    hud->Enable = false;
    DrawFrames(1);
    hud->Enable = true;
    DrawFrames(25);
    EXPECT_TRUE(ShowsPeriod(40.0)) << "the mean of the window before";
    DrawFrames(1);
    EXPECT_TRUE(ShowsPeriod(40.0));
}

} // namespace
