// Glyphs are rasterised once, when a font first meets them: at creation for what the HUD always
// draws, on the first pass that sees a new "Save Message" for the message (whose font then holds
// that message's glyphs alone), and on first use for any other new text. A rasterised glyph is
// placed in the atlas, so the tests watch the atlas's copy in the viewer's context: a pass that
// rasterises nothing leaves it as it was.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/text_items.h"
#include "hud_scene.h"
#include "reference_fonts.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"
#include "textures.h"

using namespace testing_support;

namespace {

class FontWarmup : public HudScene {
protected:
    // A HUD made in the viewer, with its atlas's copy there: the one texture it makes.
    void MakeHudWithAtlas() { atlas = MakeAnotherHud(&hud); }
    unsigned int MakeAnotherHud(ORSDK2015::FBShader** shader) {
        const std::vector<unsigned int> before = TextureNames();
        *shader = CreateHud(*host);
        HideEverything(**shader);
        const std::vector<unsigned int> made = NewTextures(before);
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? 0 : made[0];
    }
    AlphaTexture Atlas() const { return ReadAlphaTexture(atlas); }

    unsigned int atlas = 0;
};

// The same texels at the same size.
void ExpectSameAtlas(const AlphaTexture& actual, const AlphaTexture& expected, const char* what) {
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
    EXPECT_EQ(ChangedTexels(expected, actual), 0) << what;
}

TEST_F(FontWarmup, TheFirstPassOfEveryDefaultTextMakesNoGlyph) {
    OpenViewport(1920, 1080);
    // The viewer has drawn before the HUD is made, so its viewport is known then.
    Draw();
    MakeHudWithAtlas();
    // A pass that shows no text places the shapes' white block alone.
    Draw();
    const AlphaTexture atCreation = Atlas();
    // Every item, its label and the status in each of its words, over the veil and message.
    for (const TextItem& item : kTextItems) {
        Set(*hud, item.show, "true");
    }
    Set(*hud, "Show Labels", "true");
    Set(*hud, "Saving", "true");
    Set(*hud, "Status Offset", "1700");
    Set(*hud, "Interoccular", "-12.5");
    ASSERT_GT(CountDrawn(Draw()), 0);
    Set(*hud, "Standby", "true");
    Draw();
    host->SetRecording(true);
    Draw();
    ExpectSameAtlas(Atlas(), atCreation, "the passes placed glyphs creation had not");
}

TEST_F(FontWarmup, ANewSaveMessageIsRasterisedBeforeItIsShownAndReplacesTheOld) {
    OpenViewport(1280, 720);
    MakeHudWithAtlas();
    const AlphaTexture atCreation = Atlas();
    AlphaTexture before = atCreation;
    for (const char* message : {"Please wait while the take is written", "Wait", ""}) {
        SCOPED_TRACE(message);
        Set(*hud, "Save Message", message);
        Draw(); // not saving yet: the message's glyphs are made here
        const AlphaTexture unveiled = Atlas();
        EXPECT_GT(ChangedTexels(before, unveiled), 0)
            << "the new message's glyphs, or the old's gone";
        Set(*hud, "Saving", "true");
        Draw();
        ExpectSameAtlas(Atlas(), unveiled, "the veiled pass makes none");
        Set(*hud, "Saving", "false");
        Draw();
        before = Atlas();

        // A shader that met this message alone holds the same atlas: the old messages' glyphs
        // went with them, and what the HUD always draws is there again.
        ORSDK2015::FBShader* fresh = nullptr;
        const unsigned int freshAtlas = MakeAnotherHud(&fresh);
        Set(*fresh, "Save Message", message);
        hud->Enable = false;
        Draw();
        hud->Enable = true;
        ExpectSameAtlas(before, ReadAlphaTexture(freshAtlas), "a shader that met this alone");
        host->DestroyShader(fresh);
    }
    // For an empty message the atlas is no larger than for the short one it started with (the
    // long message's glyphs alone at 256 px need more than that).
    EXPECT_LE(before.width * before.height, atCreation.width * atCreation.height);
}

TEST_F(FontWarmup, TextFirstMetLaterMakesOnlyItsNewGlyphs) {
    OpenViewport(800, 200);
    MakeHudWithAtlas();
    Set(*hud, "Show Camera Name", "true");
    Draw();
    const AlphaTexture before = Atlas();
    // "Camera" and the blank are known from creation; 'Z' and 'q' are new.
    Set(*host->Camera(), "Name", "Camera Zq");
    Draw();
    const AlphaTexture after = Atlas();

    // What 'Z' and 'q' alone cover in an atlas of their own, of the same face at the same size.
    const std::vector<unsigned char> face = ReadBundledFace("OratorStd.otf");
    GlyphAtlas own;
    DrawList list(own);
    HudFont value(face.data(), face.size(), list);
    ASSERT_TRUE(value.FaceSize(48, 72));
    value.Warm("Zq");
    ASSERT_EQ(value.GlyphsRasterised(), 2);
    int covered = 0;
    for (int i = 0; i < own.Width() * own.Height(); ++i) {
        covered += own.Texels()[i] != 0 ? 1 : 0;
    }
    ASSERT_GT(covered, 0);
    EXPECT_EQ(ChangedTexels(before, after), covered) << "the two new glyphs and nothing else";
    Draw();
    ExpectSameAtlas(Atlas(), after, "a pass of known glyphs");
}

} // namespace
