#pragma once
// An offscreen OpenGL context (EGL on Mesa's surfaceless platform, compatibility profile)
// drawing into a framebuffer object of the viewport's size.

#include <string>

#include "hostkit/viewer_context.h"

namespace hostkit {

class GlContext : public ViewerContext {
public:
    GlContext() = default;
    ~GlContext() override;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context and its framebuffer and leaves it current; false with a reason.
    bool Create(int width, int height, std::string* error);
    void MakeCurrent() override;
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }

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
