// The plug-in's mending of texts before the font library sees them, on its own: which byte
// sequences are characters, what a broken one becomes, and where a buffer may cut a text.

#include <string>

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace {

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

TEST(Utf8Text, ValidTextIsHandedOnAsItIs) {
    const char* const texts[] = {"",
                                 "plain",
                                 "caf\xC3\xA9",
                                 "\xE2\x82\xAC",
                                 "\xF0\x9F\x98\x80",
                                 "\xED\x9F\xBF",
                                 "\xEE\x80\x80",
                                 "\xF4\x8F\xBF\xBF",
                                 "\x7F\x01 controls"};
    std::string scratch = "untouched";
    for (const char* text : texts) {
        EXPECT_EQ(ValidUtf8(text, scratch), text) << text;
    }
    EXPECT_EQ(scratch, "untouched");
}

TEST(Utf8Text, EachBrokenSequenceBecomesOneReplacementCharacter) {
    const struct {
        const char* what;
        std::string text;
        std::string valid;
    } cases[] = {
        {"a lone continuation byte", "a\x80z", "a" + R + "z"},
        {"continuation bytes each alone", "\x80\xBF", R + R},
        {"C0 and C1 never lead", "\xC0\xAF\xC1\xBF", R + R + R + R},
        {"F5 to FF never lead", "\xF5\xF8\xFF", R + R + R},
        {"a cut two-byte character", "a\xC3", "a" + R},
        {"a cut three-byte character", "\xE2\x82z", R + "z"},
        {"a cut four-byte character", "\xF0\x9F\x98z", R + "z"},
        {"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", R + R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"a lead byte before a lead byte", "\xE2\xC3\xA9", R + "\xC3\xA9"},
        {"valid around broken", "\xC3\xA9\xFF\xE2\x82\xAC", "\xC3\xA9" + R + "\xE2\x82\xAC"},
    };
    std::string scratch;
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(ValidUtf8(c.text.c_str(), scratch)), c.valid) << c.what;
    }
}

TEST(Utf8Text, ACutFallsBetweenCharacters) {
    const struct {
        std::string text;
        std::size_t limit;
        std::size_t length;
    } cases[] = {
        {"short", 255, 5},
        {"abc", 3, 3},
        {"abcd", 3, 3},
        {"ab\xC3\xA9", 3, 2},            // inside a two-byte character
        {"a\xE2\x82\xAC", 3, 1},         // inside a three-byte character
        {"a\xF0\x9F\x98\x80", 4, 1},     // inside a four-byte character, after three of it
        {"\xC3\xA9\xC3\xA9", 2, 2},      // just after a character
        {"a\x80\x80\x80\x80\x80", 4, 4}, // stray continuation bytes: cut where asked
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeCharactersWithin(c.text.c_str(), c.limit), c.length) << c.text;
    }
    const std::string name = std::string(254, 'a') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(WholeCharactersWithin(name.c_str(), 255), 254u);
}

} // namespace
