// One shader in two viewer panes whose contexts share nothing: the GL objects it draws with are
// made in each pane on first use there, and deleted with the shader only where they were made
// and only while that pane's context is current; another pane's are left to its context's end.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <hostkit/gl_context.h>

#include "hud_host.h"
#include "hud_scene.h"
#include "pixels.h"
#include "textures.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

const int kWidth = 480;
const int kHeight = 270;

class TwoPanes : public ::testing::Test {
protected:
    void SetUp() override {
        host = StartHost(kWidth, kHeight);
        std::string error;
        ASSERT_TRUE(other.Create(kWidth, kHeight, &error)) << error;
        // The second pane's own textures, numbered as the shader's are in the first pane.
        other.MakeCurrent();
        othersTextures.resize(32);
        glGenTextures(static_cast<GLsizei>(othersTextures.size()), othersTextures.data());
        for (GLuint name : othersTextures) {
            glBindTexture(GL_TEXTURE_2D, name);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        host->UseViewer(nullptr);
    }
    void TearDown() override { host->UseViewer(nullptr); }

    // Everything with text and the reticle in view; the texts later met anew.
    void Show(FBShader& hud, bool later) {
        for (const char* item :
             {"Show Slate", "Show Reticle", "Show Camera Name", "Show Value 1"}) {
            Set(hud, item, "true");
        }
        Set(hud, "Slate Offset", "300");
        Set(hud, "Value 1 Offset X", "20");
        Set(hud, "Value 1 Offset Y", "120");
        Set(hud, "Slate",
            later ? "Qu\xc3\xa9"
                    "bec 7"
                  : "999A1");
        Set(hud, "Value 1 Label", later ? "\xd0\x96\xd0\xa9 wxyz" : "Value 1");
    }

    Framebuffer DrawIn(hostkit::ViewerContext* pane) {
        host->UseViewer(pane);
        const Framebuffer pixels = host->DrawPass();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }

    int OthersTexturesGone() {
        other.MakeCurrent();
        int gone = 0;
        for (GLuint name : othersTextures) {
            gone += glIsTexture(name) ? 0 : 1;
        }
        return gone;
    }

    std::unique_ptr<hostkit::Host> host;
    hostkit::GlContext other;
    std::vector<GLuint> othersTextures;
};

TEST_F(TwoPanes, BothShowTheSameHudAndGlyphsMetInEitherShowInBoth) {
    FBShader* hud = CreateHud(*host);
    Show(*hud, false);
    const Framebuffer first = DrawIn(nullptr);
    ASSERT_GT(CountDrawn(first), 1000);
    EXPECT_TRUE(SamePicture(DrawIn(&other), first)) << "the pane the shader was not made in";

    // New glyphs met in the second pane, then drawn in the first.
    Show(*hud, true);
    const Framebuffer second = DrawIn(&other);
    EXPECT_FALSE(SamePicture(second, first)) << "the new texts are drawn";
    EXPECT_TRUE(SamePicture(DrawIn(nullptr), second));

    // What a shader that met the new texts in its own pane alone draws.
    hud->Enable = false;
    host->UseViewer(nullptr);
    FBShader* fresh = CreateHud(*host);
    Show(*fresh, true);
    EXPECT_TRUE(SamePicture(DrawIn(nullptr), second));
    host->DestroyShader(fresh);
    host->DestroyShader(hud);
}

// The fault the per-pane objects mend: textures deleted in whatever context is current at
// destruction, where the same numbers name that context's own textures.
TEST_F(TwoPanes, DestroyedWithTheOtherPaneCurrentItDeletesNothingThere) {
    const std::vector<unsigned int> hostsTextures = TextureNames();
    FBShader* hud = CreateHud(*host);
    Show(*hud, false);
    DrawIn(nullptr);
    // The atlas's copy in this pane, the one texture the shader makes.
    const std::vector<unsigned int> made = NewTextures(hostsTextures);
    ASSERT_EQ(made.size(), 1u);
    const unsigned int atlas = made[0];
    host->UseViewer(&other);
    host->DestroyShader(hud);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(OthersTexturesGone(), 0);
    // Left to the first pane's end, its own.
    host->UseViewer(nullptr);
    EXPECT_TRUE(glIsTexture(atlas));
}

TEST_F(TwoPanes, DestroyedInAPaneItDeletesWhatItMadeThere) {
    const std::vector<unsigned int> hostsTextures = TextureNames();
    FBShader* hud = CreateHud(*host);
    Show(*hud, false);
    DrawIn(nullptr);
    DrawIn(&other);
    host->UseViewer(nullptr);
    GLint textures = 0;
    const std::vector<unsigned int> made = NewTextures(hostsTextures);
    ASSERT_EQ(made.size(), 1u);
    const unsigned int atlas = made[0];
    host->DestroyShader(hud);
    EXPECT_FALSE(glIsTexture(atlas));
    // Of the names the shader may have made in this pane (the host's checker texture is 1),
    // none is a texture any more.
    for (GLuint name = 2; name < 64; ++name) {
        textures += glIsTexture(name) ? 1 : 0;
    }
    EXPECT_EQ(textures, 0);
    EXPECT_EQ(OthersTexturesGone(), 0);
}

} // namespace
