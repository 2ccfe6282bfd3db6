// Creation and destruction of the shader: its callbacks and its initial bloop state.

#include <gtest/gtest.h>

#include "hud_host.h"

using namespace testing_support;

namespace {

TEST(Lifecycle, CreationRegistersBothCallbacksOnceAndDestructionRemovesThem) {
    auto host = StartHost(64, 64);
    ZRHUDShader* hud = CreateHud(*host);
    ZRHUDShader* other = CreateHud(*host);
    // Counts are per receiver, so they read 1 and not 2 although two shaders are alive.
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(hud), 1);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(hud), 1);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(other), 1);

    host->DestroyShader(hud);
    // `hud` no longer points to a living object; from here on it serves only as the receiver to
    // look up and must not be dereferenced.
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(hud), 0);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(hud), 0);
    EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(other), 1) << "each shader is its own receiver";

    // The remaining shader still hears the host: its timing moves on, and a source list change
    // binds it.
    host->DrawPass();
    host->DrawPass();
    EXPECT_GT(other->mLastFrameMs, 0u);
    FBDevice* device = new FBDevice("Reader");
    fbhost::Scene().Devices.Add(device);
    // The properties are added before the source is named, so they are already there when the
    // shader reacts to the choice. Only the hour's link is checked below.
    device->PropertyCreate("TCHour", kFBPT_int, "", false, true);
    device->PropertyCreate("TCMinute", kFBPT_int, "", false, true);
    device->PropertyCreate("TCSecond", kFBPT_int, "", false, true);
    device->PropertyCreate("TCFrame", kFBPT_int, "", false, true);
    Set(*other, "Camera Timecode Source", "Reader");
    EXPECT_EQ(other->CameraHour.GetSrcCount(), 1);
}

TEST(Lifecycle, BloopStartsDoneOnlyForARecordingAlreadyPlaying) {
    // `done` is true only when both flags are: recording while stopped, or playing without
    // recording, leaves the bloop still to come.
    const struct {
        bool recording, playing, done;
    } cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "recording " << c.recording << " playing " << c.playing);
        // A new host for each case keeps the flags of the previous one out.
        auto host = StartHost(64, 64);
        // Both flags are set before `CreateHud`, since the state under test is the one the shader
        // takes on at its creation. Setting them afterwards would test a later change instead.
        host->SetRecording(c.recording);
        host->SetPlaying(c.playing);
        ZRHUDShader* hud = CreateHud(*host);
        EXPECT_EQ(hud->mBloopDone, c.done);
        EXPECT_EQ(hud->mBloopFrameCount, 0);
    }
}

} // namespace
