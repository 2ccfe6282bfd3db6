/*
 * Turns framebuffer pixels into values a test can compare: expected blends, matches within a
 * tolerance, and the box or count of pixels that differ from a colour. The scans rest on Near,
 * which compares alpha too; SameColor levels alpha first. Box edges are inclusive, so the loops
 * run up to and including right and top.
 */
#include "pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hostkit {
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}
} // namespace hostkit

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.left << ".." << box.right << " x " << box.bottom << ".." << box.top
               << "]";
}

std::string Color::Text() const {
    auto number = [](double value) {
        char text[32];
        // Seventeen significant digits bring any double back unchanged when the text is parsed;
        // 0.1 becomes 0.10000000000000001.
        std::snprintf(text, sizeof(text), "%.17g", value);
        return std::string(text);
    };
    return number(r) + "," + number(g) + "," + number(b) + "," + number(a);
}

Rgba Over(Rgba background, double r, double g, double b, double a) {
    // The source is clamped before blending: white at alpha 0.5 over 51 gives (0.5 + 0.2 * 0.5) *
    // 255 = 153. The background's own alpha is kept.
    auto mix = [a](double source, std::uint8_t destination) {
        const double clamped = std::min(1.0, std::max(0.0, source));
        return static_cast<std::uint8_t>(
            std::lround((clamped * a + destination / 255.0 * (1.0 - a)) * 255.0));
    };
    return {mix(r, background.r), mix(g, background.g), mix(b, background.b), background.a};
}

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

bool SameColor(Rgba a, Rgba b, int tolerance) {
    // Both are copies, so the caller's colours keep their alpha.
    a.a = b.a = 255;
    return Near(a, b, tolerance);
}

bool SamePicture(const Framebuffer& a, const Framebuffer& b) {
    // Checked first, so that one pair of loop bounds fits both pictures.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

Box Whole(const Framebuffer& pixels) {
    return {0, 0, pixels.Width() - 1, pixels.Height() - 1};
}

Box ExtentNotColored(const Framebuffer& pixels, Box region, Rgba color, int tolerance) {
    // Starts inside out, so that the first differing pixel sets all four edges and a region
    // without one stays Empty(). Over 0..9 left starts at 10 and right at -1; a pixel at x = 3
    // makes both 3.
    Box extent{region.right + 1, region.top + 1, region.left - 1, region.bottom - 1};
    for (int y = region.bottom; y <= region.top; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            if (!Near(pixels.At(x, y), color, tolerance)) {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.bottom = std::min(extent.bottom, y);
                extent.top = std::max(extent.top, y);
            }
        }
    }
    return extent;
}

int CountNotColored(const Framebuffer& pixels, Box region, Rgba color, int tolerance) {
    int count = 0;
    for (int y = region.bottom; y <= region.top; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            count += Near(pixels.At(x, y), color, tolerance) ? 0 : 1;
        }
    }
    return count;
}

} // namespace testing_support
