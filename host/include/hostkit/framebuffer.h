#pragma once
// Pixels read back from the viewer, bottom row first as OpenGL gives them.

#include <cstdint>
#include <vector>

#include <QImage>

namespace hostkit {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The pixel at (x, y) of the viewport: origin bottom-left, y up.
    Rgba At(int x, int y) const;
    // As an image file holds it: top row first.
    QImage ToImage() const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mRgba;
};

} // namespace hostkit
