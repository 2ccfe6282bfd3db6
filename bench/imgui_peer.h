#pragma once
// The peer: the same HUD content (strings, faces, sizes, positions, quads), read from the same
// shader's properties on every frame, drawn through Dear ImGui's fixed-function OpenGL backend,
// the renderer most tool overlays use. It draws into the current GL context.

#include <set>
#include <string>
#include <vector>

#include <fbsdk/fbsdk.h>

struct ImFont;

class ImGuiPeer {
public:
    // Builds ImGui's font atlas from the HUD's faces at the HUD's sizes and the reticle
    // texture; the GL context is current.
    ImGuiPeer(ORSDK2015::FBShader& hud, int width, int height);
    ~ImGuiPeer();
    ImGuiPeer(const ImGuiPeer&) = delete;
    ImGuiPeer& operator=(const ImGuiPeer&) = delete;

    // One frame: the HUD's content as the shader's properties say now.
    void Draw();

    // The textures the peer made.
    const std::set<unsigned int>& Textures() const { return mTextures; }

private:
    void AddItems();
    void AddTimeline();

    ORSDK2015::FBShader& mHud;
    ORSDK2015::FBSystem mSystem;
    int mWidth;
    int mHeight;
    std::vector<unsigned char> mValueFace;
    std::vector<unsigned char> mLabelFace;
    ImFont* mValueFont = nullptr;
    ImFont* mLabelFont = nullptr;
    ImFont* mMessageFont = nullptr;
    unsigned int mReticle = 0;
    // The current camera's, kept while there is none.
    float mFocalLength = 0;
    std::string mCameraName;
    std::set<unsigned int> mTextures;
};
