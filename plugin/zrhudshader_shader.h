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
struct TimecodeRate;

class ZRHUDShader : public ORSDK2015::FBShader {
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
    void ShadeModel(ORSDK2015::FBRenderOptions* options, ORSDK2015::FBShaderModelInfo* info,
                    ORSDK2015::FBRenderingPass pass) override;
    bool FbxStore(ORSDK2015::FBFbxObject* object) override;
    bool FbxRetrieve(ORSDK2015::FBFbxObject* object, ORSDK2015::FBRenderer* renderer) override;

    // Chooses (or, with null, clears) the object that feeds a timecode. Binding follows from the
    // host's notification of the list change.
    void setCharacterTimecodeSource(ORSDK2015::FBComponent* source);
    void setCameraTimecodeSource(ORSDK2015::FBComponent* source);

    // Host callbacks, registered at creation and removed at destruction.
    void OnPerFrameRenderingPipelineCallback(ORSDK2015::HISender sender, ORSDK2015::HKEvent event);
    void OnConnectionNotify(ORSDK2015::HISender sender, ORSDK2015::HKEvent event);

private:
    // The shader's panel and layout are its own editors: the panel writes the marker slots and
    // the in and out frames; both follow the shader's lifetime.
    friend class QtWidget;
    friend class ZRHUDShaderLayout;

    struct MarkerSlot {
        ORSDK2015::FBPropertyString Name;          // "Marker %d Name"
        ORSDK2015::FBPropertyAnimatableInt Frame;  // "Marker %d Frame"
        ORSDK2015::FBPropertyAnimatableBool Shown; // "Show Marker %d"
    };

    ORSDK2015::FBSystem mSystem;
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
    ORSDK2015::FBString mCameraName;
    BloopLight mBloop;
    unsigned char* mValueFontData;
    unsigned char* mArialFontData;
    // The viewer's redraw period, which the frame-rate item shows.
    FrameTiming mTiming;

    ORSDK2015::FBPropertyAnimatableColorAndAlpha MaskColor;
    ORSDK2015::FBPropertyAnimatableColorAndAlpha FontColor;
    ORSDK2015::FBPropertyAnimatableDouble Aspect;
    ORSDK2015::FBPropertyAnimatableBool ShowFocalLength;
    ORSDK2015::FBPropertyInt FocalLengthOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowCameraName;
    ORSDK2015::FBPropertyInt CameraNameOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowFQN;
    ORSDK2015::FBPropertyString FQN;
    ORSDK2015::FBPropertyInt FQNOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowSlate;
    ORSDK2015::FBPropertyString Slate;
    ORSDK2015::FBPropertyInt SlateOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowFPS;
    ORSDK2015::FBPropertyInt FPSOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowSceneFrame;
    ORSDK2015::FBPropertyInt FrameOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowSceneTimecode;
    ORSDK2015::FBPropertyInt SceneTCOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowInteroccular;
    ORSDK2015::FBPropertyAnimatableDouble Interoccular;
    ORSDK2015::FBPropertyInt InteroccularOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowConvergence;
    ORSDK2015::FBPropertyAnimatableDouble Convergence;
    ORSDK2015::FBPropertyInt ConvergenceOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowCharacterTimecode;
    ORSDK2015::FBProperty* mCharacterTimecodeSourceProperty;
    ORSDK2015::FBPropertyAnimatableInt CharacterHour;
    ORSDK2015::FBPropertyAnimatableInt CharacterMinute;
    ORSDK2015::FBPropertyAnimatableInt CharacterSecond;
    ORSDK2015::FBPropertyAnimatableInt CharacterFrame;
    ORSDK2015::FBPropertyAnimatableTimeCode CharacterTimecode;
    ORSDK2015::FBPropertyInt CharacterTCOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowCameraTimecode;
    ORSDK2015::FBProperty* mCameraTimecodeSourceProperty;
    ORSDK2015::FBPropertyAnimatableInt CameraHour;
    ORSDK2015::FBPropertyAnimatableInt CameraMinute;
    ORSDK2015::FBPropertyAnimatableInt CameraSecond;
    ORSDK2015::FBPropertyAnimatableInt CameraFrame;
    ORSDK2015::FBPropertyAnimatableTimeCode CameraTimecode;
    ORSDK2015::FBPropertyInt CameraTCOffset;
    ORSDK2015::FBPropertyAnimatableBool ShowValue1;
    ORSDK2015::FBPropertyAnimatableDouble Value1;
    ORSDK2015::FBPropertyString Value1Label;
    ORSDK2015::FBPropertyInt Value1OffsetX;
    ORSDK2015::FBPropertyInt Value1OffsetY;
    ORSDK2015::FBPropertyAnimatableBool ShowValue2;
    ORSDK2015::FBPropertyAnimatableDouble Value2;
    ORSDK2015::FBPropertyString Value2Label;
    ORSDK2015::FBPropertyInt Value2OffsetX;
    ORSDK2015::FBPropertyInt Value2OffsetY;
    ORSDK2015::FBPropertyInt StatusOffset;
    ORSDK2015::FBPropertyAnimatableBool Saving;
    ORSDK2015::FBPropertyString SaveMessage;
    ORSDK2015::FBPropertyAnimatableBool Standby;
    ORSDK2015::FBPropertyAnimatableBool ShowTimeline;
    ORSDK2015::FBPropertyInt TimelineOffset;
    ORSDK2015::FBPropertyAnimatableInt InFrame;
    ORSDK2015::FBPropertyAnimatableInt OutFrame;
    ORSDK2015::FBPropertyAnimatableBool ShowLabels;
    ORSDK2015::FBPropertyAnimatableInt BloopLightDuration;
    ORSDK2015::FBPropertyAnimatableColorAndAlpha ReticleColor;
    ORSDK2015::FBPropertyAnimatableInt ReticleSize;
    ORSDK2015::FBPropertyAnimatableBool ShowReticle;
    ORSDK2015::FBPropertyString ReticleBoundProperty;
    MarkerSlot mMarkers[4];
    // Added since, created after the others in this order.
    ORSDK2015::FBPropertyAnimatableDouble HUDScale;
    ORSDK2015::FBPropertyAnimatableBool KeepOnScreen;
    ORSDK2015::FBPropertyInt TimecodeTolerance; // whole frames; below 0 off
    ORSDK2015::FBPropertyAnimatableColorAndAlpha DriftColor;
    // Read-only: the latest of mBloopRecords.
    ORSDK2015::FBPropertyInt LastBloopFrame;
    ORSDK2015::FBPropertyString LastBloopTimecode;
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
        ORSDK2015::FBProperty* show;
        ORSDK2015::FBProperty* x;
        ORSDK2015::FBProperty* y;
        ORSDK2015::FBProperty* label;
        ORSDK2015::FBProperty* value[4];
        ORSDK2015::FBProperty* timecode; // a timecode group's, which its binding connects
    };
    ItemProperties mItemProperties[kTextItemCount];
    void _findItemProperties();

    // zrhudshader_bloop_records.cpp
    void _createBloopRecordProperties();
    // Called on the first pass of a recording's flash.
    void _recordBloopStart();
    void _storeBloopRecords(ORSDK2015::FBFbxObject* object);
    void _retrieveBloopRecords(ORSDK2015::FBFbxObject* object);
    static void _readLastBloopFrame(ORSDK2015::HIObject object, void* data);
    static void _readLastBloopTimecode(ORSDK2015::HIObject object, void* data);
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
    void ReadSnapshot(ORSDK2015::FBPlayerControl& player, int width, int height,
                      FrameSnapshot& snapshot);
    void ReadItems(FrameSnapshot& snapshot);
    // Whether a timecode item's fields have drifted from the scene's, and the difference.
    bool ReadDrift(const ItemProperties& properties, const int fields[4], const int scene[4],
                   const TimecodeRate& rate, int tolerance, std::string& difference);
    bool ReticleGateOpen();
    bool StepBloop(ORSDK2015::FBPlayerControl& player);
};

// Connects destination to source and tells whether it now reads through a source. ConnectSrc
// gives no result to go by, so the sources are counted: a new connection adds one; one the
// destination already has leaves the count as it was, with that source still in place.
inline bool ConnectTimecodeSource(ORSDK2015::FBProperty& destination,
                                  ORSDK2015::FBProperty* source) {
    const int before = destination.GetSrcCount();
    destination.ConnectSrc(source, ORSDK2015::kFBConnectionTypeNone);
    const int after = destination.GetSrcCount();
    return after > before || (after == before && after > 0);
}

// Binds one timecode group to the first entry of its source list: to the first timecode
// property found on it by name, else to its four TC fields, else not at all (reset).
inline void
UpdateTimecodeSource(ORSDK2015::FBPropertyListObject* sourceList,
                     ORSDK2015::FBPropertyBaseAnimatable<ORSDK2015::FBTimeCode>& timecode,
                     ORSDK2015::FBPropertyBaseAnimatable<int>& hour,
                     ORSDK2015::FBPropertyBaseAnimatable<int>& minute,
                     ORSDK2015::FBPropertyBaseAnimatable<int>& second,
                     ORSDK2015::FBPropertyBaseAnimatable<int>& frame) {
    if (!sourceList) {
        return;
    }
    ORSDK2015::FBPropertyBaseAnimatable<int>* fields[] = {&hour, &minute, &second, &frame};
    // The four fields without sources, at 0.
    auto clearFields = [&]() {
        for (ORSDK2015::FBPropertyBaseAnimatable<int>* field : fields) {
            field->DisconnectAllSrc();
        }
        for (ORSDK2015::FBPropertyBaseAnimatable<int>* field : fields) {
            *field = 0;
        }
    };
    // The timecode at 00:00:00:00.
    auto clearTimecode = [&]() {
        ORSDK2015::FBTimeCode zero(ORSDK2015::FBTimeCode::NTSC_DROP);
        zero.SetTimeCode(0, 0, 0, 0.0f);
        timecode = zero;
    };
    // Unbound: nothing connected, everything at zero.
    auto reset = [&]() {
        timecode.DisconnectAllSrc();
        clearFields();
        clearTimecode();
    };

    ORSDK2015::FBComponent* source = sourceList->GetCount() > 0 ? sourceList->GetAt(0) : nullptr;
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
        ORSDK2015::FBProperty* found = source->PropertyList.Find(candidate.name, true);
        if (!found || found->GetPropertyType() != ORSDK2015::kFBPT_TimeCode) {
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
    ORSDK2015::FBProperty* sources[] = {
        source->PropertyList.Find("TCHour", true),
        source->PropertyList.Find("TCMinute", true),
        source->PropertyList.Find("TCSecond", true),
        source->PropertyList.Find("TCFrame", true),
    };
    for (ORSDK2015::FBProperty* found : sources) {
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
ORSDK2015::HIObject RegisterShaderZRHUDSHADER__CLASS(ORSDK2015::HIObject owner, const char* name,
                                                     void* data);
void FBModuleZRHUDShader();
