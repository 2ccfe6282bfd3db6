// The shader's fonts and reticle texture, loaded from the embedded bundle at creation.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <QDateTime>
#include <QImage>
#include <QResource>

#include "allocation_counter.h"
#include "gl_state.h"
#include "hud_host.h"
#include "shader_insides.h"
#include "message_capture.h"

using namespace testing_support;

namespace {

TEST(Resources, FontsAndBuffersExistAfterCreation) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    ASSERT_NE(ShaderInsides::ValueFont(*hud), nullptr);
    ASSERT_NE(ShaderInsides::LabelFont(*hud), nullptr);
    ASSERT_NE(ShaderInsides::MessageFont(*hud), nullptr);
    EXPECT_NE(ShaderInsides::ValueFontData(*hud), nullptr);
    EXPECT_NE(ShaderInsides::ArialFontData(*hud), nullptr);
    const struct {
        FTFont* font;
        unsigned int size;
    } fonts[] = {{ShaderInsides::ValueFont(*hud), 48},
                 {ShaderInsides::LabelFont(*hud), 16},
                 {ShaderInsides::MessageFont(*hud), 256}};
    for (const auto& font : fonts) {
        EXPECT_EQ(font.font->Error(), 0);
        EXPECT_EQ(font.font->FaceSize(), font.size);
    }
}

// The reticle image lies at the corner of the atlas, whose texture in the context it was made
// in is filtered linearly without mipmaps, as the image's own texture would be.
TEST(Resources, ReticleImageIs512SquareAtTheAtlasCornerWithLinearFilteringAndTheImagesShape) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    ASSERT_EQ(ShaderInsides::ReticleSide(*hud), 512);
    const unsigned int atlas = ShaderInsides::AtlasTexture(*hud);
    ASSERT_TRUE(glIsTexture(atlas));
    glBindTexture(GL_TEXTURE_2D, atlas);
    GLint width = 0, height = 0, format = 0, minFilter = 0, magFilter = 0, levelOne = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOne);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(width, ShaderInsides::Atlas(*hud).Width());
    EXPECT_EQ(height, ShaderInsides::Atlas(*hud).Height());
    EXPECT_GE(width, 512);
    EXPECT_GT(height, 512) << "an empty row under the image";
    EXPECT_EQ(format, GL_ALPHA);
    EXPECT_EQ(levelOne, 0) << "no mipmaps";
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);

    std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    auto alphaAtRadius = [&](double radius, double angle) {
        const int x = static_cast<int>(256 + radius * std::cos(angle));
        const int y = static_cast<int>(256 + radius * std::sin(angle));
        return texels[static_cast<std::size_t>(y) * width + x];
    };
    const double diagonal = M_PI / 4;
    EXPECT_EQ(alphaAtRadius(5, diagonal), 0) << "clear centre";
    EXPECT_EQ(alphaAtRadius(24.5, diagonal), 255) << "small ring";
    EXPECT_EQ(alphaAtRadius(100, diagonal), 38) << "tinted disc";
    EXPECT_EQ(alphaAtRadius(195, diagonal), 255) << "ring";
    EXPECT_EQ(alphaAtRadius(230, diagonal), 0) << "outside the ring";
    EXPECT_EQ(alphaAtRadius(230, 0), 255) << "tick on the horizontal line";
    EXPECT_EQ(alphaAtRadius(230, M_PI / 2), 255) << "tick on the vertical line";
    EXPECT_EQ(texels[static_cast<std::size_t>(256) * width + 510], 0)
        << "ticks stop short of the border";
}

// White, so that the atlas's alpha stands for it, and its rows bottom first, as its texture
// took them.
TEST(Resources, ReticleImageIsWhiteAndTheAtlasHoldsItsAlphaBottomRowFirst) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    const QImage image(":resources/reticle-15-circle.png");
    ASSERT_EQ(image.size(), QSize(512, 512));
    const int width = ShaderInsides::Atlas(*hud).Width();
    const unsigned char* texels = ShaderInsides::Atlas(*hud).Texels();
    int differing = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const QRgb pixel = image.pixel(x, 511 - y);
            if (qRed(pixel) != 255 || qGreen(pixel) != 255 || qBlue(pixel) != 255 ||
                texels[static_cast<std::size_t>(y) * width + x] != qAlpha(pixel)) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "texels that are not the image's pixel, rows from the bottom";
}

TEST(Resources, BundleIsOfTheFirstFormatAndUncompressed) {
    auto host = StartHost(64, 64);
    for (const char* path :
         {":resources/OratorStd.otf", ":resources/Arial.ttf", ":resources/reticle-15-circle.png"}) {
        SCOPED_TRACE(path);
        const QResource entry(path);
        ASSERT_TRUE(entry.isValid());
        // Format 1 records no modification times; formats 2 and 3 record the file's.
        EXPECT_FALSE(entry.lastModified().isValid());
        EXPECT_EQ(entry.compressionAlgorithm(), QResource::NoCompression);
    }
}

TEST(Resources, LoadingLeavesTheHostsEnableAndTextureStateAsItWas) {
    auto host = StartHost(64, 64);
    GLuint hostTexture = 0;
    glGenTextures(1, &hostTexture);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GlState before = CaptureGlState();
    CreateHud(*host);
    EXPECT_EQ(Differences(before, CaptureGlState()), "");
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &hostTexture);
}

TEST(Resources, ReleaseFreesTheFontsBuffersAndTexture) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    const unsigned int texture = ShaderInsides::AtlasTexture(*hud);
    ASSERT_TRUE(glIsTexture(texture));
    hud->FBDestroy();
    EXPECT_EQ(ShaderInsides::ValueFont(*hud), nullptr);
    EXPECT_EQ(ShaderInsides::LabelFont(*hud), nullptr);
    EXPECT_EQ(ShaderInsides::MessageFont(*hud), nullptr);
    EXPECT_EQ(ShaderInsides::ValueFontData(*hud), nullptr);
    EXPECT_EQ(ShaderInsides::ArialFontData(*hud), nullptr);
    EXPECT_EQ(ShaderInsides::ReticleAlpha(*hud), nullptr);
    EXPECT_FALSE(glIsTexture(texture));
    host->DestroyShader(hud);
}

TEST(Resources, WithoutTheArialFaceCreationFailsWithItsMessageAndLeavesNothing) {
    auto host = StartHost(64, 64, false, NoArialPluginPath());
    const long componentsBefore = fbhost::LiveComponentAllocations();
    MessageCapture capture;
    // A first failure may set up Qt's resource lookups for good; the second must cost nothing.
    EXPECT_EQ(host->CreateShader(), nullptr);
    const long allocationsBefore = LiveAllocations();
    EXPECT_EQ(host->CreateShader(), nullptr);
    EXPECT_EQ(LiveAllocations(), allocationsBefore);
    EXPECT_EQ(fbhost::LiveComponentAllocations(), componentsBefore);

    ASSERT_EQ(capture.Messages().size(), 2u);
    for (const CapturedMessage& message : capture.Messages()) {
        EXPECT_EQ(message.type, QtDebugMsg);
        EXPECT_STREQ(message.text, "Couldn't open arial font: 5") << "QFile::OpenError is 5";
    }
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(nullptr), 0);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(nullptr), 0);
}

} // namespace
