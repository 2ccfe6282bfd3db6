#include "text/utf8.h"

#include <cstring>

namespace {

// The well-formed UTF-8 sequences, by their first byte: their length and the range the second
// byte must lie in (every later byte lies in 80 to BF).
struct Lead {
    unsigned char first, last;
    int length;
    unsigned char secondLow, secondHigh;
};

const Lead kLeads[] = {
    {0x00, 0x7F, 1, 0x00, 0x00}, {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const char kReplacement[] = "\xEF\xBF\xBD";

// The bytes of the character at text, positive when it is whole; when it is broken, minus the
// bytes of its broken start (at least one). The terminator lies in no byte range, so nothing
// past it is read.
int CharacterAt(const unsigned char* text) {
    for (const Lead& lead : kLeads) {
        if (text[0] < lead.first || text[0] > lead.last) {
            continue;
        }
        for (int i = 1; i < lead.length; ++i) {
            const unsigned char low = i == 1 ? lead.secondLow : 0x80;
            const unsigned char high = i == 1 ? lead.secondHigh : 0xBF;
            if (text[i] < low || text[i] > high) {
                return -i;
            }
        }
        return lead.length;
    }
    return -1;
}

bool IsValid(const unsigned char* text) {
    while (*text) {
        const int length = CharacterAt(text);
        if (length < 0) {
            return false;
        }
        text += length;
    }
    return true;
}

} // namespace

const char* ValidUtf8(const char* text, std::string& scratch) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    if (IsValid(at)) {
        return text;
    }
    scratch.clear();
    while (*at) {
        const int length = CharacterAt(at);
        if (length > 0) {
            scratch.append(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length));
            at += length;
        } else {
            scratch += kReplacement;
            at += -length;
        }
    }
    return scratch.c_str();
}

std::size_t WholeCharactersWithin(const char* text, std::size_t limit) {
    const std::size_t length = std::strlen(text);
    if (length <= limit) {
        return length;
    }
    // Back over the continuation bytes of the character the cut falls in (three at most).
    std::size_t cut = limit;
    for (int back = 0;
         back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) {
        --cut;
    }
    return (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 ? limit : cut;
}

std::size_t CharacterBytes(const char* text) {
    const unsigned char lead = static_cast<unsigned char>(*text);
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
