// The overlay pass runs on every redraw and allocates nothing of its own: the only blocks it
// takes are those of the host's transport wrappers (FBPlayerControl) it builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "allocation_counter.h"
#include "hud_host.h"

using namespace testing_support;

namespace {

long AllocationsOf(const std::function<void()>& work) {
    const long before = TotalAllocations();
    work();
    return TotalAllocations() - before;
}

TEST(PassAllocations, OnlyTheHostsPlayerControlsAllocate) {
    auto host = StartHost(640, 360);
    ZRHUDShader* hud = CreateHud(*host);
    for (const char* name :
         {"Show Camera Name", "Show Interoccular", "Show Convergence", "Show Slate", "Show FPS",
          "Show Value 1", "Show Value 2", "Show Reticle", "Saving", "Show Marker 1"}) {
        Set(*hud, name, "true");
    }
    // Long texts: a copy of any of them would need a block of its own.
    Set(*hud, "Marker 1 Name", "A MARKER NAME LONGER THAN A SHORT STRING");
    Set(*hud, "Value 1 Label", "A LABEL LONGER THAN A SHORT STRING");
    Set(*hud, "Name", "A CAMERA NAME LONGER THAN A SHORT STRING");
    Set(*host->Camera(), "Name", "A CAMERA NAME LONGER THAN A SHORT STRING");
    host->SetRecording(true);
    host->SetPlaying(true);
    hud->BloopLightDuration = INT_MAX;
    host->DrawPass(); // glyphs and the driver's programs are made on first use

    const long perPlayerControl = AllocationsOf([] { FBPlayerControl player(nullptr); });
    FBRenderOptions options;
    FBShaderModelInfo info(hud, host->HudModel());
    host->BeginFrame();
    // The driver may still allocate now and then; the pass's own count is its least.
    long fewest = LONG_MAX;
    for (int pass = 0; pass < 5; ++pass) {
        fewest = std::min(
            fewest, AllocationsOf([&] { hud->ShadeModel(&options, &info, kFBPassPostRender); }));
    }
    host->EndFrame();
    // The bloop light, the timeline and the status word each read the transport.
    EXPECT_EQ(fewest, 3 * perPlayerControl);
}

} // namespace
