#pragma once
// The OpenGL context a host draws its viewer into: the offscreen GlContext, or one that a window
// gives the host. The host makes it current before it touches GL (creating and destroying
// shaders, drawing passes) and draws over its whole viewport.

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

    // The viewport's pixels as drawn so far.
    Framebuffer ReadPixels();
};

} // namespace hostkit
