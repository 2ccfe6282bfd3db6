#pragma once
// Random values for the cases, all drawn from one seeded engine: a value of each kind, with
// the extremes of that kind coming up often.

#include <cstdint>
#include <random>
#include <string>

namespace validator {

class Random {
public:
    explicit Random(std::uint64_t seed) : mEngine(seed) {}

    // 0 to count - 1.
    int Below(int count);
    bool Chance(double probability);

    // INT_MIN, INT_MAX and their neighbours, 0, 1, -1, any 32-bit value, or a few thousand.
    int Int();
    // NaN, infinities, the largest and smallest doubles, -0, or an ordinary number.
    double Number();
    // Empty, short, around the 255-byte cut, 4 KiB or (rarely) 1 MiB long; plain, with control
    // characters, with every byte that cannot start a character, or random bytes.
    std::string Text();
    // Rarely 1 MiB, so that a pass stays quick.
    static bool IsHuge(const std::string& text) { return text.size() >= (1u << 20); }

private:
    std::mt19937_64 mEngine;
};

} // namespace validator
