// The reticle: the reticle image as a square of "Reticle Size" pixels in the middle of the
// viewport, tinted by "Reticle Color", and gated by a Boolean property of the current camera.
//
// The square's corners are whole pixels, x0 = trunc(w / 2 - f / 2) and y0 = trunc(h / 2 - f / 2)
// to x0 + f and y0 + f. A quad covers the pixels whose centres lie inside it, so the square
// fills columns x0 to x0 + f - 1 and rows y0 to y0 + f - 1: for the default size 50 on
// 1920 x 1080, corners (935, 515) and (985, 565), that is columns 935 to 984 and rows 515 to 564.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "hud_scene.h"
#include "composed_pass.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

// A pass that shows the reticle alone, composed with an image of the test's own at the atlas's
// corner (its alpha, rows from t = 0 up) and drawn by the HUD's renderer. A square of it drawn
// no larger than the image samples no texel beyond the image.
class OwnImage : public ComposedPass {
public:
    OwnImage(int side, std::vector<std::uint8_t> alpha) : mAlpha(std::move(alpha)) {
        list.SetCornerImage(mAlpha.data(), side, side);
    }

private:
    std::vector<std::uint8_t> mAlpha;
};

// What the HUD shows with the reticle switched on alone, at its default size, its gate open.
FrameSnapshot ReticleAlone(int width, int height, const Color& tint) {
    FrameSnapshot snapshot = NothingShown(width, height);
    snapshot.showReticle = true;
    snapshot.reticleSize = 50;
    const double rgba[4] = {tint.r, tint.g, tint.b, tint.a};
    std::copy(rgba, rgba + 4, snapshot.reticleColor);
    return snapshot;
}

// An opaque image as large as the largest square the tests draw.
std::vector<std::uint8_t> Opaque(int side) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 255);
}

class Reticle : public HudScene {
protected:
    // A viewport that shows the reticle alone.
    void Start(int width, int height) {
        HudScene::Start(width, height);
        Set(*hud, "Show Reticle", "true");
    }

    // A new camera of the scene with the given custom properties, made the current camera.
    FBCamera* UseCamera(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& properties) {
        FBCamera* camera = new FBCamera(name.c_str());
        fbhost::SceneModels().Add(camera);
        fbhost::SceneCameras().Add(camera);
        for (const auto& [property, value] : properties) {
            hostkit::CreatePropertyForText(*camera, property, value);
            Set(*camera, property, value);
        }
        fbhost::Renderer().CurrentCamera = camera;
        return camera;
    }
};

TEST_F(Reticle, SquareOfTheSizeCentredAndCutTowardZero) {
    const struct {
        int w, h, size;
        Box covered; // columns x0 .. x0 + f - 1, rows y0 .. y0 + f - 1, within the viewport
    } cases[] = {
        {1920, 1080, 50, {935, 515, 984, 564}},
        {1920, 1080, 51, {934, 514, 984, 564}},  // 934.5 and 514.5 cut down
        {1279, 719, 50, {614, 334, 663, 383}},   // 614.5 and 334.5 cut down
        {1279, 719, 1, {639, 359, 639, 359}},    // one pixel
        {200, 100, 300, {0, 0, 199, 99}},        // overhangs every edge from (-50, -100)
        {1920, 1080, 0, {0, 0, -1, -1}},         // degenerate: nothing
        {1920, 1080, -10, {955, 535, 964, 544}}, // inverted: corners (965, 545) and (955, 535)
    };
    // A plain white opaque image, so that every covered pixel takes the tint.
    const Color tint{0.2, 0.6, 1.0, 1.0};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " size " +
                     std::to_string(c.size));
        OpenViewport(c.w, c.h);
        OwnImage white(512, Opaque(512));
        FrameSnapshot snapshot = ReticleAlone(c.w, c.h, tint);
        snapshot.reticleSize = c.size;
        const Framebuffer pixels = white.Draw(*host, snapshot);
        const Box drawn = ExtentNotColored(pixels, Whole(pixels), Background());
        if (c.covered.Empty()) {
            EXPECT_TRUE(drawn.Empty()) << drawn;
            continue;
        }
        EXPECT_EQ(drawn.left, c.covered.left);
        EXPECT_EQ(drawn.bottom, c.covered.bottom);
        EXPECT_EQ(drawn.right, c.covered.right);
        EXPECT_EQ(drawn.top, c.covered.top);
        EXPECT_EQ(
            CountNotColored(pixels, c.covered, Over(Background(), tint.r, tint.g, tint.b, 1.0), 1),
            0);
    }
}

TEST_F(Reticle, ImageRunsLeftToRightAndItsFirstRowIsAtTheTop) {
    OpenViewport(1920, 1080);
    // Texels in memory order, t = 0 the first row: quarters of 25 texels, a texel a pixel of
    // the default square; the last quarter is clear.
    std::vector<std::uint8_t> alpha(50 * 50);
    for (int t = 0; t < 50; ++t) {
        for (int s = 0; s < 50; ++s) {
            const int quarter = (t < 25 ? 0 : 2) + (s < 25 ? 0 : 1);
            alpha[static_cast<std::size_t>(t) * 50 + s] =
                static_cast<std::uint8_t>(255 - 85 * quarter);
        }
    }
    OwnImage quarters(50, alpha);
    const Framebuffer pixels = quarters.Draw(*host, ReticleAlone(w, h, {1, 1, 1, 1}));
    // The default square, columns 935 to 984 and rows 515 to 564, in quarters of 25 pixels.
    const struct {
        Box quarter;
        Rgba color;
        const char* what;
    } expected[] = {
        {{935, 540, 959, 564}, Over(Background(), 1, 1, 1, 1.0), "top left: s 0, t 0"},
        {{960, 540, 984, 564}, Over(Background(), 1, 1, 1, 170 / 255.0), "top right: s 1, t 0"},
        {{935, 515, 959, 539}, Over(Background(), 1, 1, 1, 85 / 255.0), "bottom left: s 0, t 1"},
        {{960, 515, 984, 539}, Background(), "bottom right: the image's alpha shows"},
    };
    for (const auto& q : expected) {
        EXPECT_EQ(CountNotColored(pixels, q.quarter, q.color, 1), 0) << q.what;
    }
}

TEST_F(Reticle, ReticleColourTintsTheImageAndScalesItsAlpha) {
    const Color tints[] = {{1.0, 0.0, 0.0, 0.9}, {0.2, 0.6, 1.0, 0.5}, {1.0, 1.0, 1.0, 1.0}};
    // Pixels of the default square and the image's alpha there; pixel (935 + k, 515 + k) maps
    // to the image point (k + 0.5) * 512 / 50 along each axis, here on the diagonal.
    const struct {
        int x, y;
        double alpha;
        const char* what;
    } samples[] = {
        {973, 553, 1.0, "the ring, 195.5 texels from the centre"},
        {966, 546, 38.0 / 255.0, "the tinted disc, 94 texels out"},
        {960, 540, 0.0, "the clear centre, 7 texels out"},
    };
    Start(1920, 1080);
    for (const Color& tint : tints) {
        SCOPED_TRACE(tint.Text());
        Set(*hud, "Reticle Color", tint.Text());
        const Framebuffer pixels = Draw();
        for (const auto& s : samples) {
            const Rgba expected = Over(Background(), tint.r, tint.g, tint.b, tint.a * s.alpha);
            EXPECT_TRUE(Near(pixels.At(s.x, s.y), expected, 1))
                << s.what << ": " << pixels.At(s.x, s.y) << " instead of " << expected;
        }
        const Box drawn = ExtentNotColored(pixels, Whole(pixels), Background());
        EXPECT_TRUE(drawn.left >= 935 && drawn.bottom >= 515 && drawn.right <= 984 &&
                    drawn.top <= 564)
            << drawn << " reaches out of the square";
    }
}

TEST_F(Reticle, CurrentCameraGatesItByANamedBooleanProperty) {
    const struct {
        const char* bound; // "Reticle Bound Property"
        std::vector<std::pair<std::string, std::string>> properties;
        bool shown;
        const char* what;
    } cases[] = {
        {"ShowCrosshair", {}, true, "neither property: no gate"},
        {"ShowCrosshair", {{"ShowCrosshair", "false"}}, false, "the named property false"},
        {"ShowCrosshair", {{"ShowCrosshair", "true"}}, true, "the named property true"},
        {"ShowCrosshair",
         {{"ShowCrosshair", "true"}, {"ShowOpticalCenter", "false"}},
         true,
         "the named property found: the fallback is not consulted"},
        {"ShowCrosshair", {{"ShowOpticalCenter", "false"}}, false, "the fallback false"},
        {"ShowCrosshair", {{"ShowOpticalCenter", "true"}}, true, "the fallback true"},
        {"ShowCrosshair",
         {{"ShowCrosshair", "0"}, {"ShowOpticalCenter", "false"}},
         true,
         "a number is no gate, and the fallback is then not consulted"},
        {"ShowCrosshair",
         {{"ShowCrosshair", "off"}, {"ShowOpticalCenter", "false"}},
         true,
         "a text is no gate"},
        {"ShowCrosshair", {{"ShowOpticalCenter", "0"}}, true, "a number as fallback is no gate"},
        {"Gate", {{"Gate", "false"}}, false, "a name of the user's"},
        {"Gate",
         {{"ShowCrosshair", "false"}},
         true,
         "another name set: the default name is not consulted"},
        {"", {{"ShowOpticalCenter", "false"}}, false, "an empty name falls back"},
    };
    Start(640, 480);
    const Framebuffer reticle = Draw();
    ASSERT_GT(CountDrawn(reticle), 0);
    int cameras = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseCamera("Gated " + std::to_string(++cameras), c.properties);
        Set(*hud, "Reticle Bound Property", c.bound);
        const Framebuffer pixels = Draw();
        if (c.shown) {
            EXPECT_TRUE(SamePicture(pixels, reticle));
        } else {
            EXPECT_EQ(CountDrawn(pixels), 0);
        }
    }
}

TEST_F(Reticle, GateFollowsTheCurrentCameraAndItsValueFromPassToPass) {
    Start(640, 480);
    const Framebuffer reticle = Draw();
    FBCamera* hiding = UseCamera("Hiding", {{"ShowCrosshair", "false"}});
    FBCamera* showing = UseCamera("Showing", {{"ShowCrosshair", "true"}});
    const struct {
        FBCamera* current;
        const char* value; // set on the current camera first, when not null
        bool shown;
    } passes[] = {
        {hiding, nullptr, false}, {showing, nullptr, true},  {hiding, nullptr, false},
        {hiding, "true", true},   {showing, "false", false}, {nullptr, nullptr, true},
    };
    int pass = 0;
    for (const auto& p : passes) {
        SCOPED_TRACE("pass " + std::to_string(++pass));
        fbhost::Renderer().CurrentCamera = p.current;
        if (p.value) {
            Set(*p.current, "ShowCrosshair", p.value);
        }
        const Framebuffer pixels = Draw();
        if (p.shown) {
            EXPECT_TRUE(SamePicture(pixels, reticle));
        } else {
            EXPECT_EQ(CountDrawn(pixels), 0);
        }
    }
}

TEST_F(Reticle, LiesOverTheMask) {
    // Bars of 333 rows at the top and bottom, and a square over the whole viewport.
    OpenViewport(1000, 1000);
    OwnImage white(1024, Opaque(1024));
    FrameSnapshot snapshot = ReticleAlone(w, h, {0.2, 0.6, 1.0, 1.0});
    snapshot.aspect = 3;
    snapshot.maskColor[3] = 1;
    snapshot.reticleSize = 1000;
    const Framebuffer pixels = white.Draw(*host, snapshot);
    EXPECT_EQ(CountNotColored(pixels, Whole(pixels), Over(Background(), 0.2, 0.6, 1.0, 1.0), 1), 0);
}

TEST_F(Reticle, SwitchedOffItDrawsNothing) {
    Start(640, 480);
    UseCamera("Showing", {{"ShowCrosshair", "true"}});
    Set(*hud, "Show Reticle", "false");
    EXPECT_EQ(CountDrawn(Draw()), 0);
}

} // namespace
