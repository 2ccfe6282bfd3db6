/*
 * Constructing the object does the preparation: it warms both drawers, captures one HUD pass,
 * builds the floor from it, and keeps the three call counts and two picture differences. Draw and
 * Measured then run a chosen contender, and for the floor they rely on the one the constructor
 * made.
 */
#include "contenders.h"

#include <GL/gl.h>

using namespace ORSDK2015;

namespace {

gl_calls::Counts Less(const gl_calls::Counts& after, const gl_calls::Counts& before) {
    return {after.calls - before.calls, after.draws - before.draws};
}

} // namespace

const char* ContenderName(Contender contender) {
    switch (contender) {
    case Contender::kOurs:
        return "ours";
    case Contender::kPeer:
        return "peer";
    case Contender::kFloor:
        return "floor";
    }
    return "";
}

Contenders::Contenders(HudRig& rig, FBShader& hud, int warmUp)
    : mRig(rig), mHud(hud), mPeer(hud, rig.Width(), rig.Height()) {
    // The floor takes no part here: mFloor is still null, and Draw would go through it.
    for (int pass = 0; pass < warmUp; ++pass) {
        Measured(Contender::kOurs);
        Measured(Contender::kPeer);
    }
    hostkit::ViewerContext& viewer = rig.Host().Context();
    rig.Clear();
    gl_calls::Counts before = gl_calls::Now();
    gl_calls::StartCapture();
    rig.Pass(hud);
    const gl_calls::Capture capture = gl_calls::StopCapture();
    mCalls[0] = Less(gl_calls::Now(), before);
    // Read after the counts are taken, so reading the picture adds nothing to mCalls.
    const hostkit::Framebuffer ours = viewer.ReadPixels();
    mFloor.reset(new HudFloor(capture, rig.Width(), rig.Height()));

    rig.Clear();
    before = gl_calls::Now();
    mPeer.Draw();
    mCalls[1] = Less(gl_calls::Now(), before);
    mPeerOff = Compare(viewer.ReadPixels(), ours);

    rig.Clear();
    before = gl_calls::Now();
    mFloor->Draw();
    mCalls[2] = Less(gl_calls::Now(), before);
    mFloorOff = Compare(viewer.ReadPixels(), ours);
}

void Contenders::Draw(Contender contender) {
    switch (contender) {
    case Contender::kOurs:
        mRig.Pass(mHud);
        return;
    case Contender::kPeer:
        mPeer.Draw();
        return;
    case Contender::kFloor:
        mFloor->Draw();
        return;
    }
}

Moment Contenders::Measured(Contender contender) {
    Moment start = Now();
    mRig.Clear();
    // Waits for GL to finish, so the wall time covers the work and not just handing it over. A
    // bare 40 µs and a whole 100 leave 60.
    glFinish();
    const Moment bare = Since(start);
    start = Now();
    mRig.Clear();
    Draw(contender);
    glFinish();
    const Moment whole = Since(start);
    return {whole.cpuUs - bare.cpuUs, whole.wallUs - bare.wallUs};
}

const gl_calls::Counts& Contenders::Calls(Contender contender) const {
    // The enumerators' values 0, 1 and 2 match the slots the constructor fills.
    return mCalls[static_cast<int>(contender)];
}
