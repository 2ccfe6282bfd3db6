#include "zrhudshader_shader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <QFile>
#include <QImage>

#include "zrhudshader_qt.h"

int ZRHUDShader::TypeInfo = FBPlug::mGlobalTypeInfo++;

namespace {

const char* const kShaderLabel = "Zorvane HUD Shader";

// ---------------------------------------------------------------------------------------------
// Small readers shared by the sections below.

// The text of a string property without copying it; "" when it has none.
const char* TextOf(const FBPropertyString& property) {
    const char* text = nullptr;
    property.GetData(&text, sizeof(text));
    return text ? text : "";
}

void SetColor(const FBColorAndAlpha& color) {
    glColor4f(static_cast<float>(color[0]), static_cast<float>(color[1]),
              static_cast<float>(color[2]), static_cast<float>(color[3]));
}

// FTGL crashes when asked to draw with a font that failed to load its face.
bool Usable(FTFont* font) {
    return font && font->Error() == 0;
}

// A double cut toward zero into an int, held inside the int range (timecode sources are other
// objects' values and may hold anything).
int TruncateToInt(double value) {
    if (!(value > static_cast<double>(INT_MIN))) {
        return value != value ? 0 : INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------------------------
// Property creation helpers: one call a property, in creation order.

void InitBool(FBComponent* owner, FBPropertyAnimatableBool& property, const char* name,
              bool value) {
    const double initial = value ? 1.0 : 0.0;
    property.Init(owner, name, "Bool", &initial);
}

void InitInt(FBComponent* owner, FBPropertyAnimatableInt& property, const char* name, int value) {
    const double initial = value;
    property.Init(owner, name, "Integer", &initial);
}

void InitNumber(FBComponent* owner, FBPropertyAnimatableDouble& property, const char* name,
                double value) {
    property.Init(owner, name, "Number", &value);
}

void InitColor(FBComponent* owner, FBPropertyAnimatableColorAndAlpha& property, const char* name,
               double r, double g, double b, double a) {
    const double initial[4] = {r, g, b, a};
    property.Init(owner, name, "ColorAndAlpha", initial);
}

void InitTimecode(FBComponent* owner, FBPropertyAnimatableTimeCode& property, const char* name) {
    const double initial = 0.0;
    property.Init(owner, name, "TimeCode", &initial);
}

// Strings and plain ints: published without handlers; their values are set afterwards.
void Publish(FBComponent* owner, FBProperty& property, const char* name) {
    owner->PropertyAdd(property.CreateInternal(owner, name, nullptr, nullptr));
}

FBProperty* CreateObjectList(FBComponent* owner, const char* name) {
    return owner->PropertyCreate(name, kFBPT_object, "", false, false, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Geometry of the overlay.

// Height of one frame-mask bar; the precision of each step is part of the result.
int MaskBarHeight(int w, int h, double aspect) {
    const float quotient = static_cast<float>(static_cast<double>(static_cast<float>(w)) / aspect);
    const float difference = static_cast<float>(h) - quotient;
    return static_cast<int>(difference * 0.5f);
}

double HalfAngleTangent(double degrees) {
    return std::tan(degrees * M_PI / 180.0 * 0.5);
}

// Focal length in millimetres from the camera's film back (inches) and view.
double CameraFocalLength(FBCamera& camera) {
    const double width = camera.FilmSizeWidth;
    const double height = camera.FilmSizeHeight;
    switch (static_cast<int>(static_cast<FBCameraApertureMode>(camera.ApertureMode))) {
    case kFBApertureVertical:
        return height * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureHorizontal:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureVertHoriz:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfViewX);
    case kFBApertureFocalLength:
        return camera.FocalLength;
    default:
        // Any other mode: the film width spans a 53.3333-degree horizontal view.
        return width * 2.54 * 10 * 0.5 / 0.5022185117656606;
    }
}

// x of a frame on the timeline strip, from S at x = 10 to E at x = 10 + length. A frame far
// outside a short range lies beyond what an int holds; it is held far off the viewport instead.
int TimelineX(int frame, int start, int end, float length) {
    const float fraction = static_cast<float>(frame - start) / static_cast<float>(end - start);
    const float x = fraction * length + 10.0f;
    const float farOff = 1.0e8f;
    return static_cast<int>(std::max(-farOff, std::min(x, farOff)));
}

// The timeline shifts "Mask Color" by this much for its band and cursor.
const double kColorShift = 0.55f;

} // namespace

// =============================================================================================
// Registration and identity

HIObject RegisterShaderZRHUDSHADER__CLASS(HIObject, const char* name, void*) {
    // FBComponent's allocator; should the constructor throw, the new-expression returns the
    // memory with FBComponent::operator delete and the exception goes on to the host.
    ZRHUDShader* shader = new ZRHUDShader(name);
    shader->mRegisteredName = kShaderLabel;
    shader->mRegisteredDescription = kShaderLabel;
    if (shader->FBCreate()) {
        return shader->GetHIObject();
    }
    delete shader;
    return nullptr;
}

void FBModuleZRHUDShader() {
    static const bool registeredOgl =
        FBObject_Register("renderer/usershader/ogl", kShaderLabel, kShaderLabel,
                          RegisterShaderZRHUDSHADER__CLASS, true, "openreality_noicon.png");
    static const bool registeredStorable =
        FBObject_Register("FbxStorable/Shader", kShaderLabel, kShaderLabel,
                          RegisterShaderZRHUDSHADER__CLASS, true, "openreality_noicon.png");
    (void)registeredOgl;
    (void)registeredStorable;
}

const char* ZRHUDShader::ClassName() {
    return "ZRHUDShader";
}

bool ZRHUDShader::Is(int typeId) {
    if (typeId == ZRHUDShader::TypeInfo || typeId == FBShader::TypeInfo ||
        typeId == FBBox::TypeInfo) {
        return true;
    }
    return FBComponent::Is(typeId);
}

int ZRHUDShader::GetTypeId() {
    return ZRHUDShader::TypeInfo;
}

void ZRHUDShader::FBDelete() {
    FBComponent::FBDelete();
}

// =============================================================================================
// Construction: members only; properties come to life in FBCreate.

ZRHUDShader::ZRHUDShader(const char* name)
    : FBShader(name, nullptr), mValueFont(nullptr), mLabelFont(nullptr), mMessageFont(nullptr),
      mFocalLength(0.0), mBloopDone(false), mReticleTexture(0), mValueFontData(nullptr),
      mArialFontData(nullptr), mLastFrameMs(0), mAccumulatedMs(0), mAccumulatedFrames(0),
      mAverageFrameMs(0.0), mTimingStarted(false), mCharacterTimecodeSourceProperty(nullptr),
      mCameraTimecodeSourceProperty(nullptr), mBloopFrameCount(0) {}

ZRHUDShader::~ZRHUDShader() = default;

// =============================================================================================
// Properties

void ZRHUDShader::_createProperties() {
    InitBool(this, ShowLabels, "Show Labels", true);
    InitBool(this, ShowTimeline, "Show Timeline", true);
    InitInt(this, InFrame, "In Frame", 0);
    InitInt(this, OutFrame, "Out Frame", 0);
    InitBool(this, ShowFQN, "Show FQN", true);
    Publish(this, FQN, "FQN");
    InitBool(this, ShowSlate, "Show Slate", false);
    Publish(this, Slate, "Slate");
    InitBool(this, ShowFPS, "Show FPS", false);
    InitBool(this, Saving, "Saving", false);
    InitBool(this, Standby, "Standby", false);
    InitBool(this, ShowReticle, "Show Reticle", false);
    Publish(this, ReticleBoundProperty, "Reticle Bound Property");
    Publish(this, SaveMessage, "Save Message");
    InitNumber(this, Aspect, "Aspect", 2.35);
    Aspect.SetMinMax(1.0, 3.0, true, true);
    InitBool(this, ShowFocalLength, "Show Focal Length", true);
    InitBool(this, ShowCameraName, "Show Camera Name", false);
    InitBool(this, ShowInteroccular, "Show Interoccular", false);
    InitNumber(this, Interoccular, "Interoccular", 0.0);
    InitBool(this, ShowConvergence, "Show Convergence", false);
    InitNumber(this, Convergence, "Convergence", 0.0);
    InitBool(this, ShowSceneFrame, "Show Scene Frame", true);
    InitBool(this, ShowSceneTimecode, "Show Scene Timecode", true);
    InitBool(this, ShowCharacterTimecode, "Show Character Timecode", true);
    mCharacterTimecodeSourceProperty = CreateObjectList(this, "Character Timecode Source");
    InitInt(this, CharacterHour, "Character Hour", 0);
    InitInt(this, CharacterMinute, "Character Minute", 0);
    InitInt(this, CharacterSecond, "Character Second", 0);
    InitInt(this, CharacterFrame, "Character Frame", 0);
    InitTimecode(this, CharacterTimecode, "Character Timecode");
    InitBool(this, ShowCameraTimecode, "Show Camera Timecode", true);
    mCameraTimecodeSourceProperty = CreateObjectList(this, "Camera Timecode Source");
    InitInt(this, CameraHour, "Camera Hour", 0);
    InitInt(this, CameraMinute, "Camera Minute", 0);
    InitInt(this, CameraSecond, "Camera Second", 0);
    InitInt(this, CameraFrame, "Camera Frame", 0);
    InitTimecode(this, CameraTimecode, "Camera Timecode");
    InitBool(this, ShowValue1, "Show Value 1", false);
    InitNumber(this, Value1, "Value 1", 0.0);
    Publish(this, Value1Label, "Value 1 Label");
    InitBool(this, ShowValue2, "Show Value 2", false);
    InitNumber(this, Value2, "Value 2", 0.0);
    Publish(this, Value2Label, "Value 2 Label");
    InitInt(this, BloopLightDuration, "Bloop Light Duration", 12);
    InitColor(this, ReticleColor, "Reticle Color", 1.0, 1.0, 1.0, 1.0);
    InitInt(this, ReticleSize, "Reticle Size", 1);
    mLastFrameMs = 0;
    mAccumulatedMs = 0;
    mAccumulatedFrames = 0;
    mAverageFrameMs = 0.0;
    mTimingStarted = false;
    mBloopFrameCount = 0;

    for (int n = 1; n <= 4; ++n) {
        MarkerSlot& slot = mMarkers[n - 1];
        char name[128];
        std::snprintf(name, sizeof(name), "Show Marker %d", n);
        InitBool(this, slot.Shown, name, false);
        std::snprintf(name, sizeof(name), "Marker %d Name", n);
        Publish(this, slot.Name, name);
        slot.Name = "";
        std::snprintf(name, sizeof(name), "Marker %d Frame", n);
        InitInt(this, slot.Frame, name, 0);
    }

    InitColor(this, MaskColor, "Mask Color", 0.0, 0.0, 0.0, 0.75);
    InitColor(this, FontColor, "Font Color", 1.0, 1.0, 1.0, 1.0);
    Publish(this, TimelineOffset, "Timeline Offset");
    Publish(this, FocalLengthOffset, "Focal Length Offset");
    Publish(this, CameraNameOffset, "Camera Name Offset");
    Publish(this, InteroccularOffset, "Interoccular Offset");
    Publish(this, ConvergenceOffset, "Convergence Offset");
    Publish(this, FQNOffset, "FQN Offset");
    Publish(this, SlateOffset, "Slate Offset");
    Publish(this, FrameOffset, "Frame Offset");
    Publish(this, SceneTCOffset, "Scene TC Offset");
    Publish(this, CharacterTCOffset, "Character TC Offset");
    Publish(this, CameraTCOffset, "Camera TC Offset");
    Publish(this, StatusOffset, "Status Offset");
    Publish(this, Value1OffsetX, "Value 1 Offset X");
    Publish(this, Value1OffsetY, "Value 1 Offset Y");
    Publish(this, Value2OffsetX, "Value 2 Offset X");
    Publish(this, Value2OffsetY, "Value 2 Offset Y");
    Publish(this, FPSOffset, "FPS Offset");

    TimelineOffset = 90;
    FocalLengthOffset = 10;
    CameraNameOffset = 200;
    InteroccularOffset = 200;
    ConvergenceOffset = 400;
    FQNOffset = 600;
    SlateOffset = 1400;
    FPSOffset = 1600;
    FrameOffset = 10;
    SceneTCOffset = 200;
    CharacterTCOffset = 500;
    CameraTCOffset = 800;
    StatusOffset = 1700;
    SaveMessage = "Saving...";
    FQN = "999_00A_001_0A01_X1_PC001_AV001";
    Slate = "999A1";
    Value1Label = "Value 1";
    Value1OffsetX = 1200;
    Value1OffsetY = 24;
    Value2Label = "Value 2";
    Value2OffsetX = 1450;
    Value2OffsetY = 24;

    ReticleSize = 50;
    ReticleColor = FBColorAndAlpha(1.0, 0.0, 0.0, 0.9);
    ReticleBoundProperty = "ShowCrosshair";
}

// =============================================================================================
// Resources: fonts and the reticle texture from the embedded bundle

namespace {

// Reads a whole bundle entry into a new buffer; null (and the file's error) when it cannot be
// opened.
unsigned char* ReadResource(const char* path, std::size_t* size, int* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = static_cast<int>(file.error());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    *size = static_cast<std::size_t>(bytes.size());
    unsigned char* buffer = new unsigned char[*size];
    std::memcpy(buffer, bytes.constData(), *size);
    file.close();
    return buffer;
}

} // namespace

bool ZRHUDShader::_loadResources() {
    std::size_t size = 0;
    int error = 0;
    mValueFontData = ReadResource(":resources/OratorStd.otf", &size, &error);
    if (!mValueFontData) {
        qDebug() << "Couldn't open oratorstd font:" << error;
        return false;
    }
    mValueFont = new FTTextureFont(mValueFontData, size);

    mArialFontData = ReadResource(":resources/Arial.ttf", &size, &error);
    if (!mArialFontData) {
        qDebug() << "Couldn't open arial font:" << error;
        // A failed shader is destroyed without FBDestroy: leave nothing behind.
        _releaseResources();
        return false;
    }
    mLabelFont = new FTTextureFont(mArialFontData, size);
    mMessageFont = new FTTextureFont(mArialFontData, size);

    // FTGL crashes when sizing a font that could not read its face; such a font stays unsized
    // and is never drawn with.
    if (Usable(mValueFont)) {
        mValueFont->FaceSize(48, 72);
    }
    if (Usable(mLabelFont)) {
        mLabelFont->FaceSize(16, 72);
    }
    if (Usable(mMessageFont)) {
        mMessageFont->FaceSize(256, 72);
    }

    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glGenTextures(1, &mReticleTexture);
    glEnable(GL_TEXTURE_2D);
    // Converted to RGBA bytes in OpenGL's bottom-up row order.
    const QImage image = ToGLFormat(QImage(":resources/reticle-15-circle.png"));
    glBindTexture(GL_TEXTURE_2D, mReticleTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.bits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPopAttrib();
    return true;
}

void ZRHUDShader::_releaseResources() {
    // Fonts first: each reads its face from its buffer as long as it lives.
    delete mValueFont;
    mValueFont = nullptr;
    delete mLabelFont;
    mLabelFont = nullptr;
    delete mMessageFont;
    mMessageFont = nullptr;
    delete[] mValueFontData;
    mValueFontData = nullptr;
    delete[] mArialFontData;
    mArialFontData = nullptr;
    if (mReticleTexture != 0) {
        glDeleteTextures(1, &mReticleTexture);
        mReticleTexture = 0;
    }
}

// =============================================================================================
// Creation and destruction

bool ZRHUDShader::FBCreate() {
    _createProperties();

    {
        // A recording already running when the shader appears does not flash the bloop light.
        FBPlayerControl player(nullptr);
        mBloopDone = player.IsRecording ? static_cast<bool>(player.IsPlaying) : false;
    }

    Enable = true;
    RenderingPass = static_cast<int>(kFBPassPostRender);

    if (!_loadResources()) {
        return false;
    }

    FBEvaluateManager::TheOne().OnRenderingPipelineEvent.Add(
        this, static_cast<FBCallback>(&ZRHUDShader::OnPerFrameRenderingPipelineCallback));
    {
        FBSystem system;
        system.OnConnectionNotify.Add(this,
                                      static_cast<FBCallback>(&ZRHUDShader::OnConnectionNotify));
    }
    return true;
}

void ZRHUDShader::FBDestroy() {
    FBEvaluateManager::TheOne().OnRenderingPipelineEvent.Remove(
        this, static_cast<FBCallback>(&ZRHUDShader::OnPerFrameRenderingPipelineCallback));
    {
        FBSystem system;
        system.OnConnectionNotify.Remove(this,
                                         static_cast<FBCallback>(&ZRHUDShader::OnConnectionNotify));
    }
    _releaseResources();
}

// =============================================================================================
// Frame timing: the mean time between rendered frames, in windows of at least a second

void ZRHUDShader::OnPerFrameRenderingPipelineCallback(HISender, HKEvent event) {
    if (!Enable) {
        return;
    }
    FBEventEvalGlobalCallback evaluation(event);
    if (evaluation.GetTiming() != kFBGlobalEvalCallbackAfterRender) {
        return;
    }
    const FBTime now = mSystem.SystemTime;
    const unsigned long long ms = static_cast<unsigned long long>(now.GetMilliSeconds());
    if (!mTimingStarted) {
        mTimingStarted = true;
        mLastFrameMs = ms;
        return;
    }
    const unsigned long long elapsed = ms - mLastFrameMs;
    mLastFrameMs = ms;
    mAccumulatedMs += elapsed;
    mAccumulatedFrames += 1;
    if (mAccumulatedMs > 999) {
        mAverageFrameMs =
            static_cast<double>(mAccumulatedMs) / static_cast<double>(mAccumulatedFrames);
        mAccumulatedMs = 0;
        mAccumulatedFrames = 0;
    }
}

// =============================================================================================
// Timecode sources

void ZRHUDShader::setCharacterTimecodeSource(FBComponent* source) {
    FBPropertyListObject* list =
        static_cast<FBPropertyListObject*>(mCharacterTimecodeSourceProperty);
    if (!list) {
        return;
    }
    list->RemoveAll();
    if (source) {
        list->Add(source);
    }
}

void ZRHUDShader::setCameraTimecodeSource(FBComponent* source) {
    FBPropertyListObject* list = static_cast<FBPropertyListObject*>(mCameraTimecodeSourceProperty);
    if (!list) {
        return;
    }
    list->RemoveAll();
    if (source) {
        list->Add(source);
    }
}

void ZRHUDShader::_updateCharacterTimecodeSource() {
    UpdateTimecodeSource(static_cast<FBPropertyListObject*>(mCharacterTimecodeSourceProperty),
                         CharacterTimecode, CharacterHour, CharacterMinute, CharacterSecond,
                         CharacterFrame);
}

void ZRHUDShader::_updateCameraTimecodeSource() {
    UpdateTimecodeSource(static_cast<FBPropertyListObject*>(mCameraTimecodeSourceProperty),
                         CameraTimecode, CameraHour, CameraMinute, CameraSecond, CameraFrame);
}

void ZRHUDShader::OnConnectionNotify(HISender, HKEvent event) {
    FBEventConnectionNotify notification(event);
    const FBPlug* destination = notification.DstPlug;
    const FBConnectionAction action = notification.Action;
    const bool sourceChanged = action == kFBConnectedSrc || action == kFBDisconnectedSrc;
    if (!sourceChanged || !destination) {
        return;
    }
    if (destination == mCharacterTimecodeSourceProperty) {
        _updateCharacterTimecodeSource();
    } else if (destination == mCameraTimecodeSourceProperty) {
        _updateCameraTimecodeSource();
    }
}

namespace {

// Brings one group's four fields and its timecode property in step: from the timecode when it
// is bound to a source, else the timecode from the fields.
void SyncTimecodeGroup(FBPropertyAnimatableTimeCode& timecode, FBPropertyAnimatableInt& hour,
                       FBPropertyAnimatableInt& minute, FBPropertyAnimatableInt& second,
                       FBPropertyAnimatableInt& frame) {
    if (timecode.GetSrcCount() != 0) {
        double raw[3] = {0.0, 0.0, 0.0};
        timecode.GetData(raw, sizeof(raw), nullptr);
        const int seconds = TruncateToInt(raw[0]);
        const int frames = TruncateToInt(raw[1]);
        const int hours = (seconds / 60) / 60;
        hour = hours;
        minute = seconds / 60 - 60 * hours;
        second = seconds - 60 * (seconds / 60);
        frame = frames;
    } else {
        FBTimeCode composed(FBTimeCode::NTSC_DROP);
        composed.SetTimeCode(hour, minute, second, static_cast<float>(static_cast<int>(frame)));
        timecode = composed;
    }
}

} // namespace

void ZRHUDShader::_updateTimecodeProperties() {
    SyncTimecodeGroup(CharacterTimecode, CharacterHour, CharacterMinute, CharacterSecond,
                      CharacterFrame);
    SyncTimecodeGroup(CameraTimecode, CameraHour, CameraMinute, CameraSecond, CameraFrame);
}

// =============================================================================================
// Scene-file fields: the four markers

bool ZRHUDShader::FbxStore(FBFbxObject* object) {
    for (int i = 0; i < 4; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), "HUD_Marker_%02d", i);
        object->FieldWriteBegin(name);
        object->FieldWriteC(TextOf(mMarkers[i].Name));
        object->FieldWriteI(mMarkers[i].Frame);
        object->FieldWriteI(mMarkers[i].Shown ? 1 : 0);
        object->FieldWriteEnd();
    }
    return true;
}

bool ZRHUDShader::FbxRetrieve(FBFbxObject* object, FBRenderer*) {
    for (int i = 0; i < 4; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), "HUD_Marker_%02d", i);
        if (!object->FieldReadBegin(name)) {
            continue;
        }
        const char* text = object->FieldReadC();
        mMarkers[i].Name = text ? text : "";
        mMarkers[i].Frame = object->FieldReadI();
        mMarkers[i].Shown = object->FieldReadI() != 0;
        object->FieldReadEnd();
    }
    return true;
}

// =============================================================================================
// The overlay pass

void ZRHUDShader::ShadeModel(FBRenderOptions*, FBShaderModelInfo* info, FBRenderingPass) {
    if (!info) {
        return;
    }
    _updateTimecodeProperties();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    const int bar = MaskBarHeight(w, h, Aspect);

    // Host state the pushes below leave changed, put back at the end: the pops end in
    // model-view mode, and FTGL binds its glyph textures and sets the texture environment
    // where no push of texture state encloses it alone (a texture-bit push around the nested
    // pushes is not restored by Mesa's glPopAttrib).
    GLint hostMatrixMode = GL_MODELVIEW;
    GLint hostTexture = 0;
    GLint hostTextureMode = GL_MODULATE;
    glGetIntegerv(GL_MATRIX_MODE, &hostMatrixMode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &hostTexture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &hostTextureMode);

    // Pixel frame: one unit a viewport pixel, origin bottom-left, y up.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);

    // With no current camera the last focal length and name stay on show.
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        mFocalLength = static_cast<float>(CameraFocalLength(*camera));
        mCameraName = TextOf(camera->Name);
    }

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    RenderBloop(w, h);

    SetColor(MaskColor);
    glBegin(GL_QUADS);
    glVertex2i(0, h);
    glVertex2i(0, h - bar);
    glVertex2i(w, h - bar);
    glVertex2i(w, h);
    glVertex2i(0, bar);
    glVertex2i(0, 0);
    glVertex2i(w, 0);
    glVertex2i(w, bar);
    glEnd();

    RenderTimeline(w, h);
    RenderReticle(w, h);

    glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);

    const FBColorAndAlpha fontColor = FontColor;
    SetColor(fontColor);

    const FBTime now = mSystem.LocalTime;
    const long long sceneFrame = now.GetFrame(kFBTimeModeDefault);
    int hours = 0, minutes = 0, seconds = 0, frames = 0, field = 0, milliseconds = 0;
    now.GetTime(hours, minutes, seconds, frames, field, milliseconds, kFBTimeModeDefault);

    // One buffer serves every formatted value in turn; snprintf cuts what does not fit.
    char value[256];
    const int bottom = 24;
    const int top = h - 48;
    if (ShowSceneFrame) {
        std::snprintf(value, sizeof(value), "%05lld", sceneFrame);
        RenderText(value, FrameOffset, bottom, "FRAME");
    }
    if (ShowSceneTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
        RenderText(value, SceneTCOffset, bottom, "SCENE");
    }
    if (ShowCharacterTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", static_cast<int>(CharacterHour),
                      static_cast<int>(CharacterMinute), static_cast<int>(CharacterSecond),
                      static_cast<int>(CharacterFrame));
        RenderText(value, CharacterTCOffset, bottom, "CHARACTER");
    }
    if (ShowCameraTimecode) {
        std::snprintf(value, sizeof(value), "%02d:%02d:%02d:%02d", static_cast<int>(CameraHour),
                      static_cast<int>(CameraMinute), static_cast<int>(CameraSecond),
                      static_cast<int>(CameraFrame));
        RenderText(value, CameraTCOffset, bottom, "CAMERA");
    }
    if (ShowFocalLength) {
        std::snprintf(value, sizeof(value), "%0.01f", mFocalLength);
        RenderText(value, FocalLengthOffset, top, "FOCAL LENGTH");
    }
    if (ShowCameraName) {
        std::snprintf(value, sizeof(value), "%s", mCameraName.Buffer());
        RenderText(value, CameraNameOffset, top, "CAMERA");
    }
    if (ShowInteroccular) {
        std::snprintf(value, sizeof(value), "%0.01f", static_cast<double>(Interoccular));
        RenderText(value, InteroccularOffset, top, "IO");
    }
    if (ShowConvergence) {
        std::snprintf(value, sizeof(value), "%0.01f", static_cast<double>(Convergence));
        RenderText(value, ConvergenceOffset, top, "CONVERGENCE");
    }
    if (ShowFQN) {
        RenderText(TextOf(FQN), FQNOffset, top, "FQN");
    }
    if (ShowSlate) {
        RenderText(TextOf(Slate), SlateOffset, top, "SLATE");
    }
    if (ShowFPS) {
        const double period = mAverageFrameMs;
        std::snprintf(value, sizeof(value), "%0.01f", period > 0.0 ? 1.0 / (period / 1000.0) : 0.0);
        RenderText(value, FPSOffset, top, "FRAMERATE");
    }
    if (ShowValue1) {
        std::snprintf(value, sizeof(value), "%0.1f", static_cast<double>(Value1));
        RenderText(value, Value1OffsetX, Value1OffsetY, TextOf(Value1Label));
    }
    if (ShowValue2) {
        std::snprintf(value, sizeof(value), "%0.1f", static_cast<double>(Value2));
        RenderText(value, Value2OffsetX, Value2OffsetY, TextOf(Value2Label));
    }

    FBPlayerControl player(nullptr);
    const float alpha = static_cast<float>(fontColor[3]);
    const char* status = "READY";
    if (player.IsRecording) {
        glColor4f(1.0f, 0.0f, 0.0f, alpha);
        status = " REC ";
    } else if (Standby) {
        glColor4f(1.0f, 1.0f, 0.0f, alpha);
        status = "STDBY";
    } else {
        glColor4f(0.0f, 1.0f, 0.0f, alpha);
    }
    RenderText(status, StatusOffset, bottom, nullptr);

    if (Saving) {
        glColor4f(0.0f, 0.0f, 0.0f, 0.85f);
        glBegin(GL_QUADS);
        glVertex2i(0, 0);
        glVertex2i(w, 0);
        glVertex2i(w, h);
        glVertex2i(0, h);
        glEnd();
        if (Usable(mMessageFont)) {
            const char* message = TextOf(SaveMessage);
            const FTPoint upper =
                mMessageFont->BBox(message, -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0)).Upper();
            glColor3f(1.0f, 1.0f, 1.0f);
            mMessageFont->Render(message, -1,
                                 FTPoint((w / 2) - 0.5 * upper.X(), (h / 2) - 0.5 * upper.Y(), 0),
                                 FTPoint(0, 0, 0), FTGL::RENDER_ALL);
        }
    }

    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, hostTextureMode);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(hostTexture));
    glMatrixMode(static_cast<GLenum>(hostMatrixMode));
}

// A value, drawn 5 pixels tighter a character than its face, and its label under it.
void ZRHUDShader::RenderText(const char* text, int x, int y, const char* label) {
    if (Usable(mValueFont)) {
        mValueFont->Render(text, -1, FTPoint(x, y, 0), FTPoint(-5.0, 0, 0), FTGL::RENDER_ALL);
    }
    if (ShowLabels && label && Usable(mLabelFont)) {
        mLabelFont->Render(label, -1, FTPoint(x + 5, y - 16, 0), FTPoint(0, 0, 0),
                           FTGL::RENDER_ALL);
    }
}

void ZRHUDShader::RenderTimeline(int width, int) {
    if (!ShowTimeline) {
        return;
    }
    const int w = width;
    const int v = TimelineOffset;
    const FBColorAndAlpha fontColor = FontColor;
    SetColor(fontColor);
    glBegin(GL_LINE_LOOP);
    glVertex2i(10, v + 20);
    glVertex2i(10, v);
    glVertex2i(w - 10, v);
    glVertex2i(w - 10, v + 20);
    glEnd();

    FBPlayerControl player(nullptr);
    const int start = static_cast<int>(FBTime(player.LoopStart).GetFrame(kFBTimeModeDefault));
    const int end = static_cast<int>(FBTime(player.LoopStop).GetFrame(kFBTimeModeDefault));
    // An empty range has no frame-to-pixel mapping: the outline alone stands for it.
    if (end == start) {
        return;
    }
    const int current = static_cast<int>(FBTime(mSystem.LocalTime).GetFrame(kFBTimeModeDefault));
    const int inFrame = InFrame;
    const int outFrame = OutFrame;
    const int bandIn = inFrame < start ? start : std::min(inFrame, end);
    const int bandOut = std::min(std::max(bandIn, outFrame), end);

    const float length = static_cast<float>(w - 20);
    const int cursorX = TimelineX(current, start, end, length);
    const int inX = TimelineX(bandIn, start, end, length);
    const int outX = TimelineX(bandOut, start, end, length);

    const FBColorAndAlpha mask = MaskColor;
    glColor4f(static_cast<float>(mask[0] - kColorShift), static_cast<float>(mask[1] + kColorShift),
              static_cast<float>(mask[2] - kColorShift), 0.25f);
    glBegin(GL_QUADS);
    glVertex2i(inX, v + 19);
    glVertex2i(inX, v + 1);
    glVertex2i(outX, v + 1);
    glVertex2i(outX, v + 19);
    glEnd();

    SetColor(fontColor);
    for (MarkerSlot& slot : mMarkers) {
        const int frame = slot.Frame;
        if (!slot.Shown || frame < start || frame > end) {
            continue;
        }
        const int x = TimelineX(frame, start, end, length);
        glBegin(GL_POLYGON);
        glVertex2i(x, v + 11);
        glVertex2i(x - 10, v + 1);
        glVertex2i(x + 10, v + 1);
        glEnd();
        if (Usable(mLabelFont)) {
            const char* name = TextOf(slot.Name);
            const FTPoint upper =
                mLabelFont->BBox(name, -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0)).Upper();
            mLabelFont->Render(name, -1, FTPoint(x - 0.5 * upper.X(), v - upper.Y() - 5.0, 0),
                               FTPoint(0, 0, 0), FTGL::RENDER_ALL);
        }
    }

    glColor4f(static_cast<float>(mask[0] + kColorShift), static_cast<float>(mask[1] - kColorShift),
              static_cast<float>(mask[2] - kColorShift), 1.0f);
    glBegin(GL_QUADS);
    glVertex2i(cursorX - 2, v + 19);
    glVertex2i(cursorX - 2, v + 1);
    glVertex2i(cursorX + 2, v + 1);
    glVertex2i(cursorX + 2, v + 19);
    glEnd();
}

void ZRHUDShader::RenderReticle(int width, int height) {
    if (!ShowReticle) {
        return;
    }
    // The current camera may switch the reticle off with a Boolean property; with no camera
    // there is no gate.
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        FBProperty* gate = camera->PropertyList.Find(TextOf(ReticleBoundProperty), true);
        if (!gate) {
            gate = camera->PropertyList.Find("ShowOpticalCenter", true);
        }
        if (gate && gate->GetPropertyType() == kFBPT_bool) {
            bool shown = true;
            gate->GetData(&shown, sizeof(shown), nullptr);
            if (!shown) {
                return;
            }
        }
    }

    const int size = ReticleSize;
    const int x0 = static_cast<int>(width * 0.5 + size * (-0.5));
    const int y0 = static_cast<int>(height * 0.5 + size * (-0.5));

    glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    SetColor(ReticleColor);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mReticleTexture);
    // t runs from the top edge (0) to the bottom edge (1).
    glBegin(GL_QUADS);
    glTexCoord2i(0, 0);
    glVertex2i(x0, y0 + size);
    glTexCoord2i(0, 1);
    glVertex2i(x0, y0);
    glTexCoord2i(1, 1);
    glVertex2i(x0 + size, y0);
    glTexCoord2i(1, 0);
    glVertex2i(x0 + size, y0 + size);
    glEnd();
    glPopAttrib();
}

// A translucent red cross for the first "Bloop Light Duration" passes of each recording.
void ZRHUDShader::RenderBloop(int width, int height) {
    FBPlayerControl player(nullptr);
    if (!player.IsRecording) {
        mBloopDone = false;
        mBloopFrameCount = 0;
        return;
    }
    if (!player.IsPlaying || mBloopDone) {
        return;
    }
    // Tested before drawing too, so a duration of 0 or less, or one lowered below the passes
    // already drawn, ends the flash instead of drawing it for the rest of the recording.
    const int duration = BloopLightDuration;
    if (mBloopFrameCount >= duration) {
        mBloopDone = true;
        return;
    }
    const int w = width;
    const int h = height;
    glColor4f(1.0f, 0.0f, 0.0f, 0.25f);
    glBegin(GL_QUADS);
    glVertex2i(0, h - 75);
    glVertex2i(w - 75, 0);
    glVertex2i(w, 40);
    glVertex2i(40, h);
    glVertex2i(0, 75);
    glVertex2i(75, 0);
    glVertex2i(w, h - 75);
    glVertex2i(w - 75, h);
    glEnd();
    ++mBloopFrameCount;
    if (mBloopFrameCount >= duration) {
        mBloopDone = true;
    }
}
