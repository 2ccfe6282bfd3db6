/*
 * Draws the random numbers and texts the cases feed in, mixing ordinary values with ones at the
 * edges of their types. Int, Number and Text first pick a kind of value through Below and then
 * draw within it. Everything advances the one engine, mEngine, so adding or removing a draw
 * changes the values that follow it for the same seed.
 */
#include "random_values.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace validator {

// The distribution includes both ends, hence count - 1: Below(3) gives 0, 1 or 2. The count must
// be at least 1, or the range is empty.
int Random::Below(int count) {
    return static_cast<int>(std::uniform_int_distribution<long long>(0, count - 1)(mEngine));
}

// The draw lies below 1 and the comparison is strict, so a probability of 0 is never met.
bool Random::Chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(mEngine) < probability;
}

int Random::Int() {
    const int extremes[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, 0, 1, -1, 255, 256};
    switch (Below(3)) {
    case 0:
        return extremes[Below(sizeof(extremes) / sizeof(extremes[0]))];
    case 1:
        // Keeps the low 32 bits of the engine's output, so negative numbers come up too.
        return static_cast<int>(static_cast<std::uint32_t>(mEngine()));
    default:
        return Below(10001) - 5000;
    }
}

double Random::Number() {
    const double extremes[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e308,
                               -1e308,
                               DBL_MAX,
                               DBL_MIN,
                               std::numeric_limits<double>::denorm_min(),
                               -0.0,
                               0.0,
                               1.0,
                               -1.0,
                               static_cast<double>(INT_MAX) + 1.0,
                               static_cast<double>(INT_MIN) - 1.0};
    switch (Below(3)) {
    case 0:
        return extremes[Below(sizeof(extremes) / sizeof(extremes[0]))];
    case 1:
        // Any magnitude.
        return (Chance(0.5) ? 1 : -1) * std::pow(10.0, Below(601) - 300) *
               std::uniform_real_distribution<double>(1.0, 10.0)(mEngine);
    default:
        return std::uniform_real_distribution<double>(-5000.0, 5000.0)(mEngine);
    }
}

std::string Random::Text() {
    switch (Below(9)) {
    case 0:
        return "";
    case 1: {
        std::string text;
        for (int i = Below(20); i > 0; --i) {
            text += static_cast<char>('A' + Below(26));
        }
        return text;
    }
    case 2: {
        // Around the 255 bytes a formatted value is cut to, ending in a character of 2 to 4.
        const char* const tails[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
        // 250 to 257 letters come first, so the cut can fall before, inside or after the last
        // character: 254 letters and a two-byte one put byte 255 in its middle.
        return std::string(static_cast<std::size_t>(250 + Below(8)), 'a') + tails[Below(3)];
    }
    case 3: {
        std::string text = "controls";
        // Starts at 1 to keep a zero byte out of the text.
        for (int c = 1; c < 0x20; ++c) {
            text += static_cast<char>(c);
        }
        return text + "\x7F";
    }
    case 4: {
        // Every byte that cannot start a character, or starts one that is then cut.
        std::string text;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            text += static_cast<char>(byte);
            // The letter after each byte keeps it from joining the next into a valid character.
            text += 'x';
        }
        return text;
    }
    case 5: {
        std::string text;
        for (int i = 1 + Below(40); i > 0; --i) {
            text += static_cast<char>(1 + Below(255));
        }
        return text;
    }
    case 6:
        return std::string(4096, 'W');
    case 7:
        return Chance(0.05) ? std::string(1u << 20, 'M') : "caf\xC3\xA9 \xE2\x82\xAC";
    default:
        return "\xF0\x9F\x98\x80\xED\xA0\x80\xF4\x90\x80\x80\xC0\xAF";
    }
}

} // namespace validator
