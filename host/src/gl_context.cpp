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
        DestroyFramebuffer();
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(mDisplay, mContext);
    }
    // The display is not terminated: Mesa gives every context of the process the same one, so
    // terminating it would end another host's context too, and would unload the GL driver
    // with the memory its globals still hold. A viewer keeps its display for its lifetime.
}

bool GlContext::Create(int width, int height, std::string* error) {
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
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        *error = "cannot create an OpenGL compatibility context";
        return false;
    }
    mContext = context;
    MakeCurrent();
    CreateFramebuffer(width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void GlContext::MakeCurrent() {
    eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext);
    if (mFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    }
}

void GlContext::CreateFramebuffer(int width, int height) {
    mWidth = width;
    mHeight = height;
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glGenRenderbuffers(1, &mColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
    // Colour without alpha, as a viewer's window has: what is drawn translucently over the
    // picture is seen mixed into it, and the picture itself stays opaque.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
    glGenRenderbuffers(1, &mDepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              mDepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void GlContext::DestroyFramebuffer() {
    if (mFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteRenderbuffers(1, &mColorBuffer);
        glDeleteRenderbuffers(1, &mDepthBuffer);
        mFramebuffer = mColorBuffer = mDepthBuffer = 0;
    }
}

} // namespace hostkit
