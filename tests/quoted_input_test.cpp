// Refusals that quote what a user typed or a file held: the quote shows control characters
// escaped, so a refusal is always one line, and a long quote is cut to a sane length.

#include <string>

#include <QStringList>
#include <gtest/gtest.h>

#include <hostkit/message_text.h>
#include <hostkit/scene_file.h>

#include "host_program.h"
#include "hud_host.h"

using namespace testing_support;

namespace {

// Sends line breaks, control bytes, broken UTF-8 and texts of a million characters through the
// quoting function itself, then through three ways by which such text arrives: setting a property,
// the command line and a scene file. Each of these must refuse the input with a message that shows
// the text escaped. The messages taken from the library are also held to one line and, for the
// huge texts, to fewer characters than this limit, which leaves room for the wording around a cut
// quote.
const std::size_t kSaneLength = 300;

// A line break at the very end counts too, so this suits the library's bare messages. The
// program's stderr ends in one and is checked with LineCount instead.
bool OneLine(const std::string& message) {
    return message.find('\n') == std::string::npos && message.find('\r') == std::string::npos;
}

TEST(QuotedInput, ControlCharactersAndBrokenBytesAreEscapedAndLongTextsCut) {
    // The text with a NUL gives its length, 13, because a plain literal would end at the NUL, and
    // it is split after \x07 so that the letters "de" are not read as more hex digits. The last
    // rows pin the cut: 64 bytes stay whole, 65 lose one, and 63 plus a two-byte character keep
    // that character and lose the y.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        {std::string("nul\0bell\x07"
                     "del\x7F",
                     13),
         "\"nul\\x00bell\\x07del\\x7F\""},
        {"back\\slash \"quote\"", "\"back\\\\slash \\\"quote\\\"\""},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
        {"\xFF\xC3", "\"\\xFF\\xC3\""},
        {std::string(64, 'x'), "\"" + std::string(64, 'x') + "\""},
        {std::string(65, 'x'), "\"" + std::string(64, 'x') + "...\""},
        // The cut falls after the character that reaches past 64 bytes, never inside it.
        {std::string(63, 'x') + "\xC3\xA9y", "\"" + std::string(63, 'x') + "\xC3\xA9...\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostkit::Quoted(c.text), c.quoted);
    }
}

TEST(QuotedInput, EveryPropertyRefusingAValueQuotesItOnOneLine) {
    auto host = StartHost(16, 16);
    ORSDK2015::FBShader* hud = CreateHud(*host);
    int refusing = 0, readOnly = 0;
    for (int i = 0; i < fbhost::PropertyCount(*hud); ++i) {
        ORSDK2015::FBProperty& property = *fbhost::PropertyAt(*hud, i);
        SCOPED_TRACE(fbhost::PropertyName(property));
        if (fbhost::IsReadOnly(property)) {
            // Refused before its value is read, whatever it is.
            ++readOnly;
            std::string error;
            EXPECT_FALSE(hostkit::SetPropertyFromText(property, "1", &error));
            EXPECT_EQ(error, std::string(fbhost::PropertyName(property)) + " cannot be set");
            continue;
        }
        if (property.GetPropertyType() == ORSDK2015::kFBPT_charptr) {
            continue; // a text takes anything
        }
        ++refusing;
        std::string error;
        EXPECT_FALSE(hostkit::SetPropertyFromText(property, "a\nb\t\x01", &error));
        EXPECT_TRUE(OneLine(error)) << error;
        EXPECT_NE(error.find("a\\nb\\t\\x01"), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(
            hostkit::SetPropertyFromText(property, std::string(1 << 20, '7') + "x", &error));
        EXPECT_LT(error.size(), kSaneLength) << error.substr(0, kSaneLength);
    }
    EXPECT_EQ(refusing, 73);
    EXPECT_EQ(readOnly, 2);
}

TEST(QuotedInput, TheCommandLineQuotesAValueWithALineBreakOnOneLine) {
    const Outcome run = RunHost({"props", "--set", "Enable=a\nb"});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("\"a\\nb\""), std::string::npos) << run.err;
}

TEST(QuotedInput, ASceneFileRefusedForAMemberNameQuotesItOnOneLine) {
    auto host = StartHost(16, 16);
    CreateHud(*host);
    std::string scene, error;
    ASSERT_TRUE(hostkit::SceneText(*host, &scene, &error)) << error;
    // The new member goes in just before this one, inside the camera's object.
    const std::string::size_type at = scene.find("\"kind\": \"camera\",");
    ASSERT_NE(at, std::string::npos);
    // In the first two rows the JSON reader turns the escape into a real control character, which
    // the message must escape again. The last row expects just the start of the quote, since the
    // rest is cut.
    const struct {
        const char* what;
        std::string name; // as the JSON text writes it
        std::string quoted;
    } cases[] = {
        {"a line break", "a\\nb", "\"a\\nb\""},
        {"a tab and a bell", "a\\tb\\u0007", "\"a\\tb\\x07\""},
        {"a million letters", std::string(1 << 20, 'x'), "\"xxxxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string broken = scene;
        // The value 1 and the comma keep the text well-formed JSON, so the refusal is about the
        // name and not the syntax.
        broken.insert(at, "\"" + c.name + "\": 1, ");
        error.clear();
        EXPECT_FALSE(hostkit::LoadSceneText(*host, broken, "broken.json", &error));
        EXPECT_TRUE(OneLine(error)) << error;
        EXPECT_NE(error.find(c.quoted), std::string::npos) << error.substr(0, kSaneLength);
        EXPECT_LT(error.size(), kSaneLength) << error.substr(0, kSaneLength);
    }
}

} // namespace
