// The host's OpenGL state after a full HUD pass, or the HUD's creation, is the state it had
// before.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "compose/text_items.h"
#include "gl_state.h"
#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

// Everything on: all items and labels, reticle, timeline with markers, saving, and a recording
// that has just started so the bloop light is drawn too.
void ShowEverything(hostkit::Host& host, FBShader& hud) {
    for (const TextItem& item : kTextItems) {
        Set(hud, item.show, "true");
    }
    for (const char* name :
         {"Show Reticle", "Saving", "Standby", "Show Marker 1", "Show Marker 2"}) {
        Set(hud, name, "true");
    }
    Set(hud, "Marker 1 Name", "ACTION");
    Set(hud, "Marker 1 Frame", "10");
    Set(hud, "Marker 2 Name", "CUT");
    Set(hud, "Marker 2 Frame", "250");
    Set(hud, "Out Frame", "200");
    host.SetRecording(true);
    host.SetPlaying(true);
    host.SetFrame(120);
}

// A host that leaves odd state for its shaders: another matrix mode, deeper stacks, its own
// texture enabled with another environment, another blend function, a colour of its own.
void SetOddHostState() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glScalef(2.0f, 2.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(2.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_CULL_FACE);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glTexCoord2f(0.25f, 0.75f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
}

TEST(GlState, AFullPassLeavesTheHostsStateAsItWas) {
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "odd host state" : "the host's own state");
        auto host = StartHost(640, 360, true);
        FBShader* hud = CreateHud(*host);
        ShowEverything(*host, *hud);
        // The second pass draws with glyphs the first one made.
        for (int pass = 0; pass < 2; ++pass) {
            host->BeginFrame();
            if (odd) {
                SetOddHostState();
            }
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            const GlState before = CaptureGlState();
            host->DrawShaders();
            EXPECT_EQ(Differences(before, CaptureGlState()), "") << "pass " << pass;
            host->EndFrame();
        }
    }
}

// Creation rasterises glyphs, uploads textures and makes each of the pass's draws once over
// nothing, in the host's context in the middle of its drawing: none of it shows or stays.
TEST(GlState, CreationLeavesTheHostsStateAndPictureAsTheyWere) {
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "odd host state" : "the host's own state");
        auto host = StartHost(320, 180, true);
        host->BeginFrame();
        if (odd) {
            SetOddHostState();
        }
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const GlState before = CaptureGlState();
        const hostkit::Framebuffer pixelsBefore = host->Context().ReadPixels();
        ASSERT_NE(CreateHud(*host), nullptr);
        EXPECT_EQ(Differences(before, CaptureGlState()), "");
        const hostkit::Framebuffer pixelsAfter = host->Context().ReadPixels();
        EXPECT_EQ(pixelsAfter.ToImage(), pixelsBefore.ToImage());
        host->EndFrame();
    }
}

TEST(GlState, NullModelInformationTouchesNothing) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    host->BeginFrame();
    SetOddHostState();
    const GlState before = CaptureGlState();
    const hostkit::Framebuffer pixelsBefore = host->Context().ReadPixels();
    FBRenderOptions options;
    hud->ShadeModel(&options, nullptr, kFBPassPostRender);
    EXPECT_EQ(Differences(before, CaptureGlState()), "");
    const hostkit::Framebuffer pixelsAfter = host->Context().ReadPixels();
    EXPECT_EQ(pixelsAfter.ToImage(), pixelsBefore.ToImage());
}

} // namespace
