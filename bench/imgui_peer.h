#pragma once
// The peer: the HUD's content drawn through Dear ImGui's draw list and its fixed-function
// OpenGL backend, the renderer most tool overlays use, with anti-aliasing off. Each frame it
// reads the same properties the HUD's pass reads, found once by display name, and one view of
// the transport, and draws the same shapes, glyphs and reticle in the same order, so that its
// picture is the HUD's pixel for pixel (the benchmark checks that). It draws into the current
// GL context.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fbsdk/fbsdk.h>

class PeerFont;
struct ImDrawList;
struct PeerProperties;

class ImGuiPeer {
public:
    // Builds ImGui's atlas with the HUD's faces at the HUD's sizes, and the reticle texture;
    // the GL context is current.
    ImGuiPeer(ORSDK2015::FBShader& hud, int width, int height);
    ~ImGuiPeer();
    ImGuiPeer(const ImGuiPeer&) = delete;
    ImGuiPeer& operator=(const ImGuiPeer&) = delete;

    // One frame: the HUD's content as its properties, the camera and the transport say now.
    void Draw();

    // The textures the peer made.
    const std::set<unsigned int>& Textures() const { return mTextures; }

private:
    bool StepBloop(ORSDK2015::FBPlayerControl& player);
    bool ReticleShown();
    void AddTimeline(ImDrawList& draw, ORSDK2015::FBPlayerControl& player);
    void AddItems(ImDrawList& draw, ORSDK2015::FBPlayerControl& player);
    void AddItem(ImDrawList& draw, const char* value, int x, int y, const char* label,
                 unsigned int colour, bool labels);
    void AddSaveMessage(ImDrawList& draw);

    std::unique_ptr<PeerProperties> mProperties;
    ORSDK2015::FBSystem mSystem;
    int mWidth;
    int mHeight;
    std::vector<unsigned char> mValueFace;
    std::vector<unsigned char> mLabelFace;
    std::unique_ptr<PeerFont> mValueFont;
    std::unique_ptr<PeerFont> mLabelFont;
    std::unique_ptr<PeerFont> mMessageFont;
    unsigned int mReticle = 0;
    std::set<unsigned int> mTextures;
    // The current camera's, kept while there is none.
    float mFocalLength = 0;
    std::string mCameraName;
    // The bloop light's passes in this recording, as the HUD counts them.
    int mBloopFrames = 0;
    bool mBloopDone = false;
};
