// The shader's fonts and reticle texture, loaded from the embedded bundle at creation.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "message_capture.h"
#include "textures.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

// The atlas's copy in the current context, the one texture a shader makes there: null when
// creating it made none or more.
unsigned int AtlasMadeBy(hostkit::Host& host, FBShader** shader) {
    const std::vector<unsigned int> before = TextureNames();
    *shader = CreateHud(host);
    const std::vector<unsigned int> made = NewTextures(before);
    EXPECT_EQ(made.size(), 1u);
    return made.size() == 1 ? made[0] : 0;
}

// The reticle image lies at the corner of the atlas, whose texture in the context it was made
// in is filtered linearly without mipmaps, as the image's own texture would be.
TEST(Resources, ReticleImageIs512SquareAtTheAtlasCornerWithLinearFilteringAndTheImagesShape) {
    auto host = StartHost(64, 64);
    FBShader* hud = nullptr;
    const unsigned int atlas = AtlasMadeBy(*host, &hud);
    ASSERT_TRUE(glIsTexture(atlas));
    glBindTexture(GL_TEXTURE_2D, atlas);
    GLint width = 0, height = 0, format = 0, minFilter = 0, magFilter = 0, levelOne = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOne);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_GE(width, 512);
    EXPECT_GT(height, 512) << "an empty row under the image";
    // White, the coverage in alpha: modulated, the colour exactly.
    EXPECT_EQ(format, GL_RGBA);
    EXPECT_EQ(levelOne, 0) << "no mipmaps";
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);

    std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    std::vector<unsigned char> colours(static_cast<std::size_t>(width) * height);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, colours.data());
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 255), width * height);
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
    FBShader* hud = nullptr;
    const AlphaTexture atlas = ReadAlphaTexture(AtlasMadeBy(*host, &hud));
    const QImage image(":resources/reticle-15-circle.png");
    ASSERT_EQ(image.size(), QSize(512, 512));
    int differing = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const QRgb pixel = image.pixel(x, 511 - y);
            if (qRed(pixel) != 255 || qGreen(pixel) != 255 || qBlue(pixel) != 255 ||
                atlas.At(x, y) != qAlpha(pixel)) {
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
        // This has to stop the test: an entry that was not found has no modification time either,
        // and would pass the next check.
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
    // A bound texture, texturing enabled and GL_REPLACE all differ from GL's defaults, so loading
    // code that reset state instead of restoring it would show up in the comparison.
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GlState before = CaptureGlState();
    CreateHud(*host);
    EXPECT_EQ(Differences(before, CaptureGlState()), "");
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &hostTexture);
}

// Destruction deletes the atlas's texture and gives back every block creation took: the
// fonts, their faces' bytes, the reticle's image, the atlas; a second release after the first
// finds nothing left to free.
TEST(Resources, ReleaseFreesTheFontsBuffersAndTexture) {
    auto host = StartHost(64, 64);
    // The first shader sets up Qt's resource lookups and the driver's caches for good.
    host->DestroyShader(CreateHud(*host));
    const long allocationsBefore = LiveAllocations();
    const int rounds = 16;
    for (int round = 0; round < rounds; ++round) {
        FBShader* hud = nullptr;
        const unsigned int texture = AtlasMadeBy(*host, &hud);
        ASSERT_TRUE(glIsTexture(texture));
        hud->FBDestroy();
        EXPECT_FALSE(glIsTexture(texture));
        host->DestroyShader(hud);
    }
    // The host's own lists grow now and then; a block kept by every shader would show in each
    // round.
    EXPECT_LT(LiveAllocations() - allocationsBefore, rounds);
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

    // Two failed creations, one message each.
    ASSERT_EQ(capture.Messages().size(), 2u);
    for (const CapturedMessage& message : capture.Messages()) {
        EXPECT_EQ(message.type, QtDebugMsg);
        EXPECT_STREQ(message.text, "Couldn't open arial font: 5") << "QFile::OpenError is 5";
    }
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(nullptr), 0);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(nullptr), 0);
}

} // namespace
