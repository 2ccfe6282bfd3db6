#pragma once
// The HUD, its peer and its floor drawing one view of one rig: the three the steady figures
// compare. Made ready together: both drawers past their first-use costs, the floor captured
// from one of the HUD's passes, and the peer's and the floor's pictures compared with the
// HUD's of that pass.

#include <memory>

#include "gl_calls.h"
#include "hud_floor.h"
#include "hud_rig.h"
#include "imgui_peer.h"
#include "pictures.h"

enum class Contender { kOurs, kPeer, kFloor };
const char* ContenderName(Contender contender);

class Contenders {
public:
    // The HUD shows view already; warmUp passes of the HUD and of the peer in turns come first.
    Contenders(HudRig& rig, ORSDK2015::FBShader& hud, int warmUp);

    // One drawing of the contender into the cleared viewport (the clear is the caller's).
    void Draw(Contender contender);
    // clear + glFinish, then clear + drawing + glFinish: the second less the first.
    Moment Measured(Contender contender);

    // The floor's problem, when it could not be made ("" when it could).
    const std::string& FloorProblem() const { return mFloor->Problem(); }
    const PictureDifference& PeerOff() const { return mPeerOff; }
    const PictureDifference& FloorOff() const { return mFloorOff; }
    // GL calls of one drawing, counted on the drawing the pictures came from.
    const gl_calls::Counts& Calls(Contender contender) const;

private:
    HudRig& mRig;
    ORSDK2015::FBShader& mHud;
    ImGuiPeer mPeer;
    std::unique_ptr<HudFloor> mFloor;
    PictureDifference mPeerOff, mFloorOff;
    gl_calls::Counts mCalls[3];
};
