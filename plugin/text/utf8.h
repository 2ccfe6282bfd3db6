#pragma once
// Texts as the font library must get them: valid UTF-8. FTGL's decoder trusts a lead byte and
// reads on past the end of a text whose sequences are broken, so whatever a user or a scene file
// gives is made valid before it is drawn or measured.

#include <cstddef>
#include <string>

// The text itself when it is valid UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF); otherwise its copy in scratch, with each broken sequence (the longest start of a
// character that cannot be completed, or one stray byte) replaced by U+FFFD. The result lives
// as long as both the text and scratch are unchanged. Only a text that needs mending is copied,
// into scratch's existing room when it fits.
const char* ValidUtf8(const char* text, std::string& scratch);

// The length of the longest start of text, at most limit bytes, that does not end inside a
// character: where a buffer of limit bytes may cut it.
std::size_t WholeCharactersWithin(const char* text, std::size_t limit);

// The bytes of the character that starts at text, which is valid UTF-8: its first byte tells.
std::size_t CharacterBytes(const char* text);
