// The viewer's redraw period, measured from the render-pipeline event in windows of at least a
// second.

#include <gtest/gtest.h>

#include "hud_host.h"

using namespace testing_support;

namespace {

std::unique_ptr<hostkit::Host> StartTimedHost(int periodMs) {
    hostkit::HostOptions options;
    options.width = 32;
    options.height = 32;
    options.framePeriodMs = periodMs;
    return StartHost(options);
}

TEST(FrameTiming, AWindowClosesOnceASecondHasBeenSummed) {
    const struct {
        int periodMs;
        int framesPerWindow;
    } cases[] = {{40, 25}, {30, 34}, {999, 2}, {1000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodMs);
        auto host = StartTimedHost(c.periodMs);
        ZRHUDShader* hud = CreateHud(*host);
        host->DrawPass(); // starts the first window
        for (int frame = 1; frame < c.framesPerWindow; ++frame) {
            host->DrawPass();
        }
        EXPECT_EQ(hud->mAverageFrameMs, 0.0);
        host->DrawPass();
        EXPECT_EQ(hud->mAverageFrameMs, static_cast<double>(c.periodMs));
        EXPECT_EQ(hud->mAccumulatedMs, 0u);
        EXPECT_EQ(hud->mAccumulatedFrames, 0u);
    }
}

TEST(FrameTiming, TheFirstCallbackOnlyStartsTheWindow) {
    auto host = StartTimedHost(40);
    ZRHUDShader* hud = CreateHud(*host);
    host->DrawPass();
    // The host's clock is an hour in: counting from 0 would close a window of that size.
    EXPECT_EQ(hud->mLastFrameMs, 3600000u);
    EXPECT_EQ(hud->mAccumulatedFrames, 0u);
    EXPECT_EQ(hud->mAverageFrameMs, 0.0);
    host->DrawPass();
    EXPECT_EQ(hud->mAccumulatedMs, 40u);
    EXPECT_EQ(hud->mAccumulatedFrames, 1u);
}

TEST(FrameTiming, OnlyTheAfterRenderTimingOfAnEnabledShaderCounts) {
    auto host = StartTimedHost(40);
    ZRHUDShader* hud = CreateHud(*host);
    host->DrawPass();
    host->DrawPass();
    const unsigned long long frames = hud->mAccumulatedFrames;
    for (int timing = fbhost::kFBGlobalEvalCallbackBeforeDAG;
         timing < kFBGlobalEvalCallbackAfterRender; ++timing) {
        fbhost::RaiseRenderingPipeline(static_cast<FBGlobalEvalCallbackTiming>(timing));
    }
    EXPECT_EQ(hud->mAccumulatedFrames, frames);
    hud->Enable = false;
    fbhost::RaiseRenderingPipeline(kFBGlobalEvalCallbackAfterRender);
    EXPECT_EQ(hud->mAccumulatedFrames, frames);
    // Enabled again, the shader starts a new window: the time it was off is no redraw period.
    hud->Enable = true;
    fbhost::RaiseRenderingPipeline(kFBGlobalEvalCallbackAfterRender);
    EXPECT_EQ(hud->mAccumulatedFrames, 0u);
    fbhost::RaiseRenderingPipeline(kFBGlobalEvalCallbackAfterRender);
    EXPECT_EQ(hud->mAccumulatedFrames, 1u);
}

// A steady 40 ms between frames, then a time that is no redraw period: the shader switched off,
// or the host's clock set back. A new window starts, and the rate shown stays that of the
// frames drawn until it closes.
TEST(FrameTiming, AShaderEnabledAgainOrAClockSetBackStartsANewWindow) {
    const struct {
        const char* what;
        void (*leaveAGap)(hostkit::Host&, ZRHUDShader&);
    } cases[] = {
        {"the shader disabled for 4 seconds",
         [](hostkit::Host& host, ZRHUDShader& hud) {
             hud.Enable = false;
             for (int frame = 0; frame < 100; ++frame) {
                 host.DrawPass();
             }
             hud.Enable = true;
         }},
        {"the clock set back 10 seconds",
         [](hostkit::Host& host, ZRHUDShader&) { host.Wait(-10000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto host = StartTimedHost(40);
        ZRHUDShader* hud = CreateHud(*host);
        for (int frame = 0; frame < 30; ++frame) {
            host->DrawPass();
        }
        ASSERT_EQ(hud->mAverageFrameMs, 40.0);
        c.leaveAGap(*host, *hud);
        for (int frame = 0; frame < 60; ++frame) {
            host->DrawPass();
            EXPECT_EQ(hud->mAverageFrameMs, 40.0) << "frame " << frame;
        }
    }
}

// A viewer redrawn seldom is measured as it is: after 25 frames a second, redraws 1.5 seconds
// apart show about 0.7.
TEST(FrameTiming, RedrawsFurtherApartThanAWindowShowTheirOwnRate) {
    auto host = StartTimedHost(40);
    ZRHUDShader* hud = CreateHud(*host);
    Set(*hud, "Show FPS", "true");
    for (int frame = 0; frame < 30; ++frame) {
        host->DrawPass();
    }
    ASSERT_EQ(hud->mAverageFrameMs, 40.0);
    // The open window's 4 frames (160 ms) and the first long one close together.
    host->Wait(1500 - 40);
    host->DrawPass();
    EXPECT_EQ(hud->mAverageFrameMs, (160.0 + 1500) / 5);
    for (int redraw = 0; redraw < 3; ++redraw) {
        host->Wait(1500 - 40);
        host->DrawPass();
        EXPECT_EQ(hud->mAverageFrameMs, 1500.0) << "redraw " << redraw;
        EXPECT_EQ(hud->mAccumulatedFrames, 0u);
    }
}

// A pause no longer than a window is a slow frame of the window it falls in.
TEST(FrameTiming, AShorterPauseStaysInItsWindow) {
    auto host = StartTimedHost(40);
    ZRHUDShader* hud = CreateHud(*host);
    // The first frame starts the window, the next 25 close it; 4 more open the next with 160 ms.
    for (int frame = 0; frame < 30; ++frame) {
        host->DrawPass();
    }
    host->Wait(500);
    // 540 ms, then 40 a frame: the window closes at 1020 ms over 13 frames.
    for (int frame = 0; frame < 9; ++frame) {
        host->DrawPass();
    }
    EXPECT_EQ(hud->mAverageFrameMs, 1020.0 / 13);
}

} // namespace
