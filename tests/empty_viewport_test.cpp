// A viewport with no pixels (a viewer collapsed to nothing): the pass draws nothing, raises no
// GL error for the host and leaves every GL state as it was; the next pass over pixels again
// draws as ever.

#include <algorithm>
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "gl_state.h"
#include "hud_host.h"
#include "pixels.h"

using namespace testing_support;

namespace {

TEST(EmptyViewport, DrawsNothingRaisesNoErrorAndChangesNoState) {
    auto host = StartHost(64, 64);
    ORSDK2015::FBShader* hud = CreateHud(*host);
    for (const char* name : {"Show Reticle", "Show Timeline", "Saving", "Show FQN"}) {
        Set(*hud, name, "true");
    }
    host->SetRecording(true);
    host->SetPlaying(true);
    const int sizes[][2] = {{0, 0}, {0, 64}, {64, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        host->BeginFrame();
        glViewport(0, 0, size[0], size[1]);
        const GlState before = CaptureGlState();
        host->DrawShaders();
        EXPECT_EQ(Differences(before, CaptureGlState()), "");
        glViewport(0, 0, 64, 64);
        host->EndFrame();
        EXPECT_EQ(CountNotColored(host->Context().ReadPixels(), {0, 0, 63, 63}, Background()), 0);
    }
    EXPECT_GT(CountNotColored(host->DrawPass(), {0, 0, 63, 63}, Background()), 0);
}

// A recording's passes are the same passes whether or not the viewer has pixels: the bloop
// light counts the empty ones too, so that its flash is not drawn late, where it would mark
// a wrong frame of the video.
TEST(EmptyViewport, TheBloopLightCountsThePassesItCannotBeSeenOn) {
    const struct {
        int emptyPasses;
        bool flashAfter;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.emptyPasses << " empty passes");
        auto host = StartHost(64, 64);
        ORSDK2015::FBShader* hud = CreateHud(*host);
        HideEverything(*hud);
        Set(*hud, "Bloop Light Duration", "2");
        host->SetRecording(true);
        host->SetPlaying(true);
        for (int pass = 0; pass < c.emptyPasses; ++pass) {
            host->BeginFrame();
            glViewport(0, 0, 0, 0);
            host->DrawShaders();
            glViewport(0, 0, 64, 64);
            host->EndFrame();
        }
        const int flashed = CountNotColored(host->DrawPass(), {0, 0, 63, 63}, Background());
        EXPECT_EQ(flashed > 0, c.flashAfter);
    }
}

} // namespace
