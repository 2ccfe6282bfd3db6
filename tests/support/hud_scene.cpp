/*
 * Starts the host and the HUD that pixel tests share, and counts the pixels drawn over the
 * background.
 */
#include "hud_scene.h"

namespace testing_support {

void HudScene::OpenViewport(int width, int height) {
    // Assigning alone would start the new host while the old one still lived.
    host.reset();
    host = StartHost(width, height);
    w = width;
    h = height;
}

void HudScene::MakeHud() {
    hud = CreateHud(*host);
    HideEverything(*hud);
}

int CountDrawn(const Framebuffer& pixels) {
    return CountNotColored(pixels, Whole(pixels), Background());
}

} // namespace testing_support
