// A kept text that changed is laid out again only from the last character it shares with what
// it held: the list then holds, vertex for vertex, what the new text laid out whole gives, with
// the same pen after it, the same atlas and the same record for the next change.

#include <cstring>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>
#include <gtest/gtest.h>

#include "compose/draw_list.h"
#include "reference_fonts.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"
#include "text/laid_out_text.h"

using namespace testing_support;

namespace {

// The HUD's three fonts.
enum Role { kValue, kLabel, kMessage };
const struct {
    const char* file;
    unsigned int size;
} kRoles[] = {{"OratorStd.otf", 48}, {"Arial.ttf", 16}, {"Arial.ttf", 256}};

// One of them with an atlas and a list of its own.
struct SizedFont {
    explicit SizedFont(Role role)
        : bytes(ReadBundledFace(kRoles[role].file)), list(atlas),
          font(bytes.data(), bytes.size(), list) {
        sized = !bytes.empty() && font.FaceSize(kRoles[role].size, 72);
    }
    // The font reads its face from these as long as it lives.
    const std::vector<unsigned char> bytes;
    GlyphAtlas atlas;
    DrawList list;
    HudFont font;
    bool sized = false;
};

const float kFirstColor[4] = {0.9f, 0.6f, 0.3f, 0.8f};
const float kOtherColor[4] = {0.2f, 0.4f, 1.0f, 0.5f};
const int kWidth = 640;
const int kHeight = 360;

// A text drawn before the second one, so that its vertices do not start the list; its glyphs
// are placed before the first, so that it does not grow the atlas between the two.
const char kLead[] = "LEAD";

// What one pass of the list holds once it has drawn text through laid, after the lead.
struct Pass {
    std::vector<DrawList::Vertex> vertices;
    FTPoint end;
};

Pass DrawPass(SizedFont& font, LaidOutText& laid, const char* text, FTPoint pen, FTPoint spacing,
              const float color[4], bool afterLead) {
    font.list.Begin(kWidth, kHeight);
    if (afterLead) {
        font.font.Draw(kLead, FTPoint(10, 20, 0), FTPoint(), kFirstColor);
    }
    Pass pass;
    pass.end = font.font.Draw(laid, text, pen, spacing, color);
    font.list.End();
    pass.vertices = font.list.Vertices();
    return pass;
}

void ExpectSameVertices(const std::vector<DrawList::Vertex>& actual,
                        const std::vector<DrawList::Vertex>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const DrawList::Vertex& a = actual[i];
        const DrawList::Vertex& e = expected[i];
        const float as[] = {a.x, a.y, a.s, a.t, a.r, a.g, a.b, a.a};
        const float es[] = {e.x, e.y, e.s, e.t, e.r, e.g, e.b, e.a};
        for (int k = 0; k < 8; ++k) {
            ASSERT_EQ(as[k], es[k]) << "vertex " << i << ", component " << k;
        }
    }
}

// A kept text's vertices, in texels of the atlas they were kept for: their colour is set anew
// whenever they are added.
void ExpectSameKept(const LaidOutText& actual, const LaidOutText& expected) {
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    for (std::size_t i = 0; i < actual.vertices.size(); ++i) {
        const DrawList::Vertex& a = actual.vertices[i];
        const DrawList::Vertex& e = expected.vertices[i];
        EXPECT_EQ(a.x, e.x) << "vertex " << i;
        EXPECT_EQ(a.y, e.y) << "vertex " << i;
        EXPECT_EQ(a.s * static_cast<float>(actual.atlasWidth),
                  e.s * static_cast<float>(expected.atlasWidth))
            << "vertex " << i;
        EXPECT_EQ(a.t * static_cast<float>(actual.atlasHeight),
                  e.t * static_cast<float>(expected.atlasHeight))
            << "vertex " << i;
    }
}

void ExpectSamePoint(const FTPoint& actual, const FTPoint& expected) {
    EXPECT_EQ(actual.X(), expected.X());
    EXPECT_EQ(actual.Y(), expected.Y());
}

// How the atlas grows between the first text's pass and the second's.
enum Growth { kNoGrowth, kBetweenPasses, kWhileLaidOut };

// FTGL kerns only pairs of glyphs past a face's first 128, whose kerning it reads before the face
// has a size: Arial's Greek capitals lie there, and tau after alpha with tonos is kerned.
const char kAlphaTonos[] = "\xce\x86";
const char kTau[] = "\xce\xa4";

const char kManyGlyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(ResumedText, LaysOutWhatTheWholeLayoutGivesFromTheLastSharedCharacter) {
    const FTPoint value(20, 100, 0);
    const FTPoint tighter(-5, 0, 0);
    const FTPoint none(0, 0, 0);
    const struct Case {
        const char* what;
        Role role;
        const char* first;
        const char* second;
        FTPoint pen, spacing;
        bool recolored;
        Growth growth;
        int laidOutAgain; // characters FTGL lays out for the second text
    } cases[] = {
        {"the last digit", kValue, "00005", "00006", value, tighter, false, kNoGrowth, 2},
        {"a middle digit", kValue, "01234", "01934", value, tighter, false, kNoGrowth, 4},
        {"a timecode's minute", kValue, "00:00:59:29", "00:01:00:00", value, tighter, false,
         kNoGrowth, 8},
        {"the first character", kValue, "12345", "92345", value, tighter, false, kNoGrowth, 5},
        {"longer", kValue, "12", "12345", value, tighter, false, kNoGrowth, 4},
        {"shorter", kValue, "12345", "123", value, tighter, false, kNoGrowth, 1},
        {"empty to text", kValue, "", "00:00:00:05", value, tighter, false, kWhileLaidOut, 11},
        {"text to empty", kValue, "00:00:00:05", "", value, tighter, false, kNoGrowth, 0},
        {"identical", kValue, "00:00:00:05", "00:00:00:05", value, tighter, false, kNoGrowth, 0},
        {"after two-byte characters", kLabel,
         "\xc3\x89t\xc3\xa9"
         "1",
         "\xc3\x89t\xc3\xa9"
         "2",
         value, none, false, kNoGrowth, 2},
        {"a three-byte character changed", kLabel, "\xe2\x82\xac\xe2\x82\xac",
         "\xe2\x82\xac\xe2\x82\xa4", value, none, false, kNoGrowth, 2},
        {"two-byte characters sharing a first byte", kLabel, "a\xc3\xa9", "a\xc3\xa8", value, none,
         false, kNoGrowth, 2},
        {"a two-byte character added", kLabel, "ab", "ab\xc3\xa9", value, none, false, kNoGrowth,
         2},
        {"invalid bytes mended alike", kValue, "12\xff", "12\xfe", value, tighter, false, kNoGrowth,
         1},
        {"after a mended byte", kValue,
         "12\xff"
         "3",
         "12\xfe"
         "4",
         value, tighter, false, kNoGrowth, 2},
        {"a broken character completed", kLabel, "1\xe2\x82", "1\xe2\x82\xac", value, none, false,
         kNoGrowth, 2},
        // Alpha, alpha with tonos, then alpha or tau.
        {"a kerned pair made", kLabel, "\xce\x91\xce\x86\xce\x91", "\xce\x91\xce\x86\xce\xa4",
         value, none, false, kNoGrowth, 2},
        {"a kerned pair broken", kMessage, "\xce\x91\xce\x86\xce\xa4", "\xce\x91\xce\x86\xce\x91",
         FTPoint(10, 60, 0), none, false, kNoGrowth, 2},
        {"the start left of the viewport", kValue, "00:00:00:05", "00:00:00:06",
         FTPoint(-150.5, 100, 0), tighter, false, kNoGrowth, 2},
        {"the end beyond the right edge", kValue, "00:00:00:05", "00:00:01:06",
         FTPoint(420.25, 100, 0), tighter, false, kNoGrowth, 5},
        {"cut at the top", kValue, "00005", "00006", FTPoint(20, kHeight - 20, 0), tighter, false,
         kNoGrowth, 2},
        {"another colour", kValue, "00005", "00006", value, tighter, true, kNoGrowth, 2},
        {"the atlas grown between the passes", kValue, "00005", "00006", value, tighter, false,
         kBetweenPasses, 2},
        {"the atlas grown by the rest", kValue, "00", "00WXYZ&@%#", value, tighter, false,
         kWhileLaidOut, 9},
    };
    for (Role role : {kLabel, kMessage}) {
        SizedFont font(role);
        ASSERT_TRUE(font.sized);
        EXPECT_LT(font.font.Advance((std::string(kAlphaTonos) + kTau).c_str()),
                  font.font.Advance(kAlphaTonos) + font.font.Advance(kTau))
            << kRoles[role].size;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same font, list and history twice: one lays the second text out on top of the
        // first, the other lays it out whole.
        SizedFont resumed(c.role), whole(c.role);
        ASSERT_TRUE(resumed.sized && whole.sized);
        LaidOutText laid, wholeFirst, wholeSecond;
        resumed.font.Warm(kLead);
        whole.font.Warm(kLead);
        DrawPass(resumed, laid, c.first, c.pen, c.spacing, kFirstColor, false);
        DrawPass(whole, wholeFirst, c.first, c.pen, c.spacing, kFirstColor, false);
        const int atlasBefore = resumed.atlas.Width() * resumed.atlas.Height();
        if (c.growth == kBetweenPasses) {
            resumed.font.Warm(kManyGlyphs);
            whole.font.Warm(kManyGlyphs);
        }
        const float* color = c.recolored ? kOtherColor : kFirstColor;
        const int laidOutBefore = resumed.font.CharactersLaidOut();
        const Pass actual = DrawPass(resumed, laid, c.second, c.pen, c.spacing, color, true);
        const Pass expected = DrawPass(whole, wholeSecond, c.second, c.pen, c.spacing, color, true);

        EXPECT_EQ(resumed.font.CharactersLaidOut() - laidOutBefore, c.laidOutAgain);
        EXPECT_EQ(resumed.atlas.Width() * resumed.atlas.Height() > atlasBefore,
                  c.growth != kNoGrowth)
            << "grown";
        ExpectSameVertices(actual.vertices, expected.vertices);
        ExpectSamePoint(actual.end, expected.end);
        ASSERT_EQ(resumed.atlas.Width(), whole.atlas.Width());
        ASSERT_EQ(resumed.atlas.Height(), whole.atlas.Height());
        EXPECT_EQ(std::memcmp(resumed.atlas.Texels(), whole.atlas.Texels(),
                              static_cast<std::size_t>(whole.atlas.Width() * whole.atlas.Height())),
                  0)
            << "the same glyphs in the same places";

        // What the next change starts from.
        ExpectSameKept(laid, wholeSecond);
        EXPECT_EQ(laid.utf8, wholeSecond.utf8);
        ASSERT_EQ(laid.characters.size(), wholeSecond.characters.size());
        for (std::size_t i = 0; i < laid.characters.size(); ++i) {
            SCOPED_TRACE("character " + std::to_string(i));
            EXPECT_EQ(laid.characters[i].offset, wholeSecond.characters[i].offset);
            ExpectSamePoint(laid.characters[i].pen, wholeSecond.characters[i].pen);
            EXPECT_EQ(laid.characters[i].verticesBefore, wholeSecond.characters[i].verticesBefore);
        }
    }
}

} // namespace
