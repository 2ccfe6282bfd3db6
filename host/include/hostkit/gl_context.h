#pragma once
// An offscreen OpenGL context (EGL on Mesa's surfaceless platform, compatibility profile)
// drawing into a framebuffer object of the viewport's size. Every context made here shares no
// objects with any other, as two viewers of a host need not.

#include <string>

#include "hostkit/viewer_context.h"

namespace hostkit {

// What a viewer's framebuffer is made of besides 8-bit colour without alpha and depth with
// stencil: a viewer may be multisampled, or keep its colour sRGB-encoded.
struct FramebufferFormat {
    int samples = 0;   // samples a pixel; 0 for none
    bool srgb = false; // colour stored sRGB-encoded (GL_SRGB8)
};

class GlContext : public ViewerContext {
public:
    GlContext() = default;
    ~GlContext() override;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context and its framebuffer and leaves it current; false with a reason.
    bool Create(int width, int height, std::string* error,
                FramebufferFormat format = FramebufferFormat());
    void MakeCurrent() override;
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    // A multisampled framebuffer is resolved into a plain one first, as a viewer's window shows
    // it; whatever the host's state, which is left as it was.
    Framebuffer ReadPixels() override;
    std::vector<float> ReadDepth() override;

private:
    // The framebuffer of the viewport's size, colour and depth, bound.
    bool CreateFramebuffers(std::string* error);
    void DestroyFramebuffers();
    // A multisampled viewer's buffers copied into the resolve framebuffer, which is bound for
    // reading until EndResolve; nothing for a viewer that is not multisampled.
    void Resolve(unsigned int buffers);
    void EndResolve();

    void* mDisplay = nullptr;
    void* mContext = nullptr;
    FramebufferFormat mFormat;
    unsigned int mFramebuffer = 0;
    unsigned int mColorBuffer = 0;
    unsigned int mDepthBuffer = 0;
    // Single-sampled copies of a multisampled framebuffer's buffers, for reading.
    unsigned int mResolveFramebuffer = 0;
    unsigned int mResolveColor = 0;
    unsigned int mResolveDepth = 0;
    // What the copy switched off of the host's state, to be set again.
    bool mScissorWas = false, mDiscardWas = false, mSrgbWas = false;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace hostkit
