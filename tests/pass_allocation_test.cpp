// The overlay pass runs on every redraw and takes nothing from the heap: neither the plug-in
// nor the SDK's transient views it builds (the player controls that the bloop light, the
// timeline and the status word read the transport through).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "compose/text_items.h"
#include "allocation_counter.h"
#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

long AllocationsOf(const std::function<void()>& work) {
    const long before = TotalAllocations();
    work();
    return TotalAllocations() - before;
}

TEST(PassAllocations, ASteadyPassAllocatesNothing) {
    auto host = StartHost(640, 360);
    FBShader* hud = CreateHud(*host);
    for (const TextItem& item : kTextItems) {
        Set(*hud, item.show, "true");
    }
    for (const char* name : {"Show Reticle", "Saving", "Show Marker 1"}) {
        Set(*hud, name, "true");
    }
    // Long texts: a copy of any of them would need a block of its own.
    Set(*hud, "Marker 1 Name", "A MARKER NAME LONGER THAN A SHORT STRING");
    Set(*hud, "Value 1 Label", "A LABEL LONGER THAN A SHORT STRING");
    Set(*hud, "Name", "A CAMERA NAME LONGER THAN A SHORT STRING");
    Set(*host->Camera(), "Name", "A CAMERA NAME LONGER THAN A SHORT STRING");
    host->SetRecording(true);
    host->SetPlaying(true);
    Set(*hud, "Bloop Light Duration", std::to_string(INT_MAX));
    host->DrawPass(); // glyphs and the driver's programs are made on first use

    FBRenderOptions options;
    FBShaderModelInfo info;
    host->BeginFrame();
    // The driver may still allocate now and then; the pass's own count is its least.
    long fewest = LONG_MAX;
    for (int pass = 0; pass < 5; ++pass) {
        fewest = std::min(
            fewest, AllocationsOf([&] { hud->ShadeModel(&options, &info, kFBPassPostRender); }));
    }
    host->EndFrame();
    EXPECT_EQ(fewest, 0);
}

// Each view the plug-in makes for a moment, read as the plug-in reads it. The first of a kind
// may leave storage behind for the next; from then on one costs nothing.
TEST(PassAllocations, TransientViewsAllocateNothing) {
    auto host = StartHost(64, 64);
    host->SetRecording(true);
    FBCamera* camera = host->Camera();
    struct Case {
        const char* view;
        std::function<void()> makeAndRead;
    };
    const Case cases[] = {
        {"FBPlayerControl",
         [] {
             FBPlayerControl player(nullptr);
             EXPECT_TRUE(player.IsRecording);
             EXPECT_FALSE(player.IsPlaying);
             EXPECT_NE(player.PropertyList.Find("ZoomWindowStop"), nullptr);
         }},
        {"FBSystem",
         [camera] {
             FBSystem system;
             EXPECT_EQ(static_cast<FBCamera*>(system.Renderer->CurrentCamera), camera);
             EXPECT_NE(system.PropertyList.Find("OnConnectionNotify"), nullptr);
         }},
        {"FBEventEvalGlobalCallback",
         [] {
             FBEventEvalGlobalCallback evaluation(nullptr);
             EXPECT_EQ(evaluation.GetTiming(), fbhost::kFBGlobalEvalCallbackBeforeDAG);
         }},
    };
    for (const Case& c : cases) {
        c.makeAndRead();
        EXPECT_EQ(AllocationsOf(c.makeAndRead), 0) << c.view;
    }
}

} // namespace
