#include "hostkit/host.h"

#include <algorithm>
#include <chrono>

#include <GL/gl.h>

#include "gl_driver.h"

using namespace ORSDK2015;

namespace hostkit {

const char* const kShaderGroup = "renderer/usershader/ogl";
const char* const kStorableGroup = "FbxStorable/Shader";
// CreateLayout searches this group under the shader's own registered name, so a shader and its
// layout have to be registered under the same entry.
const char* const kShaderLayoutGroup = "renderer/usershader/ui";
const char* const kShaderEntry = "Zorvane HUD Shader";

std::string DefaultPluginPath() {
    return ZRHUD_PLUGIN_PATH;
}

namespace {

// The steady clock's zero is arbitrary, so only differences between two readings mean anything.
long long SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Members are initialised in the order the class declares them, so mOwnContext has to be declared
// before mContext, which copies it.
Host::Host(HostOptions options)
    : mOptions(options), mOwnContext(options.context ? options.context : &mOffscreen),
      mContext(mOwnContext) {}

// Layouts, then the scene, then the plug-in: deleting objects the plug-in created may run its
// code, which has to be still loaded.
Host::~Host() {
    while (!mLayouts.empty()) {
        DestroyLayout(mLayouts.back());
    }
    // After a Start that failed to create its context, neither holds, and a context that was not
    // made is left alone.
    if (mPlugin.IsLoaded() || mCamera) {
        mOwnContext->MakeCurrent();
        fbhost::ClearScene();
    }
    if (mHostTexture) {
        mOwnContext->MakeCurrent();
        glDeleteTextures(1, &mHostTexture);
    }
    mPlugin.Unload();
    fbhost::TransportState() = fbhost::Transport();
    fbhost::SetLocalTime(FBTime(0));
}

bool Host::Start(const std::string& pluginPath, std::string* error) {
    if (mContext == &mOffscreen &&
        !mOffscreen.Create(mOptions.width, mOptions.height, error, mOptions.framebuffer)) {
        return false;
    }
    mContext->MakeCurrent();
    KeepGlDriverLoaded();
    mRealClockStartMs = SteadyMilliseconds() - mClockMs;
    // A texture of the host's own stays bound while shaders draw, as the viewer's would.
    const unsigned char checker[16] = {90,  90,  90,  255, 160, 160, 160, 255,
                                       160, 160, 160, 255, 90,  90,  90,  255};
    glGenTextures(1, &mHostTexture);
    glBindTexture(GL_TEXTURE_2D, mHostTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    fbhost::SetSystemTime(FBTime(mClockMs * (fbhost::kTicksPerSecond / 1000)));
    mCamera = new FBCamera("Camera");
    fbhost::SceneModels().Add(mCamera);
    fbhost::SceneCameras().Add(mCamera);
    fbhost::Renderer().CurrentCamera = mCamera;
    mHudModel = new FBModel("HUD");
    fbhost::SceneModels().Add(mHudModel);
    SetRange(0, 300);
    return mPlugin.Load(pluginPath, error);
}

// Null goes back to the host's own context. The pointer is kept, so the pane has to outlive its
// use here.
void Host::UseViewer(ViewerContext* pane) {
    mContext = pane ? pane : mOwnContext;
    mContext->MakeCurrent();
}

FBShader* Host::CreateShader(const std::string& group, const std::string& entry) {
    // A loaded scene may already use the next number.
    std::string name;
    do {
        name = entry + " " + std::to_string(++mShadersMade);
    } while (fbhost::FindSceneObject(name.c_str()));
    FBShader* shader = CreateDetachedShader(group, entry, name);
    if (!shader) {
        return nullptr;
    }
    fbhost::SceneShaders().Add(shader);
    if (mHudModel) {
        fbhost::ShadersOf(*mHudModel).Add(shader);
    }
    return shader;
}

// Returns null when nothing is registered under the group and entry, or when what the creator made
// is no shader. The result is in no list, so it is not drawn until it is attached to a model.
FBShader* Host::CreateDetachedShader(const std::string& group, const std::string& entry,
                                     const std::string& name) {
    const fbhost::Registration* registration = fbhost::FindRegistration(group, entry);
    if (!registration) {
        return nullptr;
    }
    mContext->MakeCurrent();
    HIObject handle = registration->creator(nullptr, name.c_str(), nullptr);
    FBComponent* component = FBGetFBComponent(handle, true);
    // The type check is what makes the static_cast below valid.
    if (!component || !component->Is(FBShader::TypeInfo)) {
        return nullptr;
    }
    return static_cast<FBShader*>(component);
}

FBShader* Host::FindShader(const std::string& entry) const {
    const fbhost::FBPropertyListShader& shaders = fbhost::SceneShaders();
    for (int i = 0; i < shaders.GetCount(); ++i) {
        FBShader* shader = shaders.GetAt(i);
        if (shader->mRegisteredName && entry == shader->mRegisteredName) {
            return shader;
        }
    }
    return nullptr;
}

void Host::ReplaceSceneObjects(const SceneObjects& objects) {
    FBScene& scene = fbhost::Scene();
    fbhost::FBPropertyListModel& models = fbhost::SceneModels();
    fbhost::FBPropertyListCamera& cameras = fbhost::SceneCameras();
    fbhost::FBPropertyListShader& shaders = fbhost::SceneShaders();
    while (shaders.GetCount() > 0) {
        DestroyShader(shaders.GetAt(shaders.GetCount() - 1));
    }
    while (scene.Devices.GetCount() > 0) {
        FBDevice* device = scene.Devices.GetAt(scene.Devices.GetCount() - 1);
        fbhost::RemoveFrom(scene.Devices, device);
        device->FBDelete();
    }
    while (cameras.GetCount() > 0) {
        FBCamera* camera = cameras.GetAt(cameras.GetCount() - 1);
        fbhost::RemoveFrom(cameras, camera);
        fbhost::RemoveFrom(models, camera);
        camera->FBDelete();
    }
    while (models.GetCount() > 0) {
        FBModel* model = models.GetAt(models.GetCount() - 1);
        fbhost::RemoveFrom(models, model);
        if (model != mHudModel) {
            model->FBDelete();
        }
    }
    for (FBCamera* camera : objects.cameras) {
        models.Add(camera);
        cameras.Add(camera);
    }
    if (mHudModel) {
        models.Add(mHudModel);
    }
    for (FBModel* model : objects.models) {
        models.Add(model);
    }
    for (FBDevice* device : objects.devices) {
        scene.Devices.Add(device);
    }
    for (FBShader* shader : objects.shaders) {
        shaders.Add(shader);
        if (mHudModel) {
            fbhost::ShadersOf(*mHudModel).Add(shader);
        }
    }
    mCamera = objects.current;
    if (!mCamera && !objects.cameras.empty()) {
        mCamera = objects.cameras.front();
    }
    fbhost::Renderer().CurrentCamera = objects.current;
}

void Host::DestroyShader(FBShader* shader) {
    if (!shader) {
        return;
    }
    mContext->MakeCurrent();
    fbhost::RemoveFrom(fbhost::SceneShaders(), shader);
    if (mHudModel) {
        fbhost::RemoveFrom(fbhost::ShadersOf(*mHudModel), shader);
    }
    shader->FBDelete();
}

FBComponent* Host::CreateLayout(FBShader* shader) {
    if (!shader || !shader->mRegisteredName) {
        return nullptr;
    }
    const fbhost::Registration* registration =
        fbhost::FindRegistration(kShaderLayoutGroup, shader->mRegisteredName);
    if (!registration) {
        return nullptr;
    }
    FBComponent* layout =
        FBGetFBComponent(registration->creator(nullptr, nullptr, shader->GetHIObject()), true);
    // Remembered so that the destructor can delete layouts that are still open, before the plug-in
    // goes.
    if (layout) {
        mLayouts.push_back(layout);
    }
    return layout;
}

// A pointer not in the list is only compared, not followed, so a layout already destroyed is
// ignored. The erase invalidates the iterator, hence the return straight after.
void Host::DestroyLayout(FBComponent* layout) {
    for (auto it = mLayouts.begin(); it != mLayouts.end(); ++it) {
        if (*it == layout) {
            mLayouts.erase(it);
            layout->FBDelete();
            return;
        }
    }
}

void Host::SetFrame(int frame) {
    fbhost::SetLocalTime(fbhost::TimeOfFrame(frame));
}

void Host::SetRange(int startFrame, int endFrame) {
    fbhost::Transport& transport = fbhost::TransportState();
    transport.loopStart = fbhost::TimeOfFrame(startFrame);
    transport.loopStop = fbhost::TimeOfFrame(endFrame);
    transport.zoomWindowStart = transport.loopStart;
    transport.zoomWindowStop = transport.loopStop;
}

void Host::SetRecording(bool recording) {
    fbhost::TransportState().recording = recording;
}
void Host::SetPlaying(bool playing) {
    fbhost::TransportState().playing = playing;
}

void Host::BeginFrame() {
    mContext->MakeCurrent();
    if (mOptions.realTimeClock) {
        mClockMs = SteadyMilliseconds() - mRealClockStartMs;
    }
    fbhost::SetSystemTime(FBTime(mClockMs * (fbhost::kTicksPerSecond / 1000)));
    const FBGlobalEvalCallbackTiming beforeRendering[] = {
        fbhost::kFBGlobalEvalCallbackBeforeDAG, fbhost::kFBGlobalEvalCallbackAfterDAG,
        fbhost::kFBGlobalEvalCallbackAfterDeform, fbhost::kFBGlobalEvalCallbackSyn,
        fbhost::kFBGlobalEvalCallbackBeforeRender};
    for (FBGlobalEvalCallbackTiming timing : beforeRendering) {
        fbhost::RaiseRenderingPipeline(timing);
    }

    glViewport(0, 0, mContext->Width(), mContext->Height());
    glClearColor(0.23f, 0.25f, 0.28f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CallShaders(fbhost::kFBPassPreRender);
    DrawOwnScene();
    CallShaders(fbhost::kFBPassLighted);
}

void Host::DrawShaders() {
    CallShaders(kFBPassPostRender);
}

void Host::EndFrame() {
    fbhost::RaiseRenderingPipeline(kFBGlobalEvalCallbackAfterRender);
    // With the real-time clock this step has no lasting effect: BeginFrame sets mClockMs anew.
    mClockMs += mOptions.framePeriodMs;
}

Framebuffer Host::DrawPass() {
    BeginFrame();
    DrawShaders();
    EndFrame();
    glFinish();
    return mContext->ReadPixels();
}

void Host::CallShaders(FBRenderingPass pass) {
    FBRenderOptions options;
    const fbhost::FBPropertyListModel& models = fbhost::SceneModels();
    for (int m = 0; m < models.GetCount(); ++m) {
        const fbhost::FBPropertyListShader& shaders = fbhost::ShadersOf(*models.GetAt(m));
        for (int s = 0; s < shaders.GetCount(); ++s) {
            FBShader* shader = shaders.GetAt(s);
            const int passes = shader->RenderingPass;
            if (shader->Enable && (passes & pass) != 0) {
                FBShaderModelInfo info;
                shader->ShadeModel(&options, &info, pass);
            }
        }
    }
}

// A small grid and cube seen through the camera, low in the middle of the picture so that the
// HUD's rows, bars and centre stay clear. The GL state it leaves is the host's state for the
// shaders: perspective projection, depth test with LEQUAL, its texture bound.
void Host::DrawOwnScene() {
    // The lower bound of 1 avoids a division by zero. At 640 by 480 the aspect is 1.333 and the
    // right edge at the near plane 0.364 * 1.333 = 0.485.
    const double aspect = static_cast<double>(mContext->Width()) / std::max(1, mContext->Height());
    const double top = 0.364; // tan(20 degrees): a 40-degree vertical view
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-top * aspect, top * aspect, -top, top, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    // The texture lives in the host's own viewer's context; another pane's shares nothing.
    glBindTexture(GL_TEXTURE_2D, mContext == mOwnContext ? mHostTexture : 0);

    // The state above is set outside this condition, so shaders meet the same state whether or not
    // the scene is drawn.
    if (mOptions.drawScene) {
        glColor4f(0.55f, 0.57f, 0.60f, 1.0f);
        glBegin(GL_LINES);
        // Nine lines each way, x from -1.6 to 1.6 and z from -9 to -13.
        for (int i = 0; i <= 8; ++i) {
            const float x = -1.6f + 0.4f * i;
            glVertex3f(x, -1.2f, -9.0f);
            glVertex3f(x, -1.2f, -13.0f);
            const float z = -9.0f - 0.5f * i;
            glVertex3f(-1.6f, -1.2f, z);
            glVertex3f(1.6f, -1.2f, z);
        }
        glEnd();

        const float s = 0.3f;
        const float cx = 0.0f, cy = -0.9f, cz = -11.5f;
        const float faces[6][4][3] = {
            {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}},
            {{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s}},
            {{-s, s, -s}, {-s, s, s}, {s, s, s}, {s, s, -s}},
            {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}},
            {{s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s}},
            {{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}},
        };
        const float shades[6] = {0.85f, 0.55f, 1.0f, 0.45f, 0.7f, 0.6f};
        glPushMatrix();
        // GL applies the last call to the vertices first: the cube is tilted, then turned, then
        // moved into place.
        glTranslatef(cx, cy, cz);
        glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
        glRotatef(15.0f, 1.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        for (int f = 0; f < 6; ++f) {
            glColor4f(0.25f * shades[f], 0.55f * shades[f], 0.85f * shades[f], 1.0f);
            for (int v = 0; v < 4; ++v) {
                glVertex3fv(faces[f][v]);
            }
        }
        glEnd();
        // Gives the shaders back the identity modelview matrix set above.
        glPopMatrix();
    }
    glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
}

} // namespace hostkit
