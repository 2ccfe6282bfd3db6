#pragma once
// A host of one viewport size with the plug-in loaded (one at a time in a process), the three
// views the benchmarks draw, and one measured HUD pass: (clear + pass + glFinish) less
// (clear + glFinish).

#include <memory>
#include <string>

#include <hostkit/host.h>

#include "clocks.h"

enum class View {
    kDefault,    // the shader as created
    kEverything, // every item, four markers, the reticle, a recording with its bloop light
    kVeiled,     // everything under the save veil and message
    kPlaying,    // the shader as created, the transport playing: a new frame every pass
};
const char* ViewName(View view);
const View kViews[] = {View::kDefault, View::kEverything, View::kVeiled, View::kPlaying};

// The viewport sizes the steady figures are taken at.
struct Size {
    int width, height;
};
const Size kSizes[] = {{640, 360}, {1920, 1080}, {3840, 2160}};
// "640x360"
std::string SizeName(int width, int height);

class HudRig {
public:
    HudRig(int width, int height);
    ~HudRig();
    bool Ok() const { return mHost != nullptr; }

    // A HUD made by the host's creator (its creation hook runs here), then set to the view
    // through its properties.
    ORSDK2015::FBShader* CreateHud();
    void Show(ORSDK2015::FBShader& hud, View view);
    void Destroy(ORSDK2015::FBShader* hud);

    // Moves the transport on by one frame, from 0 to 299 and round again.
    void NextFrame();
    // The host's clear of the viewport.
    void Clear();
    // The HUD's drawing call, as the host makes it.
    void Pass(ORSDK2015::FBShader& hud);
    // clear + glFinish, then clear + pass + glFinish: the second less the first.
    Moment MeasuredPass(ORSDK2015::FBShader& hud);

    hostkit::Host& Host() { return *mHost; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    std::unique_ptr<hostkit::Host> mHost;
    int mWidth;
    int mHeight;
    int mFrame = 0;
};
