// The HUD's text: every item's value on its baseline start with its label under it, the status
// word, the save veil and message, and what a font without a usable face draws.
//
// The expected pictures are drawn by the test itself with FTGL's own texture fonts over the
// HUD's faces at the HUD's sizes, at the positions the layout rules give, in the same pixel frame
// and blending as the overlay: a HUD that draws anything at another place, in another colour or
// with another spacing differs from them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "expected_picture.h"
#include "hud_scene.h"
#include "reference_fonts.h"
#include "shader_insides.h"

using namespace testing_support;

namespace {

const FTPoint kNoSpacing(0, 0, 0);

const Color kWhite{1, 1, 1, 1};

class Text : public HudScene {
protected:
    // FTGL's texture fonts for the expected pictures, made in the current host's GL context;
    // a test that starts another host drops them first.
    ReferenceFonts& Fonts() {
        if (!reference) {
            reference = std::make_unique<ReferenceFonts>();
        }
        return *reference;
    }
    void DropFonts() { reference.reset(); }

    // The expected picture, over a freshly cleared viewport of the test's size.
    Framebuffer DrawExpected(const std::function<void()>& draw) {
        return testing_support::DrawExpected(*host, w, h, draw);
    }

    // A value as an item shows it, built from the face's own advances: each character starts
    // where the face would put it, less 5 pixels for every character before it.
    void Value(const std::string& text, int x, int y, Color color = kWhite) {
        glColor4d(color.r, color.g, color.b, color.a);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const double pen = x + Fonts().Value().Advance(text.c_str(), int(i)) - 5.0 * i;
            Fonts().Value().Render(text.substr(i, 1).c_str(), -1, FTPoint(pen, y, 0), kNoSpacing,
                                   FTGL::RENDER_ALL);
        }
    }

    // An item's label: the label face's own spacing, 5 pixels right of the value and 16 below.
    void Label(const std::string& text, int x, int y, Color color = kWhite) {
        glColor4d(color.r, color.g, color.b, color.a);
        Fonts().Label().Render(text.c_str(), -1, FTPoint(x + 5, y - 16, 0), kNoSpacing,
                               FTGL::RENDER_ALL);
    }

    std::unique_ptr<ReferenceFonts> reference;
};

TEST_F(Text, EveryItemDrawsItsValueAtItsOffsetAndItsLabelUnderIt) {
    Start(800, 160);
    const int top = h - 48;
    host->SetFrame(137); // 4 seconds and 17 frames at the host's 30 frames a second
    host->Camera()->ApertureMode = kFBApertureFocalLength;
    host->Camera()->FocalLength = 50.0;
    for (const auto& setting :
         std::vector<std::pair<const char*, const char*>>{{"Character Hour", "14"},
                                                          {"Character Minute", "32"},
                                                          {"Character Second", "7"},
                                                          {"Character Frame", "18"},
                                                          {"Camera Hour", "1"},
                                                          {"Camera Minute", "2"},
                                                          {"Camera Second", "3"},
                                                          {"Camera Frame", "4"},
                                                          {"Interoccular", "64.5"},
                                                          {"Convergence", "3.5"},
                                                          {"FQN", "042_00B"},
                                                          {"Slate", "42B"},
                                                          {"Value 1", "12.5"},
                                                          {"Value 1 Label", "LENS DIST"},
                                                          {"Value 1 Offset Y", "100"},
                                                          {"Value 2", "-3.5"},
                                                          {"Value 2 Label", "TILT"},
                                                          {"Value 2 Offset Y", "57"}}) {
        Set(*hud, setting.first, setting.second);
    }
    const struct {
        const char* shown;
        const char* offset; // the x; every item gets its own so that no two can be mixed up
        int x, y;
        const char* label;
        const char* value;
    } items[] = {
        {"Show Scene Frame", "Frame Offset", 101, 24, "FRAME", "00137"},
        {"Show Scene Timecode", "Scene TC Offset", 114, 24, "SCENE", "00:00:04:17"},
        {"Show Character Timecode", "Character TC Offset", 127, 24, "CHARACTER", "14:32:07:18"},
        {"Show Camera Timecode", "Camera TC Offset", 140, 24, "CAMERA", "01:02:03:04"},
        {"Show Focal Length", "Focal Length Offset", 153, top, "FOCAL LENGTH", "50.0"},
        {"Show Camera Name", "Camera Name Offset", 166, top, "CAMERA", "Camera"},
        {"Show Interoccular", "Interoccular Offset", 179, top, "IO", "64.5"},
        {"Show Convergence", "Convergence Offset", 192, top, "CONVERGENCE", "3.5"},
        {"Show FQN", "FQN Offset", 205, top, "FQN", "042_00B"},
        {"Show Slate", "Slate Offset", 218, top, "SLATE", "42B"},
        {"Show FPS", "FPS Offset", 231, top, "FRAMERATE", "25.0"},
        {"Show Value 1", "Value 1 Offset X", 244, 100, "LENS DIST", "12.5"},
        {"Show Value 2", "Value 2 Offset X", 257, 57, "TILT", "-3.5"},
    };
    // The first window of the host's 40 ms frames closes on the 26th; a closing window writes
    // the same again.
    for (int frame = 0; frame < 26; ++frame) {
        Draw();
    }
    for (const auto& item : items) {
        Set(*hud, item.offset, std::to_string(item.x));
    }
    for (const auto& item : items) {
        for (bool labels : {true, false}) {
            SCOPED_TRACE(std::string(item.shown) + (labels ? ", labels on" : ", labels off"));
            Set(*hud, item.shown, "true");
            Set(*hud, "Show Labels", labels ? "true" : "false");
            const Framebuffer actual = Draw();
            Set(*hud, item.shown, "false");
            const Framebuffer expected = DrawExpected([&] {
                Value(item.value, item.x, item.y);
                if (labels) {
                    Label(item.label, item.x, item.y);
                }
            });
            EXPECT_SAME_PICTURE(actual, expected);
            EXPECT_GT(CountDrawn(actual), 0);
        }
    }
}

// Two digits a field inside a timecode's range; a field outside it in full, with its sign.
TEST_F(Text, ATimecodeFieldOutsideItsRangeIsWrittenInFull) {
    Start(800, 120);
    Set(*hud, "Show Character Timecode", "true");
    Set(*hud, "Character TC Offset", "40");
    Set(*hud, "Show Labels", "false");
    const struct {
        int hour, minute, second, frame;
        const char* shown;
    } cases[] = {
        {99, 59, 0, 9, "99:59:00:09"},        {100, 0, 0, 0, "100:00:00:00"},
        {-1, 2, 3, 4, "-1:02:03:04"},         {0, 0, 0, -10, "00:00:00:-10"},
        {5, 123456, 7, 8, "05:123456:07:08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Set(*hud, "Character Hour", std::to_string(c.hour));
        Set(*hud, "Character Minute", std::to_string(c.minute));
        Set(*hud, "Character Second", std::to_string(c.second));
        Set(*hud, "Character Frame", std::to_string(c.frame));
        const Framebuffer actual = Draw();
        const Framebuffer expected = DrawExpected([&] { Value(c.shown, 40, 24); });
        EXPECT_SAME_PICTURE(actual, expected);
    }
}

TEST_F(Text, AValueIsFivePixelsTighterPerCharacterThanItsFace) {
    Start(800, 120);
    HideEverything(*hud);
    Set(*hud, "Show FQN", "true");
    Set(*hud, "Show Labels", "false");
    const int x = 40;
    const int y = h - 48;
    Set(*hud, "FQN Offset", std::to_string(x));
    for (const char* text : {"M", "MM", "MMMMMMMM", "W_W.i"}) {
        SCOPED_TRACE(text);
        const int n = static_cast<int>(std::string(text).size());
        Set(*hud, "FQN", text);
        const Framebuffer pixels = Draw();
        const Box drawn = ExtentNotColored(pixels, Whole(pixels), Background());
        const Framebuffer face = DrawExpected([&] {
            glColor4f(1, 1, 1, 1);
            Fonts().Value().Render(text, -1, FTPoint(x, y, 0), kNoSpacing, FTGL::RENDER_ALL);
        });
        const Box faceDrawn = ExtentNotColored(face, Whole(face), Background());
        EXPECT_EQ(drawn.left, faceDrawn.left);
        EXPECT_EQ(drawn.right, faceDrawn.right - 5 * (n - 1));
        EXPECT_EQ(drawn.bottom, faceDrawn.bottom);
        EXPECT_EQ(drawn.top, faceDrawn.top);
        // And the box the face gives for the string drawn that tight from the baseline start;
        // the glyphs' pixels hold the box to within one pixel.
        const FTBBox box = Fonts().Value().BBox(text, -1, FTPoint(x, y, 0), FTPoint(-5, 0, 0));
        EXPECT_NEAR(drawn.left, box.Lower().X(), 1.0);
        EXPECT_NEAR(drawn.right + 1, box.Upper().X(), 1.0);
        EXPECT_NEAR(drawn.bottom, box.Lower().Y(), 1.0);
        EXPECT_NEAR(drawn.top + 1, box.Upper().Y(), 1.0);
    }
}

TEST_F(Text, AnEmptyValueStillDrawsItsLabelAndLabelsReadUtf8) {
    Start(400, 120);
    Set(*hud, "Show Value 1", "true");
    Set(*hud, "Value 1 Offset X", "30");
    Set(*hud, "Value 1 Offset Y", "60");
    Set(*hud, "Show FQN", "true");
    Set(*hud, "FQN Offset", "200");
    Set(*hud, "FQN", "");
    const int top = h - 48;
    const struct {
        const char* label;
        const char* plain; // the same letters without their accents
    } cases[] = {{"LENS", "LENS"}, {"\xc3\x89T\xc3\x89 \xc3\x85\xc3\x96", "ETE AO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Set(*hud, "Value 1 Label", c.label);
        const Framebuffer actual = Draw();
        EXPECT_SAME_PICTURE(actual, DrawExpected([&] {
                                Value("0.0", 30, 60);
                                Label(c.label, 30, 60);
                                Label("FQN", 200, top); // the empty value draws no glyph
                            }));
        // The test's own picture reads the label as UTF-8: each accented letter one glyph with
        // its accent over it, as wide as its plain letter and taller.
        const Framebuffer utf8 = DrawExpected([&] { Label(c.label, 30, 60); });
        const Framebuffer plain = DrawExpected([&] { Label(c.plain, 30, 60); });
        const Box drawn = ExtentNotColored(utf8, Whole(utf8), Background());
        const Box plainDrawn = ExtentNotColored(plain, Whole(plain), Background());
        EXPECT_NEAR(drawn.right, plainDrawn.right, 2);
        EXPECT_EQ(drawn.top > plainDrawn.top, std::string(c.label) != c.plain);
    }
}

TEST_F(Text, TheStatusWordFollowsTheTransportAndStandbyWithTheFontsAlpha) {
    Start(400, 80);
    Set(*hud, "Status Offset", "61");
    // The status takes only the alpha of "Font Color"; the labels stay on, and it has none.
    Set(*hud, "Font Color", "0.2,0.4,0.6,0.5");
    const struct {
        bool recording, playing, standby;
        const char* word;
        Color color;
    } cases[] = {
        {false, false, false, "READY", {0, 1, 0, 0.5}},
        {false, true, false, "READY", {0, 1, 0, 0.5}},
        {false, false, true, "STDBY", {1, 1, 0, 0.5}},
        {true, false, false, " REC ", {1, 0, 0, 0.5}},
        {true, false, true, " REC ", {1, 0, 0, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + std::string(c.standby ? ", standby" : "") +
                     (c.playing ? ", playing" : ""));
        host->SetRecording(c.recording);
        host->SetPlaying(c.playing);
        Set(*hud, "Standby", c.standby ? "true" : "false");
        const Framebuffer actual = Draw();
        EXPECT_SAME_PICTURE(actual, DrawExpected([&] { Value(c.word, 61, 24, c.color); }));
    }
}

// The veil and the message as the overlay draws them last, over a viewport of size w x h.
void DrawVeilAndMessage(FTFont& font, const char* message, int w, int h) {
    glColor4f(0, 0, 0, 0.85f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(w, 0);
    glVertex2i(w, h);
    glVertex2i(0, h);
    glEnd();
    // Centred by the upper corner of the message's box alone, from whole-number halves.
    const FTPoint upper = font.BBox(message, -1, FTPoint(0, 0, 0), kNoSpacing).Upper();
    glColor3f(1, 1, 1);
    font.Render(message, -1, FTPoint(w / 2 - 0.5 * upper.X(), h / 2 - 0.5 * upper.Y(), 0),
                kNoSpacing, FTGL::RENDER_ALL);
}

TEST_F(Text, TheSaveMessageIsCentredByTheUpperCornerOfItsBox) {
    const struct {
        int w, h;
        const char* message;
    } cases[] = {{1920, 1080, "Saving..."}, {1001, 601, "Wait"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DropFonts();
        Start(c.w, c.h);
        Set(*hud, "Saving", "true");
        Set(*hud, "Save Message", c.message);
        const Framebuffer actual = Draw();
        EXPECT_SAME_PICTURE(
            actual, DrawExpected([&] { DrawVeilAndMessage(Fonts().Message(), c.message, w, h); }));
    }
}

TEST_F(Text, TheVeilAndMessageLieOverEverythingElse) {
    Start(1280, 720);
    // Text, mask, timeline and a bloop light under the middle of the veil.
    Set(*hud, "Show Value 1", "true");
    Set(*hud, "Value 1", "888888.8");
    Set(*hud, "Value 1 Offset X", "480");
    Set(*hud, "Value 1 Offset Y", "360");
    Set(*hud, "Status Offset", "560");
    Set(*hud, "Mask Color", "0,0,1,0.5");
    Set(*hud, "Show Timeline", "true");
    host->SetRecording(true);
    host->SetPlaying(true);
    const Framebuffer under = Draw();
    Set(*hud, "Saving", "true");
    const Framebuffer actual = Draw();
    const Framebuffer alone =
        DrawExpected([&] { DrawVeilAndMessage(Fonts().Message(), "Saving...", w, h); });
    const Rgba veil = Over(Background(), 0, 0, 0, 0.85);
    const Rgba white{255, 255, 255, 255};
    int veiled = 0, overText = 0, wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba seen = actual.At(x, y);
            Rgba expected = seen;
            if (SameColor(alone.At(x, y), veil)) {
                expected = Over(under.At(x, y), 0, 0, 0, 0.85);
                ++veiled;
            } else if (SameColor(alone.At(x, y), white)) {
                expected = white;
                overText += SameColor(under.At(x, y), Background()) ? 0 : 1;
            }
            if (!SameColor(seen, expected) && wrong++ == 0) {
                ADD_FAILURE() << "at (" << x << ", " << y << "): " << seen << " instead of "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(veiled, w * h / 2);
    EXPECT_GT(overText, 100) << "the message should cross what lies under it";
}

// A font object whose face could not be read, as FTGL makes it from bytes that are no font, in
// place of each of the shader's fonts, in the shader and in what its passes compose with.
struct BrokenFonts {
    explicit BrokenFonts(FBShader& shader)
        : hud(shader), value(Make(ShaderInsides::List(hud))), label(Make(ShaderInsides::List(hud))),
          message(Make(ShaderInsides::List(hud))) {
        Swap();
    }
    ~BrokenFonts() {
        Swap();
        delete value;
        delete label;
        delete message;
    }
    void Swap() {
        std::swap(value, ShaderInsides::ValueFont(hud));
        std::swap(label, ShaderInsides::LabelFont(hud));
        std::swap(message, ShaderInsides::MessageFont(hud));
        HudText& text = ShaderInsides::Text(hud);
        text.value = ShaderInsides::ValueFont(hud);
        text.label = ShaderInsides::LabelFont(hud);
        text.message = ShaderInsides::MessageFont(hud);
        // What the list holds was composed with the other fonts.
        ShaderInsides::Composed(hud) = false;
    }
    static HudFont* Make(DrawList& list) {
        static const unsigned char notAFont[] = "this is no font face";
        // Not even sized: FTGL crashes setting the size of a font without a face.
        return new HudFont(notAFont, sizeof(notAFont), list);
    }
    FBShader& hud;
    HudFont* value;
    HudFont* label;
    HudFont* message;
};

TEST_F(Text, AFontWithoutAUsableFaceDrawsNothing) {
    Start(1920, 1080);
    // Everything that is drawn with a font, over the veil, the timeline and its markers.
    Set(*hud, "Show Timeline", "true");
    Set(*hud, "Saving", "true");
    for (const char* marker : {"1", "2"}) {
        Set(*hud, std::string("Show Marker ") + marker, "true");
        Set(*hud, std::string("Marker ") + marker + " Frame",
            marker == std::string("1") ? "50" : "200");
    }
    Set(*hud, "Save Message", "");
    const Framebuffer withoutText = Draw();

    for (const char* item : {"Show Scene Frame", "Show Scene Timecode", "Show Character Timecode",
                             "Show Camera Timecode", "Show Focal Length", "Show Camera Name",
                             "Show Interoccular", "Show Convergence", "Show FQN", "Show Slate",
                             "Show FPS", "Show Value 1", "Show Value 2"}) {
        Set(*hud, item, "true");
    }
    Set(*hud, "Status Offset", "1700");
    Set(*hud, "Save Message", "Saving...");
    Set(*hud, "Marker 1 Name", "ACTION");
    Set(*hud, "Marker 2 Name", "CUT");
    const Framebuffer withText = Draw();
    std::string first;
    ASSERT_GT(Mismatches(withText, withoutText, &first), 0) << "the good fonts draw the texts";

    BrokenFonts broken(*hud);
    ASSERT_NE(ShaderInsides::ValueFont(*hud)->Error(), 0);
    EXPECT_SAME_PICTURE(Draw(), withoutText);
}

} // namespace
