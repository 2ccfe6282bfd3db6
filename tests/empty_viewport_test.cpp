// A viewport with no pixels (a viewer collapsed to nothing): the pass draws nothing, raises no
// GL error for the host and leaves every GL state as it was; the next pass over pixels again
// draws as ever.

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
    ZRHUDShader* hud = CreateHud(*host);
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
    // The bloop light's passes count only where it can be drawn.
    EXPECT_EQ(hud->mBloopFrameCount, 0);
    EXPECT_GT(CountNotColored(host->DrawPass(), {0, 0, 63, 63}, Background()), 0);
}

} // namespace
