/*
 * Turns arbitrary bytes into text fit for a one-line message: control characters, quotes,
 * backslashes and bytes that are not well-formed UTF-8 become escapes, while whole UTF-8
 * characters pass unchanged. The public functions all end in EscapedUpTo, which stops at a byte
 * limit and marks the cut with "..."; paths get the larger limit.
 */
#include "hostkit/message_text.h"

#include <cstdio>

namespace hostkit {

namespace {

// Both limits count bytes of the input, not of what is shown: 64 newlines pass whole and show as
// 128 characters.
const std::size_t kShownBytes = 64;
const std::size_t kShownPathBytes = 256;

std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof(text), "\\x%02X", byte);
    return text;
}

std::string EscapedByte(unsigned char byte) {
    switch (byte) {
    case '\\':
        return "\\\\";
    case '"':
        return "\\\"";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return byte < 0x20 || byte == 0x7F ? Hex(byte) : std::string(1, static_cast<char>(byte));
    }
}

// The bytes of the well-formed UTF-8 character of two to four bytes at text[at], or 0.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    }
    // A stray continuation byte, 0xC0, 0xC1 and anything above 0xF4 leave length at 0. A character
    // cut off by the end of the text is refused here, so the loop below stays within the text.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

std::string EscapedUpTo(const std::string& text, std::size_t shownBytes) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size() && at < shownBytes) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            shown += EscapedByte(byte);
            ++at;
            continue;
        }
        const std::size_t length = CharacterLength(text, at);
        if (length == 0) {
            // Just one byte is passed, so reading resumes at the next: the bytes C3 28 show as
            // \xC3 and then (.
            shown += Hex(byte);
            ++at;
        } else {
            // A character is never split at the limit: one of three bytes that begins at byte 63
            // is shown whole.
            shown += text.substr(at, length);
            at += length;
        }
    }
    if (at < text.size()) {
        shown += "...";
    }
    return shown;
}

} // namespace

std::string Escaped(const std::string& text) {
    return EscapedUpTo(text, kShownBytes);
}

std::string Quoted(const std::string& text) {
    return "\"" + Escaped(text) + "\"";
}

std::string EscapedPath(const std::string& path) {
    return EscapedUpTo(path, kShownPathBytes);
}

std::string QuotedPath(const std::string& path) {
    return "\"" + EscapedPath(path) + "\"";
}

} // namespace hostkit
