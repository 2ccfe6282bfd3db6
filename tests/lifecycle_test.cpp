// Creation and destruction of the shader: its callbacks.

#include <gtest/gtest.h>

#include "hud_host.h"
#include "pixels.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

TEST(Lifecycle, CreationRegistersBothCallbacksOnceAndDestructionRemovesThem) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    FBShader* other = CreateHud(*host);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(hud), 1);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(hud), 1);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(other), 1);

    host->DestroyShader(hud);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(hud), 0);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(hud), 0);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(other), 1) << "each shader is its own receiver";

    // The remaining shader still hears the host: its frame rate is measured (the first window
    // closes on its 26th frame), and a source list change binds it.
    HideEverything(*other);
    Set(*other, "Show FPS", "true");
    Set(*other, "FPS Offset", "0");
    const Framebuffer unmeasured = host->DrawPass();
    ASSERT_GT(CountNotColored(unmeasured, {0, 0, 63, 63}, Background()), 0);
    for (int frame = 1; frame < 26; ++frame) {
        host->DrawPass();
    }
    EXPECT_FALSE(SamePicture(host->DrawPass(), unmeasured));
    FBDevice* device = new FBDevice("Reader");
    fbhost::Scene().Devices.Add(device);
    device->PropertyCreate("TCHour", kFBPT_int, "", false, true);
    device->PropertyCreate("TCMinute", kFBPT_int, "", false, true);
    device->PropertyCreate("TCSecond", kFBPT_int, "", false, true);
    device->PropertyCreate("TCFrame", kFBPT_int, "", false, true);
    Set(*other, "Camera Timecode Source", "Reader");
    EXPECT_EQ(Property(*other, "Camera Hour").GetSrcCount(), 1);
}

} // namespace
