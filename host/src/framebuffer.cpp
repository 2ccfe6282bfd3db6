/*
 * Keeps a picture as four bytes a pixel, bottom row first, and gives out single pixels or a
 * top-down QImage.
 */
#include "hostkit/framebuffer.h"

#include <cstring>

namespace hostkit {

Framebuffer::Framebuffer(int width, int height, std::vector<std::uint8_t> rgba)
    : mWidth(width), mHeight(height), mRgba(std::move(rgba)) {}

Rgba Framebuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        return {0, 0, 0, 0};
    }
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &mRgba[(static_cast<std::size_t>(y) * mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

QImage Framebuffer::ToImage() const {
    QImage image(mWidth, mHeight, QImage::Format_RGBA8888);
    for (int row = 0; row < mHeight; ++row) {
        // Flips the rows: with a height of 4, image row 0 takes stored row 3.
        const std::uint8_t* source =
            &mRgba[static_cast<std::size_t>(mHeight - 1 - row) * mWidth * 4];
        std::memcpy(image.scanLine(row), source, static_cast<std::size_t>(mWidth) * 4);
    }
    return image;
}

} // namespace hostkit
