#pragma once
// An offscreen OpenGL context (EGL on Mesa's surfaceless platform, compatibility profile)
// drawing into a framebuffer object of the viewport's size.

#include <string>

#include "hostkit/framebuffer.h"

namespace hostkit {

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context and its framebuffer and leaves it current; false with a reason.
    bool Create(int width, int height, std::string* error);
    void MakeCurrent();
    Framebuffer ReadPixels();

private:
    // The framebuffer of the viewport's size, colour and depth, bound.
    void CreateFramebuffer(int width, int height);
    void DestroyFramebuffer();

    void* mDisplay = nullptr;
    void* mContext = nullptr;
    unsigned int mFramebuffer = 0;
    unsigned int mColorBuffer = 0;
    unsigned int mDepthBuffer = 0;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace hostkit
