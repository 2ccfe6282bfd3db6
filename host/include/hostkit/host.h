#pragma once
// Our stand-in host application: a scene with one camera and a model carrying the HUD shaders,
// the transport and clock, an offscreen viewer, and the loaded plug-in library.

#include <string>
#include <vector>

#include <fbhost/fbhost.h>

#include "hostkit/framebuffer.h"
#include "hostkit/gl_context.h"
#include "hostkit/plugin_library.h"
#include "hostkit/viewer_context.h"

namespace hostkit {

extern const char* const kShaderGroup;       // "renderer/usershader/ogl"
extern const char* const kStorableGroup;     // "FbxStorable/Shader"
extern const char* const kShaderLayoutGroup; // "renderer/usershader/ui"
extern const char* const kShaderEntry;       // "Zorvane HUD Shader"

// The plug-in library this build makes.
std::string DefaultPluginPath();

struct HostOptions {
    // The viewer's context, which outlives the host; null for an offscreen one of width x height.
    ViewerContext* context = nullptr;
    int width = 1920;
    int height = 1080;
    FramebufferFormat framebuffer; // of the offscreen viewer
    bool drawScene = true;         // the host's own small scene under the HUD
    int framePeriodMs = 40;        // the clock's step from one drawing pass to the next
    bool realTimeClock = false;    // the clock follows real time instead (a window's viewer)
};

class Host {
public:
    explicit Host(HostOptions options = HostOptions());
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Makes the viewer's GL context (or makes the given one current), loads the plug-in and builds
    // the scene: the camera, the renderer's current camera, and the model that carries shaders.
    // False with a reason.
    bool Start(const std::string& pluginPath, std::string* error);

    // The viewer the host draws into now.
    ViewerContext& Context() { return *mContext; }
    // Draws, makes and destroys shaders in another viewer pane from now on: a second viewer
    // of the host, whose context may share no objects with the first; null goes back to the
    // host's own viewer. The pane outlives its use here.
    void UseViewer(ViewerContext* pane);
    PluginLibrary& Plugin() { return mPlugin; }
    ORSDK2015::FBCamera* Camera() const { return mCamera; }
    ORSDK2015::FBModel* HudModel() const { return mHudModel; }

    // A shader made by the creator registered under group and entry, with the viewer's context
    // current, added to the scene and to the HUD model; null when the creator failed.
    ORSDK2015::FBShader* CreateShader(const std::string& group = kShaderGroup,
                                      const std::string& entry = kShaderEntry);
    // Takes the shader out of the scene and destroys it (FBDelete), the context current.
    void DestroyShader(ORSDK2015::FBShader* shader);
    // A shader named name made by that creator with the viewer's context current, not yet in the
    // scene; null when the creator failed or made something else.
    ORSDK2015::FBShader* CreateDetachedShader(const std::string& group, const std::string& entry,
                                              const std::string& name);
    // The scene's first shader registered under entry; null when there is none.
    ORSDK2015::FBShader* FindShader(const std::string& entry = kShaderEntry) const;

    // The objects a scene file holds, as loading replaces them.
    struct SceneObjects {
        std::vector<ORSDK2015::FBCamera*> cameras;
        std::vector<ORSDK2015::FBDevice*> devices;
        std::vector<ORSDK2015::FBModel*> models;   // models but cameras and the HUD model
        std::vector<ORSDK2015::FBShader*> shaders; // made by CreateDetachedShader
        ORSDK2015::FBCamera* current = nullptr;    // one of cameras, or none
    };
    // Destroys the scene's shaders, devices, models and cameras (all but the HUD model) and puts
    // these in their places: cameras ahead of the HUD model, the other models after it, shaders
    // also on the HUD model. Camera() becomes the current camera, or the first camera when there
    // is no current one.
    void ReplaceSceneObjects(const SceneObjects& objects);
    // The layout registered for the shader's entry name, made for that shader; null when there
    // is none or its creator failed. The host destroys it when it goes, unless it was destroyed
    // before (a view that takes the shader's page down).
    ORSDK2015::FBComponent* CreateLayout(ORSDK2015::FBShader* shader);
    void DestroyLayout(ORSDK2015::FBComponent* layout);

    void SetFrame(int frame);
    void SetRange(int startFrame, int endFrame);
    void SetRecording(bool recording);
    void SetPlaying(bool playing);

    // One drawing pass is BeginFrame, DrawShaders, EndFrame:
    // clears the viewport, raises the pipeline's timings before rendering, draws the host's
    // scene and leaves the host's GL state as shaders find it;
    void BeginFrame();
    // calls each enabled shader of each model that asks for the post-render pass;
    void DrawShaders();
    // raises the after-render timing and moves the clock on by one frame period.
    void EndFrame();
    // A whole pass, and the pixels it drew.
    Framebuffer DrawPass();
    // Lets time pass without drawing, as while the viewer is not redrawn.
    void Wait(int milliseconds) { mClockMs += milliseconds; }

private:
    void DrawOwnScene();
    void CallShaders(ORSDK2015::FBRenderingPass pass);

    HostOptions mOptions;
    GlContext mOffscreen;
    ViewerContext* mOwnContext;
    ViewerContext* mContext;
    PluginLibrary mPlugin;
    ORSDK2015::FBCamera* mCamera = nullptr;
    ORSDK2015::FBModel* mHudModel = nullptr;
    std::vector<ORSDK2015::FBComponent*> mLayouts;
    unsigned int mHostTexture = 0;
    int mShadersMade = 0;
    long long mClockMs = 3600000; // an hour since the host started
    long long mRealClockStartMs = 0;
};

} // namespace hostkit
