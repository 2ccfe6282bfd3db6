#pragma once
// Reading the HUD off the pixels: expected colours and where drawing happened.

#include <ostream>
#include <string>

#include <hostkit/framebuffer.h>

namespace hostkit {
// In the colour's own namespace, so that test assertions find it.
std::ostream& operator<<(std::ostream& out, const Rgba& c);
} // namespace hostkit

namespace testing_support {

using hostkit::Framebuffer;
using hostkit::Rgba;

// A colour as the HUD's colour properties hold it, components 0 to 1.
struct Color {
    double r, g, b, a;
    // As a colour property's text takes it, each component exact.
    std::string Text() const;
};

// A colour drawn with alpha over an opaque background, as glBlendFunc(GL_SRC_ALPHA,
// GL_ONE_MINUS_SRC_ALPHA) mixes it; components 0 to 1.
Rgba Over(Rgba background, double r, double g, double b, double a);

// True when each component differs by at most tolerance.
bool Near(Rgba a, Rgba b, int tolerance = 1);

// Colours as seen: the framebuffer's alpha is left out.
bool SameColor(Rgba a, Rgba b, int tolerance = 1);

// Two pictures of the same size with the same pixels.
bool SamePicture(const Framebuffer& a, const Framebuffer& b);

struct Box {
    int left, bottom, right, top; // inclusive; empty when right < left
    bool Empty() const { return right < left || top < bottom; }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The box of every pixel of the picture.
Box Whole(const Framebuffer& pixels);

// The smallest box holding every pixel of the region that is not the given colour.
Box ExtentNotColored(const Framebuffer& pixels, Box region, Rgba color, int tolerance = 0);
// Pixels of the region that are not the given colour.
int CountNotColored(const Framebuffer& pixels, Box region, Rgba color, int tolerance = 0);

} // namespace testing_support
