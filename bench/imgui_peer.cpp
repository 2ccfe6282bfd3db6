#include "imgui_peer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <GL/gl.h>
#include <QImage>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include "gl_memory.h"

namespace {

std::vector<unsigned char> ReadFile(const std::string& name) {
    std::ifstream file(std::string(ZRHUD_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// ImGui sizes a font by its line height; FTGL by its em. The pixel height that gives glyphs of
// the HUD's em.
float LineHeightForEm(const std::vector<unsigned char>& face, float em) {
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    float height = em;
    if (FT_Init_FreeType(&library) == 0) {
        if (FT_New_Memory_Face(library, face.data(), static_cast<FT_Long>(face.size()), 0,
                               &ftFace) == 0) {
            height = em * (ftFace->ascender - ftFace->descender) / ftFace->units_per_EM;
            FT_Done_Face(ftFace);
        }
        FT_Done_FreeType(library);
    }
    return height;
}

ImU32 Color(double r, double g, double b, double a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(static_cast<float>(r), static_cast<float>(g),
                                                 static_cast<float>(b), static_cast<float>(a)));
}

ImU32 Color(const FBColorAndAlpha& c) {
    return Color(c[0], c[1], c[2], c[3]);
}

const char* TextOf(FBPropertyString& property) {
    const char* text = nullptr;
    property.GetData(&text, sizeof(text));
    return text ? text : "";
}

} // namespace

ImGuiPeer::ImGuiPeer(ZRHUDShader& hud, int width, int height)
    : mHud(hud), mWidth(width), mHeight(height), mValueFace(ReadFile("OratorStd.otf")),
      mLabelFace(ReadFile("Arial.ttf")) {
    const std::set<unsigned int> before = gl_memory::TextureNames();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    ImFontConfig value = config;
    value.GlyphExtraSpacing.x = -5.0f; // the values' tighter spacing
    mValueFont = io.Fonts->AddFontFromMemoryTTF(mValueFace.data(), int(mValueFace.size()),
                                                LineHeightForEm(mValueFace, 48), &value);
    mLabelFont = io.Fonts->AddFontFromMemoryTTF(mLabelFace.data(), int(mLabelFace.size()),
                                                LineHeightForEm(mLabelFace, 16), &config);
    mMessageFont = io.Fonts->AddFontFromMemoryTTF(mLabelFace.data(), int(mLabelFace.size()),
                                                  LineHeightForEm(mLabelFace, 256), &config);
    ImGui_ImplOpenGL2_Init();
    ImGui_ImplOpenGL2_CreateDeviceObjects();

    const QImage image = QImage(QString(ZRHUD_RESOURCE_DIR) + "/reticle-15-circle.png")
                             .convertToFormat(QImage::Format_RGBA8888);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &mReticle);
    glBindTexture(GL_TEXTURE_2D, mReticle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.constBits());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    for (unsigned int name : gl_memory::TextureNames()) {
        if (!before.count(name)) {
            mTextures.insert(name);
        }
    }
}

ImGuiPeer::~ImGuiPeer() {
    glDeleteTextures(1, &mReticle);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiPeer::Draw() {
    ImGui_ImplOpenGL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 25.0f;
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);

    FBPlayerControl player(nullptr);
    if (player.IsRecording && player.IsPlaying) {
        const ImU32 bloop = Color(1, 0, 0, 0.25);
        draw->AddQuadFilled(ImVec2(0, 75), ImVec2(w - 75, h), ImVec2(w, h - 40), ImVec2(40, 0),
                            bloop);
        draw->AddQuadFilled(ImVec2(0, h - 75), ImVec2(75, h), ImVec2(w, 75), ImVec2(w - 75, 0),
                            bloop);
    }
    const float bar = static_cast<int>((h - static_cast<float>(w / mHud.Aspect)) * 0.5f);
    const ImU32 mask = Color(mHud.MaskColor);
    draw->AddRectFilled(ImVec2(0, 0), ImVec2(w, bar), mask);
    draw->AddRectFilled(ImVec2(0, h - bar), ImVec2(w, h), mask);

    AddTimeline();
    if (mHud.ShowReticle) {
        const float size = static_cast<float>(static_cast<int>(mHud.ReticleSize));
        const ImVec2 corner((w - size) / 2, (h - size) / 2);
        draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(mReticle)), corner,
                       ImVec2(corner.x + size, corner.y + size), ImVec2(0, 0), ImVec2(1, 1),
                       Color(mHud.ReticleColor));
    }
    AddItems();
    if (mHud.Saving) {
        draw->AddRectFilled(ImVec2(0, 0), ImVec2(w, h), Color(0, 0, 0, 0.85));
        const char* message = TextOf(mHud.SaveMessage);
        const ImVec2 size = mMessageFont->CalcTextSizeA(mMessageFont->FontSize, w * 4, 0, message);
        draw->AddText(mMessageFont, mMessageFont->FontSize,
                      ImVec2((mWidth / 2) - size.x / 2, (mHeight / 2) - size.y / 2),
                      Color(1, 1, 1, 1), message);
    }
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiPeer::AddTimeline() {
    if (!mHud.ShowTimeline) {
        return;
    }
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float w = static_cast<float>(mWidth);
    const float v = static_cast<float>(mHeight - static_cast<int>(mHud.TimelineOffset));
    const ImU32 font = Color(mHud.FontColor);
    draw->AddRect(ImVec2(10, v - 20), ImVec2(w - 10, v), font);
    FBPlayerControl player(nullptr);
    const int start = static_cast<int>(FBTime(player.LoopStart).GetFrame(kFBTimeModeDefault));
    const int end = static_cast<int>(FBTime(player.LoopStop).GetFrame(kFBTimeModeDefault));
    if (end == start) {
        return;
    }
    const float length = w - 20;
    auto x = [&](int frame) { return float(frame - start) / float(end - start) * length + 10; };
    const FBColorAndAlpha mask = mHud.MaskColor;
    draw->AddRectFilled(ImVec2(x(mHud.InFrame), v - 19), ImVec2(x(mHud.OutFrame), v - 1),
                        Color(mask[0] - 0.55, mask[1] + 0.55, mask[2] - 0.55, 0.25));
    for (ZRHUDShader::MarkerSlot& slot : mHud.mMarkers) {
        const int frame = slot.Frame;
        if (!slot.Shown || frame < start || frame > end) {
            continue;
        }
        const float at = x(frame);
        draw->AddTriangleFilled(ImVec2(at, v - 11), ImVec2(at - 10, v - 1), ImVec2(at + 10, v - 1),
                                font);
        const char* name = TextOf(slot.Name);
        const ImVec2 size = mLabelFont->CalcTextSizeA(mLabelFont->FontSize, w, 0, name);
        draw->AddText(mLabelFont, mLabelFont->FontSize, ImVec2(at - size.x / 2, v + 5), font, name);
    }
    const float cursor =
        x(static_cast<int>(FBTime(mHud.mSystem.LocalTime).GetFrame(kFBTimeModeDefault)));
    draw->AddRectFilled(ImVec2(cursor - 2, v - 19), ImVec2(cursor + 2, v - 1),
                        Color(mask[0] + 0.55, mask[1] - 0.55, mask[2] - 0.55, 1));
}

void ImGuiPeer::AddItems() {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImU32 font = Color(mHud.FontColor);
    const bool labels = mHud.ShowLabels;
    // Baselines as the HUD places them, y up from the bottom.
    auto item = [&](const char* value, int x, int y, const char* label, ImU32 color) {
        const float top = static_cast<float>(mHeight - y) - mValueFont->Ascent;
        draw->AddText(mValueFont, mValueFont->FontSize, ImVec2(float(x), top), color, value);
        if (labels && label) {
            const float labelTop = static_cast<float>(mHeight - (y - 16)) - mLabelFont->Ascent;
            draw->AddText(mLabelFont, mLabelFont->FontSize, ImVec2(float(x + 5), labelTop), color,
                          label);
        }
    };
    const FBTime now = mHud.mSystem.LocalTime;
    int hours = 0, minutes = 0, seconds = 0, frames = 0, field = 0, ms = 0;
    now.GetTime(hours, minutes, seconds, frames, field, ms, kFBTimeModeDefault);
    char value[256];
    const int bottom = 24;
    const int top = mHeight - 48;
    ZRHUDShader& hud = mHud;
    if (hud.ShowSceneFrame) {
        std::snprintf(value, sizeof(value), "%05lld", now.GetFrame(kFBTimeModeDefault));
        item(value, hud.FrameOffset, bottom, "FRAME", font);
    }
    if (hud.ShowSceneTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
        item(value, hud.SceneTCOffset, bottom, "SCENE", font);
    }
    if (hud.ShowCharacterTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", int(hud.CharacterHour),
                      int(hud.CharacterMinute), int(hud.CharacterSecond), int(hud.CharacterFrame));
        item(value, hud.CharacterTCOffset, bottom, "CHARACTER", font);
    }
    if (hud.ShowCameraTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", int(hud.CameraHour),
                      int(hud.CameraMinute), int(hud.CameraSecond), int(hud.CameraFrame));
        item(value, hud.CameraTCOffset, bottom, "CAMERA", font);
    }
    if (hud.ShowFocalLength) {
        std::snprintf(value, sizeof(value), "%0.01f", hud.mFocalLength);
        item(value, hud.FocalLengthOffset, top, "FOCAL LENGTH", font);
    }
    if (hud.ShowCameraName) {
        std::snprintf(value, sizeof(value), "%s", static_cast<const char*>(hud.mCameraName));
        item(value, hud.CameraNameOffset, top, "CAMERA", font);
    }
    if (hud.ShowInteroccular) {
        std::snprintf(value, sizeof(value), "%0.01f", double(hud.Interoccular));
        item(value, hud.InteroccularOffset, top, "IO", font);
    }
    if (hud.ShowConvergence) {
        std::snprintf(value, sizeof(value), "%0.01f", double(hud.Convergence));
        item(value, hud.ConvergenceOffset, top, "CONVERGENCE", font);
    }
    if (hud.ShowFQN) {
        item(TextOf(hud.FQN), hud.FQNOffset, top, "FQN", font);
    }
    if (hud.ShowSlate) {
        item(TextOf(hud.Slate), hud.SlateOffset, top, "SLATE", font);
    }
    if (hud.ShowFPS) {
        const double period = hud.mAverageFrameMs;
        std::snprintf(value, sizeof(value), "%0.01f", period > 0 ? 1000.0 / period : 0.0);
        item(value, hud.FPSOffset, top, "FRAMERATE", font);
    }
    if (hud.ShowValue1) {
        std::snprintf(value, sizeof(value), "%0.1f", double(hud.Value1));
        item(value, hud.Value1OffsetX, hud.Value1OffsetY, TextOf(hud.Value1Label), font);
    }
    if (hud.ShowValue2) {
        std::snprintf(value, sizeof(value), "%0.1f", double(hud.Value2));
        item(value, hud.Value2OffsetX, hud.Value2OffsetY, TextOf(hud.Value2Label), font);
    }
    FBPlayerControl player(nullptr);
    const double alpha = FBColorAndAlpha(hud.FontColor)[3];
    if (player.IsRecording) {
        item(" REC ", hud.StatusOffset, bottom, nullptr, Color(1, 0, 0, alpha));
    } else if (hud.Standby) {
        item("STDBY", hud.StatusOffset, bottom, nullptr, Color(1, 1, 0, alpha));
    } else {
        item("READY", hud.StatusOffset, bottom, nullptr, Color(0, 1, 0, alpha));
    }
}
