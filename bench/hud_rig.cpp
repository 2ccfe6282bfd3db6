#include "hud_rig.h"

#include <climits>
#include <string>

#include <GL/gl.h>

#include "hud_properties.h"

using namespace ORSDK2015;

namespace {

struct Setting {
    const char* name;
    const char* value;
};

const Setting kEverything[] = {
    {"Show Scene Frame", "true"},
    {"Show Scene Timecode", "true"},
    {"Show Character Timecode", "true"},
    {"Show Camera Timecode", "true"},
    {"Show Focal Length", "true"},
    {"Show Camera Name", "true"},
    {"Show Interoccular", "true"},
    {"Show Convergence", "true"},
    {"Show FQN", "true"},
    {"Show Slate", "true"},
    {"Show FPS", "true"},
    {"Show Value 1", "true"},
    {"Show Value 2", "true"},
    {"Show Labels", "true"},
    {"Show Timeline", "true"},
    {"Show Reticle", "true"},
    {"Reticle Size", "256"},
    {"Show Marker 1", "true"},
    {"Marker 1 Name", "ACTION"},
    {"Marker 1 Frame", "30"},
    {"Show Marker 2", "true"},
    {"Marker 2 Name", "JUMP"},
    {"Marker 2 Frame", "90"},
    {"Show Marker 3", "true"},
    {"Marker 3 Name", "LAND"},
    {"Marker 3 Frame", "150"},
    {"Show Marker 4", "true"},
    {"Marker 4 Name", "CUT"},
    {"Marker 4 Frame", "240"},
};

} // namespace

const char* ViewName(View view) {
    switch (view) {
    case View::kDefault:
        return "default";
    case View::kEverything:
        return "everything";
    case View::kVeiled:
        return "veiled";
    case View::kPlaying:
        return "playing";
    }
    return "";
}

std::string SizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

HudRig::HudRig(int width, int height) : mWidth(width), mHeight(height) {
    hostkit::HostOptions options;
    options.width = width;
    options.height = height;
    options.drawScene = false;
    mHost.reset(new hostkit::Host(options));
    std::string error;
    if (!mHost->Start(hostkit::DefaultPluginPath(), &error)) {
        // Dropping the host is what makes Ok() return false.
        mHost.reset();
        return;
    }
    // The range takes in the marker frames of kEverything, 30 to 240; the peer's timeline skips
    // markers outside the loop range.
    mHost->SetRange(0, 300);
    mHost->SetFrame(120);
}

HudRig::~HudRig() = default;

FBShader* HudRig::CreateHud() {
    return mHost->CreateShader();
}

void HudRig::Show(FBShader& hud, View view) {
    const bool everything = view == View::kEverything || view == View::kVeiled;
    // The items switched on here stay on in later calls, so kDefault and kPlaying show the HUD as
    // created only if it has not been through this branch.
    if (everything) {
        for (const Setting& setting : kEverything) {
            hud_properties::Set(hud, setting.name, setting.value);
        }
        // The flash stays on for every pass.
        hud_properties::Set(hud, "Bloop Light Duration", std::to_string(INT_MAX));
    }
    mHost->SetRecording(everything);
    mHost->SetPlaying(everything || view == View::kPlaying);
    hud_properties::Set(hud, "Saving", view == View::kVeiled ? "true" : "false");
}

void HudRig::Destroy(FBShader* hud) {
    mHost->DestroyShader(hud);
}

void HudRig::NextFrame() {
    // The count starts at 0, apart from the frame 120 set at the start: the first call goes to
    // frame 1, and 299 is followed by 0.
    mFrame = (mFrame + 1) % 300;
    mHost->SetFrame(mFrame);
}

void HudRig::Clear() {
    glViewport(0, 0, mWidth, mHeight);
    glClearColor(0.23f, 0.25f, 0.28f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void HudRig::Pass(FBShader& hud) {
    FBRenderOptions options;
    FBShaderModelInfo info;
    hud.ShadeModel(&options, &info, kFBPassPostRender);
}

Moment HudRig::MeasuredPass(FBShader& hud) {
    Moment start = Now();
    Clear();
    // Waiting here puts the bare clear's work inside its own interval and leaves none of it queued
    // for the second one.
    glFinish();
    const Moment bare = Since(start);
    start = Now();
    Clear();
    Pass(hud);
    glFinish();
    const Moment whole = Since(start);
    // If the bare clear takes 200 us and the whole 500, the pass counts as 300. Jitter larger than
    // the pass can make a figure negative.
    return {whole.cpuUs - bare.cpuUs, whole.wallUs - bare.wallUs};
}
