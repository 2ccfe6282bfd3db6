#pragma once
// The scene most pixel tests start from: a host of the test's size with the HUD made and every
// item of it switched off, so that a test sees only what it turns on again.

#include <memory>

#include <gtest/gtest.h>

#include "hud_host.h"
#include "pixels.h"

namespace testing_support {

class HudScene : public ::testing::Test {
protected:
    // One host at a time: the last one goes before the next starts.
    void Start(int width, int height) {
        OpenViewport(width, height);
        MakeHud();
    }
    // The two halves of Start, for a test that sets the host up before the HUD is made.
    void OpenViewport(int width, int height);
    void MakeHud();

    Framebuffer Draw() { return host->DrawPass(); }

    std::unique_ptr<hostkit::Host> host;
    ORSDK2015::FBShader* hud = nullptr;
    int w = 0, h = 0; // the viewport's size
};

// Pixels of the whole picture that are not the host's background: what was drawn over it.
int CountDrawn(const Framebuffer& pixels);

} // namespace testing_support
