// Texts that are not valid UTF-8, wherever a user or a scene file puts them: the HUD draws each
// sequence that is not a character as U+FFFD, and a formatted value cut at the text buffer's
// 255 bytes ends on a whole character.
//
// A drawn text is compared with the FQN item showing the text it should have become, at the
// same place: equal pictures mean equal texts.

#include <string>

#include <FTGL/ftgl.h>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <hostkit/scene_file.h>

#include "host_program.h"
#include "hud_scene.h"
#include "reference_fonts.h"

using namespace testing_support;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

class InvalidText : public HudScene {
protected:
    Framebuffer DrawFqn(const std::string& text) {
        Set(*hud, "FQN", text);
        return Draw();
    }
};

// Every text the HUD hands its fonts, each shown.
void ShowEveryText(hostkit::Host& host, ORSDK2015::FBShader& hud, const std::string& text) {
    for (const char* name : {"Show FQN", "Show Slate", "Show Value 1", "Show Value 2",
                             "Show Camera Name", "Show Timeline", "Show Marker 1", "Saving"}) {
        Set(hud, name, "true");
    }
    for (const char* name :
         {"FQN", "Slate", "Value 1 Label", "Value 2 Label", "Marker 1 Name", "Save Message"}) {
        Set(hud, name, text);
    }
    Set(*host.Camera(), "Name", text);
}

TEST_F(InvalidText, EveryByteAboveAsciiAloneIsDrawnInEveryText) {
    Start(320, 180);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        ShowEveryText(*host, *hud, std::string(1, static_cast<char>(byte)));
        Draw();
    }
}

// The fonts meet the texts already set when a shader is made, the camera's name among them.
TEST_F(InvalidText, ATextThatIsNoUtf8WhenTheShaderIsMadeIsMadeAndDrawn) {
    OpenViewport(320, 180);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        Set(*host->Camera(), "Name", std::string("A") + static_cast<char>(byte));
        MakeHud();
        ShowEveryText(*host, *hud, std::string(1, static_cast<char>(byte)) + "B");
        Draw();
        host->DestroyShader(hud);
    }
}

TEST_F(InvalidText, EachSequenceThatIsNoCharacterBecomesTheReplacementCharacter) {
    Start(640, 72);
    Set(*hud, "Show FQN", "true");
    Set(*hud, "FQN Offset", "20");
    Set(*hud, "Show Labels", "false");
    // Each case between two letters; what it becomes, with R for U+FFFD.
    const struct {
        const char* what;
        std::string bytes;
        std::string becomes;
    } cases[] = {
        {"a lone continuation byte", "\x80", "R"},
        {"two lone continuation bytes", "\xBF\x80", "RR"},
        {"a lead byte of two, cut", "\xC3", "R"},
        {"an overlong lead byte", "\xC0\xAF", "RR"},
        {"a lead byte of three, cut after two", "\xE2\x82", "R"},
        {"a lead byte of four, cut after three", "\xF0\x9F\x98", "R"},
        {"a surrogate", "\xED\xA0\x80", "RRR"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "RRR"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "RRRR"},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", "RRRRR"},
        {"0xFF", "\xFF", "R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected = "A";
        for (char r : c.becomes) {
            expected += r == 'R' ? kReplacement : std::string(1, r);
        }
        expected += "B";
        const Framebuffer replaced = DrawFqn(expected);
        ASSERT_GT(CountDrawn(replaced), 0);
        EXPECT_TRUE(SamePicture(DrawFqn("A" + c.bytes + "B"), replaced));
    }
    // Valid texts of every length of character are drawn as they are.
    const std::string valid = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                              "B";
    EXPECT_FALSE(SamePicture(DrawFqn(valid), DrawFqn("A" + kReplacement + "B")));
}

// 254 letters and one character of four bytes: the 256-byte buffer holds 255 of the 258.
TEST_F(InvalidText, ACameraNameCutByTheTextBufferEndsOnAWholeCharacter) {
    Start(1920, 72);
    Set(*hud, "Show Labels", "false");
    const std::string letters(254, 'a');
    Set(*host->Camera(), "Name", letters + "\xF0\x9F\x98\x80");
    // The item moved left so that its last letters lie in the picture.
    ReferenceFonts fonts;
    const int width = static_cast<int>(fonts.Value().Advance(letters.c_str())) - 5 * 253;
    const std::string x = std::to_string(200 - width);
    Set(*hud, "Show Camera Name", "true");
    Set(*hud, "Camera Name Offset", x);
    const Framebuffer cut = Draw();
    ASSERT_GT(CountDrawn(cut), 0);
    Set(*hud, "Show Camera Name", "false");
    Set(*hud, "Show FQN", "true");
    Set(*hud, "FQN Offset", x);
    EXPECT_TRUE(SamePicture(cut, DrawFqn(letters)));
}

// The same name, saved in a scene file that the program then renders.
TEST(InvalidTextCommandLine, ASceneWhoseCameraNameIsCutRendersAPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string scene = folder.filePath("cut.json").toStdString();
    {
        auto host = StartHost(64, 64);
        CreateHud(*host);
        Set(*host->Camera(), "Name", std::string(254, 'a') + "\xF0\x9F\x98\x80");
        std::string error;
        ASSERT_TRUE(hostkit::SaveScene(*host, scene, &error)) << error;
    }
    const QString picture = folder.filePath("cut.png");
    const Outcome run = RunHost({"render", "--scene", QString::fromStdString(scene), "--set",
                                 "Show Camera Name=true", "-o", picture});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace
