// Writes the reticle image: 512 x 512 RGBA, white, the shape in its alpha. Distances are from
// the image centre in pixels; edges are anti-aliased by sampling each pixel 4 x 4 times.

#include <cmath>
#include <cstdio>

#include <QImage>

namespace {

const double kCentre = 256.0;

int AlphaAt(double x, double y) {
    const double dx = x - kCentre;
    const double dy = y - kCentre;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Ticks on the centre lines, 20 wide, from inside the ring out to 6 pixels from the border.
    const bool horizontalTick =
        std::fabs(dy) < 10.0 && std::fabs(dx) >= 195.5 && std::fabs(dx) < 250.0;
    const bool verticalTick =
        std::fabs(dx) < 10.0 && std::fabs(dy) >= 195.5 && std::fabs(dy) < 250.0;
    if (horizontalTick || verticalTick) {
        return 255;
    }
    if (r >= 185.5 && r < 205.5) {
        return 255; // the ring
    }
    if (r >= 22.5 && r < 26.5) {
        return 255; // the small ring round the centre
    }
    if (r < 21.0) {
        return 0; // the clear centre
    }
    if (r < 185.5) {
        return 38; // the tinted disc inside the ring
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_reticle OUTPUT.png\n");
        return 2;
    }
    QImage image(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            int sum = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    sum += AlphaAt(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
                }
            }
            image.setPixel(x, y, qRgba(255, 255, 255, (sum + 8) / 16));
        }
    }
    if (!image.save(argv[1], "PNG")) {
        std::fprintf(stderr, "make_reticle: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
