/*
 * Scans two framebuffers of equal size and gathers the count, the largest channel gap and the
 * bounding rectangle of the pixels that differ, then turns that result into one line of text. A
 * pixel count of -1 carries a size mismatch from the comparison to the text, so test it before
 * reading the other fields.
 */
#include "pictures.h"

#include <algorithm>
#include <cstdlib>

PictureDifference Compare(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b) {
    PictureDifference difference;
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        difference.pixels = -1;
        return difference;
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const hostkit::Rgba p = a.At(x, y), q = b.At(x, y);
            const int largest = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g),
                                          std::abs(p.b - q.b), std::abs(p.a - q.a)});
            if (largest == 0) {
                continue;
            }
            // The first difference seeds all four edges, since the defaults are no real pixel.
            // With differences at (5, 7) and then (3, 9), left and right both start at 5 and end
            // as 3 and 5.
            if (difference.pixels++ == 0) {
                difference.left = difference.right = x;
                difference.bottom = difference.top = y;
            }
            difference.largest = std::max(difference.largest, largest);
            difference.left = std::min(difference.left, x);
            difference.right = std::max(difference.right, x);
            difference.bottom = std::min(difference.bottom, y);
            difference.top = std::max(difference.top, y);
        }
    }
    return difference;
}

std::string Describe(const PictureDifference& d) {
    if (d.pixels < 0) {
        return "of different sizes";
    }
    if (d.pixels == 0) {
        return "none";
    }
    return std::to_string(d.pixels) + " pixels by up to " + std::to_string(d.largest) + " in x " +
           std::to_string(d.left) + "-" + std::to_string(d.right) + ", y " +
           std::to_string(d.bottom) + "-" + std::to_string(d.top);
}
