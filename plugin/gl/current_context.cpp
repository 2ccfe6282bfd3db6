#include "gl/current_context.h"

#include <dlfcn.h>

namespace {

typedef void* (*GetCurrentContext)();

// The window system that made the context names it: GLX in the host's own viewers, EGL in
// others (our stand-in host among them). Each is asked only if the process has loaded it, so
// the plug-in brings neither library into a host that does without it. A thread has at most
// one context current, so the one that names a context is right, and the other names none.
struct WindowSystems {
    GetCurrentContext egl = nullptr;
    GetCurrentContext glx = nullptr;

    const void* Ask() const {
        const void* context = egl ? egl() : nullptr;
        return context ? context : (glx ? glx() : nullptr);
    }
    // A library loaded later (a pane of another kind) is found the first time neither of the
    // ones found names a context.
    void FindMissing() {
        if (!egl) {
            egl = reinterpret_cast<GetCurrentContext>(dlsym(RTLD_DEFAULT, "eglGetCurrentContext"));
        }
        if (!glx) {
            glx = reinterpret_cast<GetCurrentContext>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
        }
    }
};

} // namespace

// On the host's drawing thread, as every GL call of the plug-in.
const void* CurrentGlContext() {
    static WindowSystems systems;
    const void* context = systems.Ask();
    if (!context) {
        systems.FindMissing();
        context = systems.Ask();
    }
    return context;
}
