// Glyphs are rasterised once, when a font first meets them: at creation for what the HUD always
// draws, on the first pass that sees a new "Save Message" for the message (whose font then holds
// that message's glyphs alone), and on first use for any other new text.

#include <string>

#include <gtest/gtest.h>

#include "hud_scene.h"
#include "shader_insides.h"

using namespace testing_support;

namespace {

class FontWarmup : public HudScene {
protected:
    int Made() const {
        return ShaderInsides::ValueFont(*hud)->GlyphsMade() +
               ShaderInsides::LabelFont(*hud)->GlyphsMade() +
               ShaderInsides::MessageFont(*hud)->GlyphsMade();
    }
};

TEST_F(FontWarmup, TheFirstPassOfEveryDefaultTextMakesNoGlyph) {
    OpenViewport(1920, 1080);
    MakeHud();
    const int atCreation = Made();
    EXPECT_GT(ShaderInsides::ValueFont(*hud)->GlyphsMade(), 10) << "digits and the status words";
    EXPECT_GT(ShaderInsides::LabelFont(*hud)->GlyphsMade(), 10) << "the labels";
    EXPECT_EQ(ShaderInsides::MessageFont(*hud)->GlyphsMade(), 7) << "the glyphs of \"Saving...\"";
    // Every item, its label and the status in each of its words, over the veil and message.
    for (const char* item : {"Show Scene Frame", "Show Scene Timecode", "Show Character Timecode",
                             "Show Camera Timecode", "Show Focal Length", "Show Camera Name",
                             "Show Interoccular", "Show Convergence", "Show FQN", "Show Slate",
                             "Show FPS", "Show Value 1", "Show Value 2", "Show Labels", "Saving"}) {
        Set(*hud, item, "true");
    }
    Set(*hud, "Interoccular", "-12.5");
    ASSERT_GT(CountDrawn(Draw()), 0);
    Set(*hud, "Standby", "true");
    Draw();
    host->SetRecording(true);
    Draw();
    EXPECT_EQ(Made(), atCreation);
}

TEST_F(FontWarmup, ANewSaveMessageIsRasterisedBeforeItIsShownAndReplacesTheOld) {
    Start(1280, 720);
    const int valueAndLabel =
        ShaderInsides::ValueFont(*hud)->GlyphsMade() + ShaderInsides::LabelFont(*hud)->GlyphsMade();
    const GlyphAtlas& atlas = ShaderInsides::Atlas(*hud);
    const int atlasBefore = atlas.Width() * atlas.Height();
    const struct {
        const char* message;
        int glyphs; // distinct glyphs that draw something, and the blank
    } cases[] = {{"Please wait while the take is written", 13}, {"Wait", 4}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Set(*hud, "Save Message", c.message);
        Draw(); // not saving yet: the message's glyphs are made here
        EXPECT_EQ(ShaderInsides::MessageFont(*hud)->GlyphsMade(), c.glyphs);
        Set(*hud, "Saving", "true");
        Draw();
        EXPECT_EQ(ShaderInsides::MessageFont(*hud)->GlyphsMade(), c.glyphs)
            << "the veiled pass makes none";
        Set(*hud, "Saving", "false");
    }
    // The long message's glyphs went with it: for an empty message the atlas is no larger than
    // for the short one it started with (the long message's glyphs alone at 256 px need more
    // than that).
    EXPECT_LE(atlas.Width() * atlas.Height(), atlasBefore);
    EXPECT_EQ(ShaderInsides::ValueFont(*hud)->GlyphsMade() +
                  ShaderInsides::LabelFont(*hud)->GlyphsMade(),
              valueAndLabel);
}

TEST_F(FontWarmup, TextFirstMetLaterMakesOnlyItsNewGlyphs) {
    Start(800, 200);
    Set(*hud, "Show Camera Name", "true");
    Draw();
    const int before = ShaderInsides::ValueFont(*hud)->GlyphsMade();
    // "Camera" and the blank are known from creation; 'Z' and 'q' are new.
    Set(*host->Camera(), "Name", "Camera Zq");
    Draw();
    EXPECT_EQ(ShaderInsides::ValueFont(*hud)->GlyphsMade(), before + 2);
    Draw();
    EXPECT_EQ(ShaderInsides::ValueFont(*hud)->GlyphsMade(), before + 2);
}

} // namespace
