#include "imgui_peer.h"

#include <cmath>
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
#include "hud_properties.h"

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

using namespace ORSDK2015;
namespace hp = hud_properties;

ImU32 Color(const hp::Rgba& c) {
    return Color(c.r, c.g, c.b, c.a);
}

// The shader's property of that name, in its kind.
bool Bool(FBShader& hud, const char* name) {
    return hp::Bool(hp::Find(hud, name));
}
int Int(FBShader& hud, const char* name) {
    return hp::Int(hp::Find(hud, name));
}
double Number(FBShader& hud, const char* name) {
    return hp::Number(hp::Find(hud, name));
}
const char* Text(FBShader& hud, const char* name) {
    return hp::Text(hp::Find(hud, name));
}
hp::Rgba ColorOf(FBShader& hud, const char* name) {
    return hp::Color(hp::Find(hud, name));
}

double HalfAngleTangent(double degrees) {
    return std::tan(degrees * M_PI / 180.0 * 0.5);
}

// The current camera's focal length in millimetres, from its film back (inches) and view.
double FocalLength(FBCamera& camera) {
    const double width = camera.FilmSizeWidth;
    const double height = camera.FilmSizeHeight;
    int mode = kFBApertureVertical;
    camera.ApertureMode.GetData(&mode, sizeof(mode));
    switch (mode) {
    case kFBApertureVertical:
        return height * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureHorizontal:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureVertHoriz:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfViewX);
    case kFBApertureFocalLength:
        return camera.FocalLength;
    default:
        return width * 2.54 * 10 * 0.5 / 0.5022185117656606;
    }
}

} // namespace

ImGuiPeer::ImGuiPeer(FBShader& hud, int width, int height)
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
    const float bar = static_cast<int>((h - static_cast<float>(w / Number(mHud, "Aspect"))) * 0.5f);
    const ImU32 mask = Color(ColorOf(mHud, "Mask Color"));
    draw->AddRectFilled(ImVec2(0, 0), ImVec2(w, bar), mask);
    draw->AddRectFilled(ImVec2(0, h - bar), ImVec2(w, h), mask);

    AddTimeline();
    if (Bool(mHud, "Show Reticle")) {
        const float size = static_cast<float>(Int(mHud, "Reticle Size"));
        const ImVec2 corner((w - size) / 2, (h - size) / 2);
        draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(mReticle)), corner,
                       ImVec2(corner.x + size, corner.y + size), ImVec2(0, 0), ImVec2(1, 1),
                       Color(ColorOf(mHud, "Reticle Color")));
    }
    AddItems();
    if (Bool(mHud, "Saving")) {
        draw->AddRectFilled(ImVec2(0, 0), ImVec2(w, h), Color(0, 0, 0, 0.85));
        const char* message = Text(mHud, "Save Message");
        const ImVec2 size = mMessageFont->CalcTextSizeA(mMessageFont->FontSize, w * 4, 0, message);
        draw->AddText(mMessageFont, mMessageFont->FontSize,
                      ImVec2((mWidth / 2) - size.x / 2, (mHeight / 2) - size.y / 2),
                      Color(1, 1, 1, 1), message);
    }
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiPeer::AddTimeline() {
    if (!Bool(mHud, "Show Timeline")) {
        return;
    }
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float w = static_cast<float>(mWidth);
    const float v = static_cast<float>(mHeight - Int(mHud, "Timeline Offset"));
    const ImU32 font = Color(ColorOf(mHud, "Font Color"));
    draw->AddRect(ImVec2(10, v - 20), ImVec2(w - 10, v), font);
    FBPlayerControl player(nullptr);
    const int start = static_cast<int>(FBTime(player.LoopStart).GetFrame(kFBTimeModeDefault));
    const int end = static_cast<int>(FBTime(player.LoopStop).GetFrame(kFBTimeModeDefault));
    if (end == start) {
        return;
    }
    const float length = w - 20;
    auto x = [&](int frame) { return float(frame - start) / float(end - start) * length + 10; };
    const hp::Rgba mask = ColorOf(mHud, "Mask Color");
    draw->AddRectFilled(ImVec2(x(Int(mHud, "In Frame")), v - 19),
                        ImVec2(x(Int(mHud, "Out Frame")), v - 1),
                        Color(mask.r - 0.55, mask.g + 0.55, mask.b - 0.55, 0.25));
    for (int n = 1; n <= 4; ++n) {
        const std::string marker = "Marker " + std::to_string(n);
        const int frame = Int(mHud, (marker + " Frame").c_str());
        if (!Bool(mHud, ("Show " + marker).c_str()) || frame < start || frame > end) {
            continue;
        }
        const float at = x(frame);
        draw->AddTriangleFilled(ImVec2(at, v - 11), ImVec2(at - 10, v - 1), ImVec2(at + 10, v - 1),
                                font);
        const char* name = Text(mHud, (marker + " Name").c_str());
        const ImVec2 size = mLabelFont->CalcTextSizeA(mLabelFont->FontSize, w, 0, name);
        draw->AddText(mLabelFont, mLabelFont->FontSize, ImVec2(at - size.x / 2, v + 5), font, name);
    }
    const float cursor =
        x(static_cast<int>(FBTime(mSystem.LocalTime).GetFrame(kFBTimeModeDefault)));
    draw->AddRectFilled(ImVec2(cursor - 2, v - 19), ImVec2(cursor + 2, v - 1),
                        Color(mask.r + 0.55, mask.g - 0.55, mask.b - 0.55, 1));
}

void ImGuiPeer::AddItems() {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImU32 font = Color(ColorOf(mHud, "Font Color"));
    const bool labels = Bool(mHud, "Show Labels");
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
    auto timecode = [](char* value, int size, FBShader& hud, const char* group) {
        const std::string name = group;
        std::snprintf(value, size, "%02d:%02d:%02d:%02d", Int(hud, (name + " Hour").c_str()),
                      Int(hud, (name + " Minute").c_str()), Int(hud, (name + " Second").c_str()),
                      Int(hud, (name + " Frame").c_str()));
    };
    const FBTime now = mSystem.LocalTime;
    int hours = 0, minutes = 0, seconds = 0, frames = 0, field = 0, ms = 0;
    now.GetTime(hours, minutes, seconds, frames, field, ms, kFBTimeModeDefault);
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        mFocalLength = static_cast<float>(FocalLength(*camera));
        mCameraName = hp::Text(camera->Name);
    }
    char value[256];
    const int bottom = 24;
    const int top = mHeight - 48;
    FBShader& hud = mHud;
    if (Bool(hud, "Show Scene Frame")) {
        std::snprintf(value, sizeof(value), "%05lld", now.GetFrame(kFBTimeModeDefault));
        item(value, Int(hud, "Frame Offset"), bottom, "FRAME", font);
    }
    if (Bool(hud, "Show Scene Timecode")) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
        item(value, Int(hud, "Scene TC Offset"), bottom, "SCENE", font);
    }
    if (Bool(hud, "Show Character Timecode")) {
        timecode(value, sizeof(value), hud, "Character");
        item(value, Int(hud, "Character TC Offset"), bottom, "CHARACTER", font);
    }
    if (Bool(hud, "Show Camera Timecode")) {
        timecode(value, sizeof(value), hud, "Camera");
        item(value, Int(hud, "Camera TC Offset"), bottom, "CAMERA", font);
    }
    if (Bool(hud, "Show Focal Length")) {
        std::snprintf(value, sizeof(value), "%0.01f", mFocalLength);
        item(value, Int(hud, "Focal Length Offset"), top, "FOCAL LENGTH", font);
    }
    if (Bool(hud, "Show Camera Name")) {
        std::snprintf(value, sizeof(value), "%s", mCameraName.c_str());
        item(value, Int(hud, "Camera Name Offset"), top, "CAMERA", font);
    }
    if (Bool(hud, "Show Interoccular")) {
        std::snprintf(value, sizeof(value), "%0.01f", Number(hud, "Interoccular"));
        item(value, Int(hud, "Interoccular Offset"), top, "IO", font);
    }
    if (Bool(hud, "Show Convergence")) {
        std::snprintf(value, sizeof(value), "%0.01f", Number(hud, "Convergence"));
        item(value, Int(hud, "Convergence Offset"), top, "CONVERGENCE", font);
    }
    if (Bool(hud, "Show FQN")) {
        item(Text(hud, "FQN"), Int(hud, "FQN Offset"), top, "FQN", font);
    }
    if (Bool(hud, "Show Slate")) {
        item(Text(hud, "Slate"), Int(hud, "Slate Offset"), top, "SLATE", font);
    }
    if (Bool(hud, "Show FPS")) {
        // No drawing pipeline runs around the benchmark's passes: no frame is timed.
        std::snprintf(value, sizeof(value), "%0.01f", 0.0);
        item(value, Int(hud, "FPS Offset"), top, "FRAMERATE", font);
    }
    if (Bool(hud, "Show Value 1")) {
        std::snprintf(value, sizeof(value), "%0.1f", Number(hud, "Value 1"));
        item(value, Int(hud, "Value 1 Offset X"), Int(hud, "Value 1 Offset Y"),
             Text(hud, "Value 1 Label"), font);
    }
    if (Bool(hud, "Show Value 2")) {
        std::snprintf(value, sizeof(value), "%0.1f", Number(hud, "Value 2"));
        item(value, Int(hud, "Value 2 Offset X"), Int(hud, "Value 2 Offset Y"),
             Text(hud, "Value 2 Label"), font);
    }
    FBPlayerControl player(nullptr);
    const double alpha = ColorOf(hud, "Font Color").a;
    const int status = Int(hud, "Status Offset");
    if (player.IsRecording) {
        item(" REC ", status, bottom, nullptr, Color(1, 0, 0, alpha));
    } else if (Bool(hud, "Standby")) {
        item("STDBY", status, bottom, nullptr, Color(1, 1, 0, alpha));
    } else {
        item("READY", status, bottom, nullptr, Color(0, 1, 0, alpha));
    }
}
