#include "zrhudshader_shader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <QFile>
#include <QImage>

#include "compose/compose_hud.h"
#include "compose/draw_list.h"
#include "compose/frame_snapshot.h"
#include "gl/context_objects.h"
#include "gl/renderer.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"
#include "zrhudshader_qt.h"
#include "zrhudshader_readers.h"

using namespace ORSDK2015;

// The shader's identity, construction, property table, resources, creation and destruction, and
// its scene-file fields. The overlay pass lives in zrhudshader_overlay.cpp, the timecode sources
// in zrhudshader_timecode.cpp.

int ZRHUDShader::TypeInfo = FBPlug::mGlobalTypeInfo++;

namespace {

const char* const kShaderLabel = "Zorvane HUD Shader";

// ---------------------------------------------------------------------------------------------
// The property table: what a row holds and how a row becomes a host property.

// How each kind is created: see Create.
enum PropertyKind {
    kAnimBool,     // animatable, "Bool"
    kAnimInt,      // animatable, "Integer"
    kAnimNumber,   // animatable, "Number"
    kAnimColor,    // animatable, "ColorAndAlpha"
    kAnimTimecode, // animatable, "TimeCode"
    kText,         // published String
    kInt,          // published plain int
    kObjectList,   // created by the host, which hands back the only handle to it
};

// The host's data-type names of the animatable kinds, in the order of PropertyKind.
const char* const kDataTypeNames[] = {"Bool", "Integer", "Number", "ColorAndAlpha", "TimeCode"};

// A value as a row gives it: up to four numbers (a Boolean as 1 or 0) or a text, and for a
// number the range it is kept in, if any.
struct Value {
    double number[4];
    const char* text;
    bool ranged;
    double minimum, maximum;
};

Value Bool(bool on) {
    return {{on ? 1.0 : 0.0}, nullptr, false, 0.0, 0.0};
}

Value Int(int value) {
    return {{static_cast<double>(value)}, nullptr, false, 0.0, 0.0};
}

Value Number(double value) {
    return {{value}, nullptr, false, 0.0, 0.0};
}

// A number kept between minimum and maximum, both limits active.
Value RangedNumber(double value, double minimum, double maximum) {
    return {{value}, nullptr, true, minimum, maximum};
}

Value Color(double r, double g, double b, double a) {
    return {{r, g, b, a}, nullptr, false, 0.0, 0.0};
}

Value Text(const char* text) {
    return {{}, text, false, 0.0, 0.0};
}

const Value kNoValue = {{}, nullptr, false, 0.0, 0.0};

struct PropertyRow {
    // The last column is left out but for an object list.
    PropertyRow(FBProperty* member, const char* name, PropertyKind kind, Value value,
                FBProperty** list = nullptr)
        : member(member), name(name), kind(kind), value(value), list(list) {}

    FBProperty* member; // of the class its kind names; null for an object list
    const char* name;   // the display name, exactly
    PropertyKind kind;
    Value value;       // what the property holds from its creation on
    FBProperty** list; // an object list: where the handle the host returns is kept
};

// Creates one row's property with its row's value. Animatable kinds are created with it; String
// and Int are published, then given it.
void Create(FBComponent* owner, const PropertyRow& row) {
    const Value& value = row.value;
    switch (row.kind) {
    case kAnimBool:
    case kAnimInt:
    case kAnimNumber:
    case kAnimColor:
    case kAnimTimecode:
        static_cast<FBPropertyAnimatable*>(row.member)
            ->Init(owner, row.name, kDataTypeNames[row.kind], value.number);
        if (value.ranged) {
            row.member->SetMinMax(value.minimum, value.maximum, true, true);
        }
        break;
    case kText:
        owner->PropertyAdd(row.member->CreateInternal(owner, row.name, nullptr, nullptr));
        *static_cast<FBPropertyString*>(row.member) = value.text;
        break;
    case kInt:
        owner->PropertyAdd(row.member->CreateInternal(owner, row.name, nullptr, nullptr));
        *static_cast<FBPropertyInt*>(row.member) = static_cast<int>(value.number[0]);
        break;
    case kObjectList:
        *row.list = owner->PropertyCreate(row.name, kFBPT_object, "", false, false, nullptr);
        break;
    }
}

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
      mAtlas(nullptr), mDrawList(nullptr), mText(nullptr), mSnapshot(nullptr),
      mComposedFrom(nullptr), mComposed(false), mReticleAlpha(nullptr), mReticleSide(0),
      mContextObjects(nullptr), mFocalLength(0.0), mValueFontData(nullptr), mArialFontData(nullptr),
      mCharacterTimecodeSourceProperty(nullptr), mCameraTimecodeSourceProperty(nullptr),
      mItemProperties() {
    mLastBloopTimecodeText[0] = '\0';
}

ZRHUDShader::~ZRHUDShader() = default;

// =============================================================================================
// Properties

void ZRHUDShader::_createProperties() {
    // Every property, in creation order: the HUD items, the four marker slots (a name starts as
    // the empty text rather than none), then the colours and the positions of the items, and last
    // those added since.
    // clang-format off
    const PropertyRow properties[] = {
        // member               display name                 kind           default
        {&ShowLabels,            "Show Labels",               kAnimBool,     Bool(true)},
        {&ShowTimeline,          "Show Timeline",             kAnimBool,     Bool(true)},
        {&InFrame,               "In Frame",                  kAnimInt,      Int(0)},
        {&OutFrame,              "Out Frame",                 kAnimInt,      Int(0)},
        {&ShowFQN,               "Show FQN",                  kAnimBool,     Bool(true)},
        {&FQN,                   "FQN",                       kText,
         Text("999_00A_001_0A01_X1_PC001_AV001")},
        {&ShowSlate,             "Show Slate",                kAnimBool,     Bool(false)},
        {&Slate,                 "Slate",                     kText,         Text("999A1")},
        {&ShowFPS,               "Show FPS",                  kAnimBool,     Bool(false)},
        {&Saving,                "Saving",                    kAnimBool,     Bool(false)},
        {&Standby,               "Standby",                   kAnimBool,     Bool(false)},
        {&ShowReticle,           "Show Reticle",              kAnimBool,     Bool(false)},
        {&ReticleBoundProperty,  "Reticle Bound Property",    kText,         Text("ShowCrosshair")},
        {&SaveMessage,           "Save Message",              kText,         Text("Saving...")},
        {&Aspect,                "Aspect",                    kAnimNumber,
         RangedNumber(2.35, 1.0, 3.0)},
        {&ShowFocalLength,       "Show Focal Length",         kAnimBool,     Bool(true)},
        {&ShowCameraName,        "Show Camera Name",          kAnimBool,     Bool(false)},
        {&ShowInteroccular,      "Show Interoccular",         kAnimBool,     Bool(false)},
        {&Interoccular,          "Interoccular",              kAnimNumber,   Number(0.0)},
        {&ShowConvergence,       "Show Convergence",          kAnimBool,     Bool(false)},
        {&Convergence,           "Convergence",               kAnimNumber,   Number(0.0)},
        {&ShowSceneFrame,        "Show Scene Frame",          kAnimBool,     Bool(true)},
        {&ShowSceneTimecode,     "Show Scene Timecode",       kAnimBool,     Bool(true)},
        {&ShowCharacterTimecode, "Show Character Timecode",   kAnimBool,     Bool(true)},
        // An object list has no member: the host creates it and hands back the only handle.
        {nullptr,                "Character Timecode Source", kObjectList,   kNoValue,
         &mCharacterTimecodeSourceProperty},
        {&CharacterHour,         "Character Hour",            kAnimInt,      Int(0)},
        {&CharacterMinute,       "Character Minute",          kAnimInt,      Int(0)},
        {&CharacterSecond,       "Character Second",          kAnimInt,      Int(0)},
        {&CharacterFrame,        "Character Frame",           kAnimInt,      Int(0)},
        {&CharacterTimecode,     "Character Timecode",        kAnimTimecode, Number(0.0)},
        {&ShowCameraTimecode,    "Show Camera Timecode",      kAnimBool,     Bool(true)},
        {nullptr,                "Camera Timecode Source",    kObjectList,   kNoValue,
         &mCameraTimecodeSourceProperty},
        {&CameraHour,            "Camera Hour",               kAnimInt,      Int(0)},
        {&CameraMinute,          "Camera Minute",             kAnimInt,      Int(0)},
        {&CameraSecond,          "Camera Second",             kAnimInt,      Int(0)},
        {&CameraFrame,           "Camera Frame",              kAnimInt,      Int(0)},
        {&CameraTimecode,        "Camera Timecode",           kAnimTimecode, Number(0.0)},
        {&ShowValue1,            "Show Value 1",              kAnimBool,     Bool(false)},
        {&Value1,                "Value 1",                   kAnimNumber,   Number(0.0)},
        {&Value1Label,           "Value 1 Label",             kText,         Text("Value 1")},
        {&ShowValue2,            "Show Value 2",              kAnimBool,     Bool(false)},
        {&Value2,                "Value 2",                   kAnimNumber,   Number(0.0)},
        {&Value2Label,           "Value 2 Label",             kText,         Text("Value 2")},
        {&BloopLightDuration,    "Bloop Light Duration",      kAnimInt,      Int(12)},
        {&ReticleColor,          "Reticle Color",             kAnimColor,    Color(1, 0, 0, 0.9)},
        {&ReticleSize,           "Reticle Size",              kAnimInt,      Int(50)},
        {&mMarkers[0].Shown,     "Show Marker 1",             kAnimBool,     Bool(false)},
        {&mMarkers[0].Name,      "Marker 1 Name",             kText,         Text("")},
        {&mMarkers[0].Frame,     "Marker 1 Frame",            kAnimInt,      Int(0)},
        {&mMarkers[1].Shown,     "Show Marker 2",             kAnimBool,     Bool(false)},
        {&mMarkers[1].Name,      "Marker 2 Name",             kText,         Text("")},
        {&mMarkers[1].Frame,     "Marker 2 Frame",            kAnimInt,      Int(0)},
        {&mMarkers[2].Shown,     "Show Marker 3",             kAnimBool,     Bool(false)},
        {&mMarkers[2].Name,      "Marker 3 Name",             kText,         Text("")},
        {&mMarkers[2].Frame,     "Marker 3 Frame",            kAnimInt,      Int(0)},
        {&mMarkers[3].Shown,     "Show Marker 4",             kAnimBool,     Bool(false)},
        {&mMarkers[3].Name,      "Marker 4 Name",             kText,         Text("")},
        {&mMarkers[3].Frame,     "Marker 4 Frame",            kAnimInt,      Int(0)},
        {&MaskColor,             "Mask Color",                kAnimColor,    Color(0, 0, 0, 0.75)},
        {&FontColor,             "Font Color",                kAnimColor,    Color(1, 1, 1, 1)},
        {&TimelineOffset,        "Timeline Offset",           kInt,          Int(90)},
        {&FocalLengthOffset,     "Focal Length Offset",       kInt,          Int(10)},
        {&CameraNameOffset,      "Camera Name Offset",        kInt,          Int(200)},
        {&InteroccularOffset,    "Interoccular Offset",       kInt,          Int(200)},
        {&ConvergenceOffset,     "Convergence Offset",        kInt,          Int(400)},
        {&FQNOffset,             "FQN Offset",                kInt,          Int(600)},
        {&SlateOffset,           "Slate Offset",              kInt,          Int(1400)},
        {&FrameOffset,           "Frame Offset",              kInt,          Int(10)},
        {&SceneTCOffset,         "Scene TC Offset",           kInt,          Int(200)},
        {&CharacterTCOffset,     "Character TC Offset",       kInt,          Int(500)},
        {&CameraTCOffset,        "Camera TC Offset",          kInt,          Int(800)},
        {&StatusOffset,          "Status Offset",             kInt,          Int(1700)},
        {&Value1OffsetX,         "Value 1 Offset X",          kInt,          Int(1200)},
        {&Value1OffsetY,         "Value 1 Offset Y",          kInt,          Int(24)},
        {&Value2OffsetX,         "Value 2 Offset X",          kInt,          Int(1450)},
        {&Value2OffsetY,         "Value 2 Offset Y",          kInt,          Int(24)},
        {&FPSOffset,             "FPS Offset",                kInt,          Int(1600)},
        // Added since the 77 above.
        {&HUDScale,              "HUD Scale",                 kAnimNumber,   Number(1.0)},
        {&KeepOnScreen,          "Keep On Screen",            kAnimBool,     Bool(false)},
        {&TimecodeTolerance,     "Timecode Tolerance",        kInt,          Int(-1)},
        {&DriftColor,            "Drift Color",               kAnimColor,    Color(1, 0.75, 0, 1)},
    };
    // clang-format on
    for (const PropertyRow& row : properties) {
        Create(this, row);
    }
    // The two that the host shows and only the shader sets, from its bloop records.
    _createBloopRecordProperties();
}

// =============================================================================================
// Resources: fonts and the reticle image from the embedded bundle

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

// The reticle image's alpha, in OpenGL's bottom-up row order as its texture took it; the image
// is white, which is what a texel of the atlas stands for. False for an image that is not
// square.
bool ZRHUDShader::_loadReticle() {
    const QImage image = ToGLFormat(QImage(":resources/reticle-15-circle.png"));
    if (image.isNull() || image.width() != image.height()) {
        return false;
    }
    mReticleSide = image.width();
    mReticleAlpha = new unsigned char[static_cast<std::size_t>(mReticleSide) * mReticleSide];
    const unsigned char* rgba = image.bits();
    for (int i = 0; i < mReticleSide * mReticleSide; ++i) {
        mReticleAlpha[i] = rgba[4 * i + 3];
    }
    return true;
}

void ZRHUDShader::_findItemProperties() {
    static const char* const kFields[] = {" Hour", " Minute", " Second", " Frame"};
    for (int i = 0; i < kTextItemCount; ++i) {
        const TextItem& item = kTextItems[i];
        ItemProperties& found = mItemProperties[i];
        found = ItemProperties();
        found.show = PropertyList.Find(item.show, true);
        found.x = PropertyList.Find(item.offset, true);
        found.y = item.offsetY ? PropertyList.Find(item.offsetY, true) : nullptr;
        found.label = item.labelProperty ? PropertyList.Find(item.labelProperty, true) : nullptr;
        if (item.source == ItemSource::kProperty) {
            found.value[0] = PropertyList.Find(item.sourceName, true);
        } else if (item.source == ItemSource::kTimecodeFields) {
            for (int field = 0; field < 4; ++field) {
                const std::string name = std::string(item.sourceName) + kFields[field];
                found.value[field] = PropertyList.Find(name.c_str(), true);
            }
        }
    }
}

bool ZRHUDShader::_loadResources() {
    std::size_t size = 0;
    int error = 0;
    mValueFontData = ReadResource(":resources/OratorStd.otf", &size, &error);
    if (!mValueFontData) {
        qDebug() << "Couldn't open oratorstd font:" << error;
        return false;
    }
    mAtlas = new GlyphAtlas;
    mDrawList = new DrawList(*mAtlas);
    mText = new HudText;
    mSnapshot = new FrameSnapshot;
    mComposedFrom = new FrameSnapshot;
    mContextObjects = new ContextObjectsList;
    mValueFont = new HudFont(mValueFontData, size, *mDrawList);

    mArialFontData = ReadResource(":resources/Arial.ttf", &size, &error);
    if (!mArialFontData) {
        qDebug() << "Couldn't open arial font:" << error;
        // A failed shader is destroyed without FBDestroy: leave nothing behind.
        _releaseResources();
        return false;
    }
    mLabelFont = new HudFont(mArialFontData, size, *mDrawList);
    mMessageFont = new HudFont(mArialFontData, size, *mDrawList);
    mText->value = mValueFont;
    mText->label = mLabelFont;
    mText->message = mMessageFont;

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
    if (_loadReticle()) {
        mDrawList->SetCornerImage(mReticleAlpha, mReticleSide, mReticleSide);
    }
    _findItemProperties();
    // With a context current (one that can draw the pass), its limits bound the atlas, and the
    // atlas and the driver are made ready in it; with none the fonts are ready and the GL is
    // left alone.
    ContextObjects* objects = mContextObjects->Current();
    GLint viewport[4] = {0, 0, 0, 0};
    if (objects) {
        mAtlas->LimitTo(objects->features.maxTextureSize);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    _warmFonts(viewport[2], viewport[3]);
    if (objects) {
        WarmDriver(*objects, *mDrawList, std::max(viewport[2], 1), std::max(viewport[3], 1));
    }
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
    mWarmedMessage.clear();
    // GL objects are deleted in the context current now alone (the host makes its viewer's
    // current to destroy a shader); those of other contexts are left to those contexts' end.
    if (mContextObjects) {
        mContextObjects->Release();
        delete mContextObjects;
        mContextObjects = nullptr;
    }
    // After the fonts that add to them.
    delete mText;
    mText = nullptr;
    delete mDrawList;
    mDrawList = nullptr;
    delete mAtlas;
    mAtlas = nullptr;
    delete mSnapshot;
    mSnapshot = nullptr;
    delete mComposedFrom;
    mComposedFrom = nullptr;
    mComposed = false;
    delete[] mReticleAlpha;
    mReticleAlpha = nullptr;
    delete[] mValueFontData;
    mValueFontData = nullptr;
    delete[] mArialFontData;
    mArialFontData = nullptr;
}

// =============================================================================================
// Creation and destruction

bool ZRHUDShader::FBCreate() {
    _createProperties();

    {
        // A recording already running when the shader appears does not flash the bloop light.
        FBPlayerControl player(nullptr);
        mBloop = BloopLight(player.IsRecording ? static_cast<bool>(player.IsPlaying) : false);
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
// Scene-file fields: the four markers, then the bloop records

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
    _storeBloopRecords(object);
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
    _retrieveBloopRecords(object);
    mLifetime.NotifyMarkersRetrieved();
    return true;
}
