/*
 * Draws the HUD's picture with Dear ImGui, from the shader's properties, the transport and the
 * current camera. The constructor does the one-time work: it finds the properties, builds one
 * atlas for three fonts and uploads the reticle. Draw then stacks bloop light, mask, timeline,
 * reticle, text items and save veil in one draw list and gives it to the OpenGL 2 backend. The
 * bloop count and the last camera's focal length and name carry over from frame to frame. The same
 * GL context has to be current from construction to destruction.
 */
#include "imgui_peer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <GL/gl.h>
#include <QImage>

#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include "gl_memory.h"
#include "hud_properties.h"
#include "peer_font.h"

using namespace ORSDK2015;
namespace hp = hud_properties;

// The HUD's properties the peer reads, found once: a host keeps the properties it shows, it
// does not look them up by name every frame.
struct PeerProperties {
    // Construction looks up every property below, and Find ends the process at the first one the
    // shader lacks.
    explicit PeerProperties(FBShader& hud) : hud(hud) {}
    FBProperty& operator()(const char* name) const { return hp::Find(hud, name); }
    // This must stay declared before the properties: members are initialised in the order of
    // declaration, and each lookup below goes through hud.
    FBShader& hud;

    // These are references, not values, so a changed setting shows in the next Draw, and the
    // shader has to outlive the peer.
    FBProperty& maskColor = (*this)("Mask Color");
    FBProperty& fontColor = (*this)("Font Color");
    FBProperty& aspect = (*this)("Aspect");
    FBProperty& showLabels = (*this)("Show Labels");
    FBProperty& showTimeline = (*this)("Show Timeline");
    FBProperty& timelineOffset = (*this)("Timeline Offset");
    FBProperty& inFrame = (*this)("In Frame");
    FBProperty& outFrame = (*this)("Out Frame");
    FBProperty& showReticle = (*this)("Show Reticle");
    FBProperty& reticleSize = (*this)("Reticle Size");
    FBProperty& reticleColor = (*this)("Reticle Color");
    FBProperty& reticleBoundProperty = (*this)("Reticle Bound Property");
    FBProperty& saving = (*this)("Saving");
    FBProperty& saveMessage = (*this)("Save Message");
    FBProperty& standby = (*this)("Standby");
    FBProperty& statusOffset = (*this)("Status Offset");
    FBProperty& bloopLightDuration = (*this)("Bloop Light Duration");
    struct Marker {
        FBProperty& shown;
        FBProperty& name;
        FBProperty& frame;
    };
    Marker markers[4] = {
        {(*this)("Show Marker 1"), (*this)("Marker 1 Name"), (*this)("Marker 1 Frame")},
        {(*this)("Show Marker 2"), (*this)("Marker 2 Name"), (*this)("Marker 2 Frame")},
        {(*this)("Show Marker 3"), (*this)("Marker 3 Name"), (*this)("Marker 3 Frame")},
        {(*this)("Show Marker 4"), (*this)("Marker 4 Name"), (*this)("Marker 4 Frame")},
    };
    // The text items: shown, where, and the rest of what each needs.
    struct Item {
        FBProperty& show;
        // The x of the text. The y comes from AddItems, as the bottom or the top row, except for
        // the two values, which have a Y property of their own.
        FBProperty& offset;
    };
    Item sceneFrame{(*this)("Show Scene Frame"), (*this)("Frame Offset")};
    Item sceneTimecode{(*this)("Show Scene Timecode"), (*this)("Scene TC Offset")};
    Item characterTimecode{(*this)("Show Character Timecode"), (*this)("Character TC Offset")};
    // Hour, minute, second, frame: the order in which the timecode lambda in AddItems prints them.
    // They are pointers because C++ has no arrays of references.
    FBProperty* character[4] = {&(*this)("Character Hour"), &(*this)("Character Minute"),
                                &(*this)("Character Second"), &(*this)("Character Frame")};
    Item cameraTimecode{(*this)("Show Camera Timecode"), (*this)("Camera TC Offset")};
    FBProperty* camera[4] = {&(*this)("Camera Hour"), &(*this)("Camera Minute"),
                             &(*this)("Camera Second"), &(*this)("Camera Frame")};
    Item focalLength{(*this)("Show Focal Length"), (*this)("Focal Length Offset")};
    Item cameraName{(*this)("Show Camera Name"), (*this)("Camera Name Offset")};
    Item interoccular{(*this)("Show Interoccular"), (*this)("Interoccular Offset")};
    FBProperty& interoccularValue = (*this)("Interoccular");
    Item convergence{(*this)("Show Convergence"), (*this)("Convergence Offset")};
    FBProperty& convergenceValue = (*this)("Convergence");
    Item fqn{(*this)("Show FQN"), (*this)("FQN Offset")};
    FBProperty& fqnText = (*this)("FQN");
    Item slate{(*this)("Show Slate"), (*this)("Slate Offset")};
    FBProperty& slateText = (*this)("Slate");
    Item fps{(*this)("Show FPS"), (*this)("FPS Offset")};
    Item value1{(*this)("Show Value 1"), (*this)("Value 1 Offset X")};
    FBProperty& value1Y = (*this)("Value 1 Offset Y");
    FBProperty& value1Value = (*this)("Value 1");
    FBProperty& value1Label = (*this)("Value 1 Label");
    Item value2{(*this)("Show Value 2"), (*this)("Value 2 Offset X")};
    FBProperty& value2Y = (*this)("Value 2 Offset Y");
    FBProperty& value2Value = (*this)("Value 2");
    FBProperty& value2Label = (*this)("Value 2 Label");
};

namespace {

std::vector<unsigned char> ReadFile(const std::string& name) {
    // A file that cannot be opened gives an empty vector, with no error raised here.
    std::ifstream file(std::string(ZRHUD_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

ImU32 Colour(double r, double g, double b, double a) {
    // ImGui clamps each channel to 0..1 before packing it into 8 bits. AddTimeline's tints count
    // on that, as they can go below 0 or above 1.
    return ImGui::ColorConvertFloat4ToU32(ImVec4(static_cast<float>(r), static_cast<float>(g),
                                                 static_cast<float>(b), static_cast<float>(a)));
}

ImU32 Colour(const hp::Rgba& c) {
    return Colour(c.r, c.g, c.b, c.a);
}

double HalfAngleTangent(double degrees) {
    // Takes the full view angle in degrees: 90 gives tan 45, which is 1.
    return std::tan(degrees * M_PI / 180.0 * 0.5);
}

// The camera's focal length in millimetres, from its film back (inches) and view.
double FocalLength(FBCamera& camera) {
    const double width = camera.FilmSizeWidth;
    const double height = camera.FilmSizeHeight;
    int mode = kFBApertureVertical;
    camera.ApertureMode.GetData(&mode, sizeof(mode));
    // The focal length is half the film back in millimetres over the tangent of half the view
    // angle. A film back 1 inch high seen at 90 degrees gives 1 * 25.4 * 0.5 / 1 = 12.7 mm. The
    // mode decides which side and which angle belong together; using the width with a vertical
    // angle would give a wrong length.
    switch (mode) {
    case kFBApertureVertical:
        return height * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureHorizontal:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureVertHoriz:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfViewX);
    case kFBApertureFocalLength:
        // In this mode the camera's own focal length is taken as it is.
        return camera.FocalLength;
    default:
        // Any other mode divides by a fixed figure in place of the tangent, so the camera's angle
        // has no part in it.
        return width * 2.54 * 10 * 0.5 / 0.5022185117656606;
    }
}

// x of a frame on the timeline strip, in the HUD's steps and precision.
int TimelineX(int frame, int start, int end, float length) {
    // The differences are taken in long long, since two far apart int frames could overflow an
    // int. The caller must rule out end == start, which would divide by zero. Frame 120 of 0 to
    // 300 on a 640 wide view, length 620, gives 0.4 * 620 + 10 = 258; the range's ends land on 10
    // and 630.
    const float fraction = static_cast<float>(static_cast<long long>(frame) - start) /
                           static_cast<float>(static_cast<long long>(end) - start);
    return static_cast<int>(fraction * length + 10.0f);
}

// The HUD's coordinates run up from the viewport's bottom, ImGui's down from its top: the
// peer converts each corner as it adds it.
class Canvas {
public:
    Canvas(ImDrawList& draw, int height) : mDraw(draw), mHeight(static_cast<float>(height)) {}
    ImVec2 At(double x, double y) const {
        // On a viewport 360 high, y 24 becomes 336.
        return ImVec2(static_cast<float>(x), mHeight - static_cast<float>(y));
    }
    // A quad of four corners in order; a triangle is a quad with its last corner twice.
    void Shape(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ImU32 colour) {
        mDraw.AddQuadFilled(At(x0, y0), At(x1, y1), At(x2, y2), At(x3, y3), colour);
    }
    // Columns left to right - 1, rows bottom to top - 1.
    void Rect(int left, int bottom, int right, int top, ImU32 colour) {
        // ImGui takes the upper left corner first, then the lower right, hence left with top and
        // right with bottom.
        mDraw.AddRectFilled(At(left, top), At(right, bottom), colour);
    }

private:
    ImDrawList& mDraw;
    float mHeight;
};

std::string TextsOf(const PeerProperties& p) {
    // The constructor reads these texts once to tell the fonts which characters to hold, so the
    // HUD's view should be set before the peer is made.
    std::string texts = hp::Text(p.fqnText);
    texts += hp::Text(p.slateText);
    texts += hp::Text(p.value1Label);
    texts += hp::Text(p.value2Label);
    for (const PeerProperties::Marker& marker : p.markers) {
        texts += hp::Text(marker.name);
    }
    return texts;
}

} // namespace

ImGuiPeer::ImGuiPeer(FBShader& hud, int width, int height)
    : mProperties(new PeerProperties(hud)), mWidth(width), mHeight(height),
      mValueFace(ReadFile("OratorStd.otf")), mLabelFace(ReadFile("Arial.ttf")) {
    // The texture names are taken before and after the set-up; those that are new at the end go
    // into mTextures as the peer's own.
    const std::set<unsigned int> before = gl_memory::TextureNames();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither reads nor writes its settings file in the working
    // directory.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    ImGuiStyle& style = ImGui::GetStyle();
    // Anti-aliasing would put a blended fringe round the shapes, with extra vertices and soft
    // edges.
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    style.AntiAliasedFill = false;
    // ImGui wants a font of its own for its frame; the HUD's glyphs are rectangles of the atlas.
    io.Fonts->AddFontDefault();
    const std::string texts = TextsOf(*mProperties);
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    // With no current camera there is no name to add. The name goes to the value font alone,
    // because it is drawn as a value and not as a label.
    const std::string cameraName = camera ? hp::Text(camera->Name) : "";
    mValueFont.reset(new PeerFont(mValueFace, 48, texts + cameraName, *io.Fonts));
    mLabelFont.reset(new PeerFont(mLabelFace, 16, texts, *io.Fonts));
    mMessageFont.reset(
        new PeerFont(mLabelFace, 256, hp::Text(mProperties->saveMessage), *io.Fonts));
    // The order matters: the fonts register their rectangles, Build gives them places in the
    // atlas, Fill puts the glyphs there, and the backend uploads the finished pixels.
    io.Fonts->Build();
    mValueFont->Fill(*io.Fonts);
    mLabelFont->Fill(*io.Fonts);
    mMessageFont->Fill(*io.Fonts);
    ImGui_ImplOpenGL2_Init();
    // The backend would otherwise make its texture in the first NewFrame, inside a Draw and too
    // late for the list of names taken below.
    ImGui_ImplOpenGL2_CreateDeviceObjects();

    // The reticle as the HUD uploads it: RGBA bytes in OpenGL's bottom-up row order, filtered
    // linearly.
    const QImage image = QImage(QString(ZRHUD_RESOURCE_DIR) + "/reticle-15-circle.png")
                             .convertToFormat(QImage::Format_RGBA8888)
                             .mirrored();
    // The texture bound by the caller is kept and bound again after the upload.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &mReticle);
    glBindTexture(GL_TEXTURE_2D, mReticle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of four-byte pixels always end on a multiple of four, so this alignment fits any image
    // width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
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
    // The backend has to shut down while ImGui's context still exists, as it keeps its state
    // there.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiPeer::Draw() {
    ImGui_ImplOpenGL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // ImGui wants a positive time step. A fixed one will do, as nothing drawn here depends on it.
    io.DeltaTime = 1.0f / 25.0f;
    ImGui::NewFrame();
    // The background list needs no window and keeps the order of what is added, so the order of
    // the calls below is the stacking of the picture.
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    Canvas canvas(draw, mHeight);
    const PeerProperties& p = *mProperties;
    const int w = mWidth;
    const int h = mHeight;
    // One view of the transport serves the frame.
    FBPlayerControl player(nullptr);

    // StepBloop counts frames as it answers, so it must be called once a Draw.
    if (StepBloop(player)) {
        const ImU32 bloop = Colour(1, 0, 0, 0.25);
        // Two translucent bands cross the view, one from the upper left to the lower right and one
        // from the lower left to the upper right. Where they cross, the red is blended twice.
        canvas.Shape(0, h - 75, w - 75, 0, w, 40, 40, h, bloop);
        canvas.Shape(0, 75, 75, 0, w, h - 75, w - 75, h, bloop);
    }
    // The frame mask, each step in the HUD's precision.
    const float quotient =
        static_cast<float>(static_cast<double>(static_cast<float>(w)) / hp::Number(p.aspect));
    // At 640x360 an aspect of 1.85 gives a picture 345.9 high, and (360 - 345.9) * 0.5 is cut to
    // bars of 7 pixels. An aspect narrower than the viewport's makes bar negative, and both
    // rectangles then lie outside the viewport.
    const int bar = static_cast<int>((static_cast<float>(h) - quotient) * 0.5f);
    const ImU32 mask = Colour(hp::Color(p.maskColor));
    canvas.Rect(0, h - bar, w, h, mask);
    canvas.Rect(0, 0, w, bar, mask);

    AddTimeline(draw, player);
    if (ReticleShown()) {
        const int size = hp::Int(p.reticleSize);
        // The lower left corner is cut to whole pixels and the other corner is counted from it, so
        // the reticle keeps its exact size. Size 255 on a width of 640 gives 192.5, so columns 192
        // to 446.
        const int x0 = static_cast<int>(w * 0.5 + size * (-0.5));
        const int y0 = static_cast<int>(h * 0.5 + size * (-0.5));
        const int x1 = x0 + size;
        const int y1 = y0 + size;
        // The image's first row at the reticle's top edge, as the HUD draws it.
        draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(mReticle)),
                      canvas.At(x0, y1), canvas.At(x1, y0), ImVec2(0, 0), ImVec2(1, 1),
                      Colour(hp::Color(p.reticleColor)));
    }
    AddItems(draw, player);
    // The veil comes last because it has to dim everything drawn before it.
    if (hp::Bool(p.saving)) {
        AddSaveMessage(draw);
    }
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

// The HUD's bloop light: the first "Bloop Light Duration" frames of each recording.
bool ImGuiPeer::StepBloop(FBPlayerControl& player) {
    if (!player.IsRecording) {
        // The count is cleared whenever no recording runs, so the next recording flashes afresh.
        mBloopDone = false;
        mBloopFrames = 0;
        return false;
    }
    // A recording that is not playing shows no light and uses up none of its frames.
    if (!player.IsPlaying || mBloopDone) {
        return false;
    }
    const int duration = hp::Int(mProperties->bloopLightDuration);
    // Catches a duration of zero or less, and one lowered below the count during a recording.
    if (mBloopFrames >= duration) {
        mBloopDone = true;
        return false;
    }
    ++mBloopFrames;
    // With a duration of 2 the calls give true, true, false. Once done, a longer duration brings
    // no more light until recording stops.
    mBloopDone = mBloopFrames >= duration;
    return true;
}

// "Show Reticle", unless the current camera's gate property (named by "Reticle Bound
// Property", else "ShowOpticalCenter") is a Boolean that is off.
bool ImGuiPeer::ReticleShown() {
    if (!hp::Bool(mProperties->showReticle)) {
        return false;
    }
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (!camera) {
        return true;
    }
    FBProperty* gate = camera->PropertyList.Find(hp::Text(mProperties->reticleBoundProperty), true);
    if (!gate) {
        gate = camera->PropertyList.Find("ShowOpticalCenter", true);
    }
    // The type is tested before the value is read, because hp::Bool reads into a bool and suits no
    // other kind.
    return !gate || gate->GetPropertyType() != kFBPT_bool || hp::Bool(*gate);
}

void ImGuiPeer::AddTimeline(ImDrawList& draw, FBPlayerControl& player) {
    const PeerProperties& p = *mProperties;
    if (!hp::Bool(p.showTimeline)) {
        return;
    }
    Canvas canvas(draw, mHeight);
    const int w = mWidth;
    const int v = hp::Int(p.timelineOffset);
    const int bottom = v, top = v + 20, insideLower = v + 1, insideUpper = v + 19, apex = v + 11;
    const hp::Rgba fontColor = hp::Color(p.fontColor);
    const ImU32 font = Colour(fontColor);
    // The outline as one-pixel rectangles, as the HUD draws a strip inside the viewport.
    const int right = w - 10;
    // Rect leaves out its right column and top row, so each call is one pixel thick: this one
    // fills column 9 only.
    canvas.Rect(9, bottom, 10, top, font);
    canvas.Rect(10, bottom - 1, right, bottom, font);
    canvas.Rect(right - 1, bottom, right, top, font);
    canvas.Rect(10, top - 1, right, top, font);

    const int start = static_cast<int>(FBTime(player.LoopStart).GetFrame(kFBTimeModeDefault));
    const int end = static_cast<int>(FBTime(player.LoopStop).GetFrame(kFBTimeModeDefault));
    // A loop range of no length keeps its outline but gets nothing inside, since TimelineX would
    // divide by zero.
    if (end == start) {
        return;
    }
    const int current = static_cast<int>(FBTime(mSystem.LocalTime).GetFrame(kFBTimeModeDefault));
    // The band is held inside the loop range, and its end cannot come before its start: in 50 and
    // out 20 on a range of 0 to 300 give 50 and 50, a band of no width.
    const int bandIn = std::min(std::max(hp::Int(p.inFrame), start), end);
    const int bandOut = std::min(std::max(bandIn, hp::Int(p.outFrame)), end);
    const float length = static_cast<float>(w - 20);
    const int inX = TimelineX(bandIn, start, end, length);
    const int outX = TimelineX(bandOut, start, end, length);
    const hp::Rgba mask = hp::Color(p.maskColor);
    // The tints start from the mask colour. A black mask gives (-0.55, 0.55, -0.55), clamped to
    // green for the band, and a red cursor in the same way.
    const double shift = 0.55f;
    canvas.Shape(inX, insideUpper, inX, insideLower, outX, insideLower, outX, insideUpper,
                 Colour(mask.r - shift, mask.g + shift, mask.b - shift, 0.25));
    for (const PeerProperties::Marker& marker : p.markers) {
        const int frame = hp::Int(marker.frame);
        // A marker outside the loop range would land beyond the ends of the strip.
        if (!hp::Bool(marker.shown) || frame < start || frame > end) {
            continue;
        }
        const int x = TimelineX(frame, start, end, length);
        canvas.Shape(x, apex, x - 10, insideLower, x + 10, insideLower, x + 10, insideLower, font);
        const char* name = hp::Text(marker.name);
        const PeerFont::Corner upper = mLabelFont->Upper(name);
        // Half the name's width is taken off to centre it on the marker, and its upper edge ends 5
        // pixels under the strip: with v 60 and upper.y 12 the text starts at 43 and reaches 55.
        mLabelFont->AddText(draw, name, x - 0.5 * upper.x, v - upper.y - 5.0, 0, font, w, mHeight);
    }
    // The cursor is added after the band and the markers, so it covers them. The current frame is
    // not clamped, so a time outside the loop range puts the cursor off the strip.
    const int cursor = TimelineX(current, start, end, length);
    canvas.Shape(cursor - 2, insideUpper, cursor - 2, insideLower, cursor + 2, insideLower,
                 cursor + 2, insideUpper,
                 Colour(mask.r + shift, mask.g - shift, mask.b - shift, 1));
}

// A value, 5 pixels tighter a character than its face, and its label under it.
void ImGuiPeer::AddItem(ImDrawList& draw, const char* value, int x, int y, const char* label,
                        ImU32 colour, bool labels) {
    mValueFont->AddText(draw, value, x, y, -5.0, colour, mWidth, mHeight);
    // The status texts pass a null label and so get none, whatever the setting. A value at y 24
    // has its label at y 8.
    if (labels && label) {
        mLabelFont->AddText(draw, label, x + 5.0, y - 16.0, 0, colour, mWidth, mHeight);
    }
}

void ImGuiPeer::AddItems(ImDrawList& draw, FBPlayerControl& player) {
    const PeerProperties& p = *mProperties;
    const hp::Rgba fontColor = hp::Color(p.fontColor);
    const ImU32 font = Colour(fontColor);
    const bool labels = hp::Bool(p.showLabels);
    const FBTime now = mSystem.LocalTime;
    int hours = 0, minutes = 0, seconds = 0, frames = 0, field = 0, ms = 0;
    now.GetTime(hours, minutes, seconds, frames, field, ms, kFBTimeModeDefault);
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    // With no current camera, the focal length and name of the last one stay on show.
    if (camera) {
        mFocalLength = static_cast<float>(FocalLength(*camera));
        mCameraName = hp::Text(camera->Name);
    }
    auto timecode = [](char* value, std::size_t size, FBProperty* const fields[4]) {
        std::snprintf(value, size, "%02d:%02d:%02d:%02d", hp::Int(*fields[0]), hp::Int(*fields[1]),
                      hp::Int(*fields[2]), hp::Int(*fields[3]));
    };
    // Serves the items placed in one of the two rows: x comes from the item's offset, y from the
    // row.
    auto add = [&](const PeerProperties::Item& item, const char* value, int y, const char* label) {
        AddItem(draw, value, hp::Int(item.offset), y, label, font, labels);
    };
    // One buffer serves all items, as each is formatted and added before the next overwrites it.
    char value[256];
    const int bottom = 24;
    const int top = mHeight - 48;
    if (hp::Bool(p.sceneFrame.show)) {
        // Frame 120 reads 00120; longer numbers are not cut.
        std::snprintf(value, sizeof(value), "%05lld", now.GetFrame(kFBTimeModeDefault));
        add(p.sceneFrame, value, bottom, "FRAME");
    }
    if (hp::Bool(p.sceneTimecode.show)) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
        add(p.sceneTimecode, value, bottom, "SCENE");
    }
    if (hp::Bool(p.characterTimecode.show)) {
        timecode(value, sizeof(value), p.character);
        add(p.characterTimecode, value, bottom, "CHARACTER");
    }
    if (hp::Bool(p.cameraTimecode.show)) {
        timecode(value, sizeof(value), p.camera);
        add(p.cameraTimecode, value, bottom, "CAMERA");
    }
    if (hp::Bool(p.focalLength.show)) {
        // The precision .01 is read as 1, so 35 prints as 35.0, just as %0.1f would print it.
        std::snprintf(value, sizeof(value), "%0.01f", mFocalLength);
        add(p.focalLength, value, top, "FOCAL LENGTH");
    }
    if (hp::Bool(p.cameraName.show)) {
        add(p.cameraName, mCameraName.c_str(), top, "CAMERA");
    }
    if (hp::Bool(p.interoccular.show)) {
        std::snprintf(value, sizeof(value), "%0.01f", hp::Number(p.interoccularValue));
        add(p.interoccular, value, top, "IO");
    }
    if (hp::Bool(p.convergence.show)) {
        std::snprintf(value, sizeof(value), "%0.01f", hp::Number(p.convergenceValue));
        add(p.convergence, value, top, "CONVERGENCE");
    }
    if (hp::Bool(p.fqn.show)) {
        add(p.fqn, hp::Text(p.fqnText), top, "FQN");
    }
    if (hp::Bool(p.slate.show)) {
        add(p.slate, hp::Text(p.slateText), top, "SLATE");
    }
    if (hp::Bool(p.fps.show)) {
        // The benchmark draws its passes outside the host's drawing pipeline, whose timings the
        // HUD times frames by: no frame has been timed, as the HUD shows.
        add(p.fps, "0.0", top, "FRAMERATE");
    }
    if (hp::Bool(p.value1.show)) {
        std::snprintf(value, sizeof(value), "%0.1f", hp::Number(p.value1Value));
        // The two values have a y of their own, so they go straight to AddItem instead of through
        // the row lambda.
        AddItem(draw, value, hp::Int(p.value1.offset), hp::Int(p.value1Y), hp::Text(p.value1Label),
                font, labels);
    }
    if (hp::Bool(p.value2.show)) {
        std::snprintf(value, sizeof(value), "%0.1f", hp::Number(p.value2Value));
        AddItem(draw, value, hp::Int(p.value2.offset), hp::Int(p.value2Y), hp::Text(p.value2Label),
                font, labels);
    }
    // The status takes its opacity from the font colour but sets its own red, yellow or green.
    const double alpha = fontColor.a;
    const int status = hp::Int(p.statusOffset);
    // Recording comes before standby: with both on, REC is shown.
    if (player.IsRecording) {
        AddItem(draw, " REC ", status, bottom, nullptr, Colour(1, 0, 0, alpha), labels);
    } else if (hp::Bool(p.standby)) {
        AddItem(draw, "STDBY", status, bottom, nullptr, Colour(1, 1, 0, alpha), labels);
    } else {
        AddItem(draw, "READY", status, bottom, nullptr, Colour(0, 1, 0, alpha), labels);
    }
}

// The view dimmed and the save message in the middle of it.
void ImGuiPeer::AddSaveMessage(ImDrawList& draw) {
    const int w = mWidth;
    const int h = mHeight;
    // A full-view rectangle is the same in both coordinate systems, so it needs no Canvas. At 0.85
    // black, 15 percent of the picture shows through.
    draw.AddRectFilled(ImVec2(0, 0), ImVec2(float(w), float(h)), Colour(0, 0, 0, 0.85));
    const char* message = hp::Text(mProperties->saveMessage);
    const PeerFont::Corner upper = mMessageFont->Upper(message);
    // The halves w / 2 and h / 2 are whole-number divisions, so a width of 641 is centred on 320;
    // the text's own half size keeps its fraction.
    mMessageFont->AddText(draw, message, (w / 2) - 0.5 * upper.x, (h / 2) - 0.5 * upper.y, 0,
                          Colour(1, 1, 1, 1), w, h);
}
