// The library: its FBLibrary object and the entry points the host looks up by name. Only these
// symbols are exported; everything else of the plug-in stays inside the library, so that
// generic class names cannot clash with another plug-in's in the host process.

#include <fbsdk/fbsdk.h>

#include "zrhudshader_layout.h"
#include "zrhudshader_shader.h"

using namespace ORSDK2015;

#define ZR_EXPORT extern "C" __attribute__((visibility("default")))

ZR_EXPORT void EntryPointorshaderscreen(kFBDllOperation operation) {
    if (operation == kFBDllLoad) {
        FBModuleZRHUDShader();
        FBModuleZRHUDShaderLayout();
    }
}

ZR_EXPORT void KdsoInitorshaderscreen() {
    EntryPointorshaderscreen(kFBDllLoad);
}

ZR_EXPORT void KdsoDoneorshaderscreen() {
    EntryPointorshaderscreen(kFBDllUnLoad);
}

namespace {

// Registers the classes when the library is loaded, before the library object exists; the
// unload call comes after the library object is gone.
struct LoadAndUnload {
    LoadAndUnload() { KdsoInitorshaderscreen(); }
    ~LoadAndUnload() { KdsoDoneorshaderscreen(); }
} loadAndUnload;

} // namespace

static FBLibrary orshaderscreenGlobalFBLibrary;

ZR_EXPORT bool LIBRARY_INIT() {
    return orshaderscreenGlobalFBLibrary.LibInit();
}
