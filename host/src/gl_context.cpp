#include "hostkit/gl_context.h"

#include <cstdlib>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace hostkit {

GlContext::~GlContext() {
    if (mContext) {
        MakeCurrent();
        DestroyFramebuffers();
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(mDisplay, mContext);
    }
    // The display is not terminated: Mesa gives every context of the process the same one, so
    // terminating it would end another host's context too, and would unload the GL driver
    // with the memory its globals still hold. A viewer keeps its display for its lifetime.
}

bool GlContext::Create(int width, int height, std::string* error, FramebufferFormat format) {
    // Mesa's software rasteriser: the same pixels on every machine with this Mesa.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);

    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        *error = "cannot open Mesa's surfaceless EGL display";
        return false;
    }
    mDisplay = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        *error = "EGL cannot bind desktop OpenGL";
        return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // Shares nothing: textures, programs and buffers made in another context are not seen here.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        *error = "cannot create an OpenGL compatibility context";
        return false;
    }
    mContext = context;
    mWidth = width;
    mHeight = height;
    mFormat = format;
    MakeCurrent();
    return CreateFramebuffers(error);
}

void GlContext::MakeCurrent() {
    eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext);
    if (mFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    }
}

namespace {

// A framebuffer of one colour and one depth-stencil renderbuffer, bound; its status.
GLenum MakeFramebuffer(int width, int height, int samples, GLenum colorFormat, GLuint* framebuffer,
                       GLuint* color, GLuint* depth) {
    glGenFramebuffers(1, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    glGenRenderbuffers(1, color);
    glBindRenderbuffer(GL_RENDERBUFFER, *color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, *color);
    glGenRenderbuffers(1, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

} // namespace

bool GlContext::CreateFramebuffers(std::string* error) {
    // Colour without alpha, as a viewer's window has: what is drawn translucently over the
    // picture is seen mixed into it, and the picture itself stays opaque.
    const GLenum colorFormat = mFormat.srgb ? GL_SRGB8 : GL_RGB8;
    if (mFormat.samples > 0 &&
        MakeFramebuffer(mWidth, mHeight, 0, colorFormat, &mResolveFramebuffer, &mResolveColor,
                        &mResolveDepth) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the offscreen resolve framebuffer is incomplete";
        return false;
    }
    if (MakeFramebuffer(mWidth, mHeight, mFormat.samples, colorFormat, &mFramebuffer, &mColorBuffer,
                        &mDepthBuffer) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void GlContext::DestroyFramebuffers() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLuint* framebuffer : {&mFramebuffer, &mResolveFramebuffer}) {
        if (*framebuffer) {
            glDeleteFramebuffers(1, framebuffer);
            *framebuffer = 0;
        }
    }
    for (GLuint* renderbuffer : {&mColorBuffer, &mDepthBuffer, &mResolveColor, &mResolveDepth}) {
        if (*renderbuffer) {
            glDeleteRenderbuffers(1, renderbuffer);
            *renderbuffer = 0;
        }
    }
}

// The copy is a fragment operation of its own kind: a scissor box, rasterizer discard or sRGB
// conversion the host left on would change what it copies, so they are off for it.
void GlContext::Resolve(unsigned int buffers) {
    if (mFormat.samples == 0) {
        return;
    }
    mScissorWas = glIsEnabled(GL_SCISSOR_TEST);
    mDiscardWas = glIsEnabled(GL_RASTERIZER_DISCARD);
    mSrgbWas = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_RASTERIZER_DISCARD);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFramebuffer);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, buffers, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mResolveFramebuffer);
}

void GlContext::EndResolve() {
    if (mFormat.samples == 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    const struct {
        GLenum capability;
        bool on;
    } kept[] = {{GL_SCISSOR_TEST, mScissorWas},
                {GL_RASTERIZER_DISCARD, mDiscardWas},
                {GL_FRAMEBUFFER_SRGB, mSrgbWas}};
    for (const auto& capability : kept) {
        if (capability.on) {
            glEnable(capability.capability);
        }
    }
}

Framebuffer GlContext::ReadPixels() {
    MakeCurrent();
    Resolve(GL_COLOR_BUFFER_BIT);
    Framebuffer pixels = ReadBoundPixels();
    EndResolve();
    return pixels;
}

std::vector<float> GlContext::ReadDepth() {
    MakeCurrent();
    Resolve(GL_DEPTH_BUFFER_BIT);
    std::vector<float> depth = ReadBoundDepth();
    EndResolve();
    return depth;
}

} // namespace hostkit
