#pragma once
// The OpenGL context a host draws its viewer into: the offscreen GlContext, or one that a window
// gives the host. The host makes it current before it touches GL (creating and destroying
// shaders, drawing passes) and draws over its whole viewport.

#include <vector>

#include "hostkit/framebuffer.h"

namespace hostkit {

class ViewerContext {
public:
    virtual ~ViewerContext() = default;

    // Makes the context current with the viewer's framebuffer bound.
    virtual void MakeCurrent() = 0;
    // The viewport's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The viewport's pixels as drawn so far, and its depth buffer (bottom row first); the
    // context is made current.
    virtual Framebuffer ReadPixels();
    virtual std::vector<float> ReadDepth();

protected:
    // The same from the framebuffer bound for reading, the context current.
    Framebuffer ReadBoundPixels();
    std::vector<float> ReadBoundDepth();
};

} // namespace hostkit
