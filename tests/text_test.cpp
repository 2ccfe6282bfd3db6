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
#include "compose/text_items.h"
#include "composed_pass.h"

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
    host->Camera()->ApertureMode = ORSDK2015::kFBApertureFocalLength;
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
    // Each item's value as it shows it, in the table's order, and the text of the label
    // properties the table names.
    const char* const values[kTextItemCount] = {
        "00137", "00:00:04:17", "14:32:07:18", "01:02:03:04", "50.0", "Camera", "64.5",
        "3.5",   "042_00B",     "42B",         "25.0",        "12.5", "-3.5"};
    struct Shown {
        const char* shown;
        const char* offset; // the x; every item gets its own so that no two can be mixed up
        int x, y;
        std::string label;
        const char* value;
    };
    std::vector<Shown> items;
    for (int i = 0; i < kTextItemCount; ++i) {
        const TextItem& item = kTextItems[i];
        const int y = item.row == ItemRow::kBottom ? kBottomRowY
                      : item.row == ItemRow::kTop  ? top
                                                   : std::stoi(Get(*hud, item.offsetY));
        const std::string label = item.label ? item.label : Get(*hud, item.labelProperty);
        items.push_back({item.show, item.offset, 101 + 13 * i, y, label, values[i]});
    }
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

// A pass that shows every text there is, over the veil, the timeline and its markers; without
// its texts it shows the shapes alone: no item, no marker name, an empty save message and the
// status word out of view.
FrameSnapshot EveryText(int width, int height, bool texts) {
    FrameSnapshot snapshot = NothingShown(width, height);
    snapshot.fontColor[0] = snapshot.fontColor[1] = snapshot.fontColor[2] = 1;
    snapshot.fontColor[3] = 1;
    snapshot.showLabels = true;
    snapshot.showTimeline = true;
    snapshot.timelineOffset = 90;
    snapshot.end = 300;
    snapshot.outFrame = 300;
    snapshot.saving = true;
    const char* const names[] = {"ACTION", "CUT"};
    for (int slot = 0; slot < 2; ++slot) {
        snapshot.markers[slot].shown = true;
        snapshot.markers[slot].frame = 50 + 150 * slot;
        snapshot.markers[slot].name = texts ? names[slot] : "";
    }
    if (!texts) {
        return snapshot;
    }
    snapshot.statusOffset = 1700;
    snapshot.saveMessage = "Saving...";
    for (int i = 0; i < kTextItemCount; ++i) {
        FrameSnapshot::Item& item = snapshot.items[i];
        item.shown = true;
        item.x = 10 + 120 * i;
        item.y = 500;
        item.whole = 1234;
        item.number = -12.5;
        item.fields[0] = 1;
        item.text = "Zorvane";
        item.label = "Value";
    }
    return snapshot;
}

// The three fonts a pass composes with, each adding to the pass's list.
struct PassFonts {
    // The HUD's own at their sizes over the bundled faces.
    explicit PassFonts(ComposedPass& pass)
        : valueFace(ReadBundledFace("OratorStd.otf")), arialFace(ReadBundledFace("Arial.ttf")),
          value(Sized(valueFace, 48, pass)), label(Sized(arialFace, 16, pass)),
          message(Sized(arialFace, 256, pass)) {
        Give(pass);
    }
    // Fonts whose face could not be read, as FTGL makes them from bytes that are no font.
    PassFonts(ComposedPass& pass, const std::string& notAFont)
        : valueFace(notAFont.begin(), notAFont.end()), value(Faceless(valueFace, pass)),
          label(Faceless(valueFace, pass)), message(Faceless(valueFace, pass)) {
        Give(pass);
    }
    void Give(ComposedPass& pass) {
        pass.text.value = value.get();
        pass.text.label = label.get();
        pass.text.message = message.get();
    }
    static std::unique_ptr<HudFont> Sized(const std::vector<unsigned char>& face, unsigned int size,
                                          ComposedPass& pass) {
        auto font = std::make_unique<HudFont>(face.data(), face.size(), pass.list);
        EXPECT_TRUE(font->FaceSize(size, 72));
        return font;
    }
    // Not even sized: FTGL crashes setting the size of a font without a face.
    static std::unique_ptr<HudFont> Faceless(const std::vector<unsigned char>& bytes,
                                             ComposedPass& pass) {
        return std::make_unique<HudFont>(bytes.data(), bytes.size(), pass.list);
    }

    std::vector<unsigned char> valueFace; // or the bytes that are no font
    std::vector<unsigned char> arialFace;
    std::unique_ptr<HudFont> value, label, message;
};

TEST_F(Text, AFontWithoutAUsableFaceDrawsNothing) {
    OpenViewport(1920, 1080);
    ComposedPass shapes, good, broken;
    const PassFonts shapesFonts(shapes);
    const PassFonts goodFonts(good);
    const PassFonts brokenFonts(broken, "this is no font face");
    shapes.Compose(EveryText(w, h, false));
    good.Compose(EveryText(w, h, true));
    ASSERT_FALSE(SameList(good.list, shapes.list)) << "the good fonts draw the texts";

    ASSERT_NE(brokenFonts.value->Error(), 0);
    broken.Compose(EveryText(w, h, true));
    EXPECT_TRUE(SameList(broken.list, shapes.list));
}

} // namespace
