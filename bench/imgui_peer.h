#pragma once
// The peer: the same HUD content (strings, faces, sizes, positions, quads), read from the same
// shader's properties on every frame, drawn through Dear ImGui's fixed-function OpenGL backend,
// the renderer most tool overlays use. It draws into the current GL context.

#include <set>
#include <vector>

#include "zrhudshader_shader.h"

struct ImFont;

class ImGuiPeer {
public:
    // Builds ImGui's font atlas from the HUD's faces at the HUD's sizes and the reticle
    // texture; the GL context is current.
    ImGuiPeer(ZRHUDShader& hud, int width, int height);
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

    ZRHUDShader& mHud;
    int mWidth;
    int mHeight;
    std::vector<unsigned char> mValueFace;
    std::vector<unsigned char> mLabelFace;
    ImFont* mValueFont = nullptr;
    ImFont* mLabelFont = nullptr;
    ImFont* mMessageFont = nullptr;
    unsigned int mReticle = 0;
    std::set<unsigned int> mTextures;
};
