#pragma once
// ZRHUDShader: a shader that draws a heads-up display over the whole viewport instead of
// shading its model. All of its settings and live HUD data are host properties.

#include <string>

#include <QDebug>

#include <fbsdk/fbsdk.h>

#include "compose/text_items.h"
#include "model/bloop_light.h"
#include "model/bloop_records.h"
#include "model/frame_timing.h"
#include "zrhudshader_lifetime.h"

class ContextObjectsList;
class DrawList;
class GlyphAtlas;
class HudFont;
class ScaledFonts;
struct FrameSnapshot;
struct HudText;

using namespace ORSDK2015;

class ZRHUDShader : public FBShader {
public:
    explicit ZRHUDShader(const char* name);
    ~ZRHUDShader() override;

    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    void FBDelete() override;
    bool FBCreate() override;
    void FBDestroy() override;

    // Draws the HUD; called by the host with the viewer's GL context current.
    void ShadeModel(FBRenderOptions* options, FBShaderModelInfo* info,
                    FBRenderingPass pass) override;
    bool FbxStore(FBFbxObject* object) override;
    bool FbxRetrieve(FBFbxObject* object, FBRenderer* renderer) override;

    // Chooses (or, with null, clears) the object that feeds a timecode. Binding follows from the
    // host's notification of the list change.
    void setCharacterTimecodeSource(FBComponent* source);
    void setCameraTimecodeSource(FBComponent* source);

    // Host callbacks, registered at creation and removed at destruction.
    void OnPerFrameRenderingPipelineCallback(HISender sender, HKEvent event);
    void OnConnectionNotify(HISender sender, HKEvent event);

private:
    // The shader's panel and layout are its own editors: the panel writes the marker slots and
    // the in and out frames; both follow the shader's lifetime.
    friend class QtWidget;
    friend class ZRHUDShaderLayout;
    // What the few tests that still look inside the shader read (tests/support/shader_insides.h).
    friend struct ShaderInsides;

    struct MarkerSlot {
        FBPropertyString Name;          // "Marker %d Name"
        FBPropertyAnimatableInt Frame;  // "Marker %d Frame"
        FBPropertyAnimatableBool Shown; // "Show Marker %d"
    };

    FBSystem mSystem;
    HudFont* mValueFont;   // OratorStd, 48
    HudFont* mLabelFont;   // Arial, 16
    HudFont* mMessageFont; // Arial, 256
    // The same faces at the sizes of another "HUD Scale" or of a shrunk save message.
    ScaledFonts* mScaledFonts;
    // A pass reads what it shows into a snapshot, composes it into the draw list on the CPU
    // (the fonts' glyphs, the shapes' white block and the reticle's image all in the one
    // atlas), and draws the list in one call; a pass whose snapshot equals the one the list was
    // composed from draws the list again as it is.
    GlyphAtlas* mAtlas;
    DrawList* mDrawList;
    HudText* mText;
    FrameSnapshot* mSnapshot;
    FrameSnapshot* mComposedFrom;
    bool mComposed;
    // The reticle image's alpha, rows as the texture takes them; white is what it modulates.
    unsigned char* mReticleAlpha;
    int mReticleSide;
    // The GL objects the shader draws with in each context it has drawn in.
    ContextObjectsList* mContextObjects;
    double mFocalLength;
    FBString mCameraName;
    BloopLight mBloop;
    unsigned char* mValueFontData;
    unsigned char* mArialFontData;
    // The viewer's redraw period, which the frame-rate item shows.
    FrameTiming mTiming;

    FBPropertyAnimatableColorAndAlpha MaskColor;
    FBPropertyAnimatableColorAndAlpha FontColor;
    FBPropertyAnimatableDouble Aspect;
    FBPropertyAnimatableBool ShowFocalLength;
    FBPropertyInt FocalLengthOffset;
    FBPropertyAnimatableBool ShowCameraName;
    FBPropertyInt CameraNameOffset;
    FBPropertyAnimatableBool ShowFQN;
    FBPropertyString FQN;
    FBPropertyInt FQNOffset;
    FBPropertyAnimatableBool ShowSlate;
    FBPropertyString Slate;
    FBPropertyInt SlateOffset;
    FBPropertyAnimatableBool ShowFPS;
    FBPropertyInt FPSOffset;
    FBPropertyAnimatableBool ShowSceneFrame;
    FBPropertyInt FrameOffset;
    FBPropertyAnimatableBool ShowSceneTimecode;
    FBPropertyInt SceneTCOffset;
    FBPropertyAnimatableBool ShowInteroccular;
    FBPropertyAnimatableDouble Interoccular;
    FBPropertyInt InteroccularOffset;
    FBPropertyAnimatableBool ShowConvergence;
    FBPropertyAnimatableDouble Convergence;
    FBPropertyInt ConvergenceOffset;
    FBPropertyAnimatableBool ShowCharacterTimecode;
    FBProperty* mCharacterTimecodeSourceProperty;
    FBPropertyAnimatableInt CharacterHour;
    FBPropertyAnimatableInt CharacterMinute;
    FBPropertyAnimatableInt CharacterSecond;
    FBPropertyAnimatableInt CharacterFrame;
    FBPropertyAnimatableTimeCode CharacterTimecode;
    FBPropertyInt CharacterTCOffset;
    FBPropertyAnimatableBool ShowCameraTimecode;
    FBProperty* mCameraTimecodeSourceProperty;
    FBPropertyAnimatableInt CameraHour;
    FBPropertyAnimatableInt CameraMinute;
    FBPropertyAnimatableInt CameraSecond;
    FBPropertyAnimatableInt CameraFrame;
    FBPropertyAnimatableTimeCode CameraTimecode;
    FBPropertyInt CameraTCOffset;
    FBPropertyAnimatableBool ShowValue1;
    FBPropertyAnimatableDouble Value1;
    FBPropertyString Value1Label;
    FBPropertyInt Value1OffsetX;
    FBPropertyInt Value1OffsetY;
    FBPropertyAnimatableBool ShowValue2;
    FBPropertyAnimatableDouble Value2;
    FBPropertyString Value2Label;
    FBPropertyInt Value2OffsetX;
    FBPropertyInt Value2OffsetY;
    FBPropertyInt StatusOffset;
    FBPropertyAnimatableBool Saving;
    FBPropertyString SaveMessage;
    FBPropertyAnimatableBool Standby;
    FBPropertyAnimatableBool ShowTimeline;
    FBPropertyInt TimelineOffset;
    FBPropertyAnimatableInt InFrame;
    FBPropertyAnimatableInt OutFrame;
    FBPropertyAnimatableBool ShowLabels;
    FBPropertyAnimatableInt BloopLightDuration;
    FBPropertyAnimatableColorAndAlpha ReticleColor;
    FBPropertyAnimatableInt ReticleSize;
    FBPropertyAnimatableBool ShowReticle;
    FBPropertyString ReticleBoundProperty;
    MarkerSlot mMarkers[4];
    // Added since, created after the others in this order.
    FBPropertyAnimatableDouble HUDScale;
    FBPropertyAnimatableBool KeepOnScreen;
    FBPropertyInt TimecodeTolerance; // whole frames; below 0 off
    FBPropertyAnimatableColorAndAlpha DriftColor;
    // Read-only: the latest of mBloopRecords.
    FBPropertyInt LastBloopFrame;
    FBPropertyString LastBloopTimecode;
    // Where the flashes of the latest recordings began; kept in the scene file.
    BloopRecords mBloopRecords;
    // Lives and dies with the shader; tells the layout and the panel when the shader is gone
    // and when its markers were read back.
    ZRHUDShaderLifetime mLifetime;

    // zrhudshader_shader.cpp
    void _createProperties();
    bool _loadResources();
    void _releaseResources();
    bool _loadReticle();
    // The properties of each text item, found by their display names.
    struct ItemProperties {
        FBProperty* show;
        FBProperty* x;
        FBProperty* y;
        FBProperty* label;
        FBProperty* value[4];
        FBProperty* timecode; // a timecode group's, which its binding connects
    };
    ItemProperties mItemProperties[kTextItemCount];
    void _findItemProperties();

    // zrhudshader_bloop_records.cpp
    void _createBloopRecordProperties();
    // Called on the first pass of a recording's flash.
    void _recordBloopStart();
    void _storeBloopRecords(FBFbxObject* object);
    void _retrieveBloopRecords(FBFbxObject* object);
    static void _readLastBloopFrame(HIObject object, void* data);
    static void _readLastBloopTimecode(HIObject object, void* data);
    // The text "Last Bloop Timecode" gives, kept until the next read.
    char mLastBloopTimecodeText[48];

    // zrhudshader_font_warmup.cpp
    // In a viewport of that size.
    void _warmFonts(int width, int height);
    void _warmTexts();
    void _warmSaveMessage(int width, int height);
    // The save message whose glyphs the message font holds.
    std::string mWarmedMessage;

    // zrhudshader_timecode.cpp
    void _updateTimecodeProperties();
    void _updateCharacterTimecodeSource();
    void _updateCameraTimecodeSource();

    // zrhudshader_overlay.cpp
    void ReadCurrentCamera();
    void ReadSnapshot(FBPlayerControl& player, int width, int height, FrameSnapshot& snapshot);
    void ReadItems(FrameSnapshot& snapshot);
    // Whether a timecode item's fields have drifted from the scene's, and the difference.
    bool ReadDrift(const ItemProperties& properties, const int fields[4], const int scene[4],
                   std::string& difference);
    bool ReticleGateOpen();
    bool StepBloop(FBPlayerControl& player);
};

// Connects destination to source and tells whether it now reads through a source. ConnectSrc
// gives no result to go by, so the sources are counted: a new connection adds one; one the
// destination already has leaves the count as it was, with that source still in place.
inline bool ConnectTimecodeSource(FBProperty& destination, FBProperty* source) {
    const int before = destination.GetSrcCount();
    destination.ConnectSrc(source, kFBConnectionTypeNone);
    const int after = destination.GetSrcCount();
    return after > before || (after == before && after > 0);
}

// Binds one timecode group to the first entry of its source list: to the first timecode
// property found on it by name, else to its four TC fields, else not at all (reset).
inline void UpdateTimecodeSource(FBPropertyListObject* sourceList,
                                 FBPropertyBaseAnimatable<FBTimeCode>& timecode,
                                 FBPropertyBaseAnimatable<int>& hour,
                                 FBPropertyBaseAnimatable<int>& minute,
                                 FBPropertyBaseAnimatable<int>& second,
                                 FBPropertyBaseAnimatable<int>& frame) {
    if (!sourceList) {
        return;
    }
    FBPropertyBaseAnimatable<int>* fields[] = {&hour, &minute, &second, &frame};
    // The four fields without sources, at 0.
    auto clearFields = [&]() {
        for (FBPropertyBaseAnimatable<int>* field : fields) {
            field->DisconnectAllSrc();
        }
        for (FBPropertyBaseAnimatable<int>* field : fields) {
            *field = 0;
        }
    };
    // The timecode at 00:00:00:00.
    auto clearTimecode = [&]() {
        FBTimeCode zero(FBTimeCode::NTSC_DROP);
        zero.SetTimeCode(0, 0, 0, 0.0f);
        timecode = zero;
    };
    // Unbound: nothing connected, everything at zero.
    auto reset = [&]() {
        timecode.DisconnectAllSrc();
        clearFields();
        clearTimecode();
    };

    FBComponent* source = sourceList->GetCount() > 0 ? sourceList->GetAt(0) : nullptr;
    if (!source) {
        reset();
        return;
    }

    static const struct {
        const char* name;
        const char* message;
    } timecodeNames[] = {
        {"master", "Connecting to 'master' timecode property"},
        {"amc:timecode", "Connecting to 'amc:timecode' timecode property"},
        {"Timecode", "Connecting to 'Timecode' timecode property"},
        {"timecode", "Connecting to 'timecode' timecode property"},
        {"TimeCode", "Connecting to 'TimeCode' timecode property"},
    };
    // The first of the names that is a timecode property and takes the connection; a property
    // of another kind under one of them is passed over.
    for (const auto& candidate : timecodeNames) {
        FBProperty* found = source->PropertyList.Find(candidate.name, true);
        if (!found || found->GetPropertyType() != kFBPT_TimeCode) {
            continue;
        }
        timecode.SetAnimated(true);
        if (ConnectTimecodeSource(timecode, found)) {
            qDebug() << candidate.message;
            clearFields();
            return;
        }
    }

    qDebug() << "Connecting to 'TCHour, TCMinute, TCSecond, TCFRame' timecode properties";
    FBProperty* sources[] = {
        source->PropertyList.Find("TCHour", true),
        source->PropertyList.Find("TCMinute", true),
        source->PropertyList.Find("TCSecond", true),
        source->PropertyList.Find("TCFrame", true),
    };
    for (FBProperty* found : sources) {
        if (!found) {
            reset();
            return;
        }
    }
    timecode.DisconnectAllSrc();
    clearTimecode();
    // All four or none: a field the source cannot feed (a text, say) leaves the group unbound.
    for (int i = 0; i < 4; ++i) {
        fields[i]->SetAnimated(true);
        if (!ConnectTimecodeSource(*fields[i], sources[i])) {
            reset();
            return;
        }
    }
}

// The shader's creator, as registered with the host, and its registrations (once per load).
HIObject RegisterShaderZRHUDSHADER__CLASS(HIObject owner, const char* name, void* data);
void FBModuleZRHUDShader();
