#include "zrhudshader_shader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <GL/gl.h>

#include "compose/compose_hud.h"
#include "compose/draw_list.h"
#include "compose/frame_snapshot.h"
#include "gl/context_objects.h"
#include "gl/renderer.h"
#include "model/hud_scale.h"
#include "model/timecode_drift.h"
#include "text/glyph_atlas.h"
#include "zrhudshader_readers.h"
#include "zrhudshader_scene_rate.h"

using namespace ORSDK2015;

// The overlay pass: a snapshot of what it shows, composed into a draw list, drawn; the bloop
// light's state, which moves once a pass; and the frame timing that the frame-rate item shows.

namespace {

double HalfAngleTangent(double degrees) {
    return std::tan(degrees * M_PI / 180.0 * 0.5);
}

// Focal length in millimetres from the camera's film back (inches) and view.
double CameraFocalLength(FBCamera& camera) {
    const double width = camera.FilmSizeWidth;
    const double height = camera.FilmSizeHeight;
    // Read as a whole number: a mode outside the enumeration is no value of its type.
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
        // Any other mode: the film width spans a 53.3333-degree horizontal view.
        return width * 2.54 * 10 * 0.5 / 0.5022185117656606;
    }
}

bool ReadBool(FBProperty* property) {
    bool value = false;
    if (property) {
        property->GetData(&value, sizeof(value));
    }
    return value;
}

int ReadInt(FBProperty* property) {
    int value = 0;
    if (property) {
        property->GetData(&value, sizeof(value));
    }
    return value;
}

double ReadNumber(FBProperty* property) {
    double value = 0;
    if (property) {
        property->GetData(&value, sizeof(value));
    }
    return value;
}

const char* ReadText(FBProperty* property) {
    return property ? TextOf(*property) : "";
}

void ReadColor(FBPropertyAnimatableColorAndAlpha& property, double out[4]) {
    const FBColorAndAlpha color = property;
    for (int i = 0; i < 4; ++i) {
        out[i] = color[i];
    }
}

int FrameOf(const FBTime& time) {
    return static_cast<int>(time.GetFrame(kFBTimeModeDefault));
}

} // namespace

// =============================================================================================
// Frame timing: the mean time between rendered frames, in windows of at least a second

void ZRHUDShader::OnPerFrameRenderingPipelineCallback(HISender, HKEvent event) {
    if (!Enable) {
        mTiming.Restart();
        return;
    }
    FBEventEvalGlobalCallback evaluation(event);
    if (evaluation.GetTiming() != kFBGlobalEvalCallbackAfterRender) {
        return;
    }
    const FBTime now = mSystem.SystemTime;
    mTiming.Count(static_cast<unsigned long long>(now.GetMilliSeconds()));
}

// =============================================================================================
// The overlay pass: snapshot, compose, render

// Besides the GL picture, a pass writes:
//  - the timecode groups' four fields and timecodes (_updateTimecodeProperties);
//  - mFocalLength and mCameraName, from the current camera when there is one;
//  - the bloop light's state (StepBloop).
void ZRHUDShader::ShadeModel(FBRenderOptions*, FBShaderModelInfo* info, FBRenderingPass) {
    if (!info) {
        return;
    }
    _updateTimecodeProperties();
    ReadCurrentCamera();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    // A viewer collapsed to nothing: nothing to draw, and no GL state to touch (a pixel frame
    // of no size is no projection GL takes). The bloop light still counts the pass, so that
    // its flash spans the same passes of the recording as it would have.
    if (w <= 0 || h <= 0) {
        FBPlayerControl player(nullptr);
        StepBloop(player);
        return;
    }
    if (!mDrawList) {
        return;
    }
    // This context's objects, made on first use in it; none with no context current.
    ContextObjects* objects = mContextObjects->Current();
    if (!objects) {
        return;
    }
    mAtlas->LimitTo(objects->features.maxTextureSize);

    {
        // One view of the transport serves the whole snapshot.
        FBPlayerControl player(nullptr);
        ReadSnapshot(player, w, h, *mSnapshot);
    }
    _warmSaveMessage(w, h);
    if (!mComposed || !mDrawList->Drawable() || *mSnapshot != *mComposedFrom) {
        ComposeHud(*mSnapshot, *mText, *mDrawList);
        std::swap(mSnapshot, mComposedFrom);
        mComposed = true;
    }
    RenderDrawList(*objects, *mDrawList, w, h);
}

// With no current camera the last focal length and name stay on show.
void ZRHUDShader::ReadCurrentCamera() {
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        mFocalLength = static_cast<float>(CameraFocalLength(*camera));
        mCameraName = TextOf(camera->Name);
    }
}

// What the pass shows, each value read once; what is hidden is not read.
void ZRHUDShader::ReadSnapshot(FBPlayerControl& player, int width, int height,
                               FrameSnapshot& snapshot) {
    snapshot.width = width;
    snapshot.height = height;
    snapshot.bloop = StepBloop(player);
    snapshot.recording = player.IsRecording;
    ReadColor(MaskColor, snapshot.maskColor);
    ReadColor(FontColor, snapshot.fontColor);
    snapshot.aspect = Aspect;
    snapshot.showLabels = ShowLabels;
    snapshot.standby = Standby;
    snapshot.statusOffset = StatusOffset;
    snapshot.saving = Saving;
    if (snapshot.saving) {
        snapshot.saveMessage.assign(TextOf(SaveMessage));
    }
    snapshot.scale = EffectiveHudScale(HUDScale, height);
    snapshot.keepOnScreen = KeepOnScreen;
    ReadColor(DriftColor, snapshot.driftColor);

    snapshot.showTimeline = ShowTimeline;
    if (snapshot.showTimeline) {
        snapshot.timelineOffset = TimelineOffset;
        snapshot.start = FrameOf(player.LoopStart);
        snapshot.end = FrameOf(player.LoopStop);
        snapshot.current = FrameOf(mSystem.LocalTime);
        snapshot.inFrame = InFrame;
        snapshot.outFrame = OutFrame;
        for (int slot = 0; slot < 4; ++slot) {
            FrameSnapshot::Marker& marker = snapshot.markers[slot];
            marker.shown = mMarkers[slot].Shown;
            if (marker.shown) {
                marker.frame = mMarkers[slot].Frame;
                marker.name.assign(TextOf(mMarkers[slot].Name));
            }
        }
    }

    snapshot.showReticle = ShowReticle;
    if (snapshot.showReticle) {
        snapshot.reticleGateOpen = ReticleGateOpen();
        ReadColor(ReticleColor, snapshot.reticleColor);
        snapshot.reticleSize = ReticleSize;
    }
    ReadItems(snapshot);
}

// The text items as the table gives them.
void ZRHUDShader::ReadItems(FrameSnapshot& snapshot) {
    const FBTime now = mSystem.LocalTime;
    int scene[4] = {0, 0, 0, 0};
    int field = 0, milliseconds = 0;
    now.GetTime(scene[0], scene[1], scene[2], scene[3], field, milliseconds, kFBTimeModeDefault);
    // The drift's settings and the scene's rate, once a pass for every timecode group.
    const int tolerance = TimecodeTolerance;
    const TimecodeRate rate = tolerance >= 0 ? SceneTimecodeRate() : TimecodeRate{};
    for (int i = 0; i < kTextItemCount; ++i) {
        const TextItem& item = kTextItems[i];
        const ItemProperties& properties = mItemProperties[i];
        FrameSnapshot::Item& shown = snapshot.items[i];
        shown.shown = ReadBool(properties.show);
        if (!shown.shown) {
            continue;
        }
        shown.x = ReadInt(properties.x);
        shown.y = item.row == ItemRow::kFree ? ReadInt(properties.y) : 0;
        if (properties.label) {
            shown.label.assign(ReadText(properties.label));
        }
        switch (item.source) {
        case ItemSource::kProperty:
            if (item.format == ItemFormat::kText) {
                shown.text.assign(ReadText(properties.value[0]));
            } else {
                shown.number = ReadNumber(properties.value[0]);
            }
            break;
        case ItemSource::kTimecodeFields:
            for (int i = 0; i < 4; ++i) {
                shown.fields[i] = ReadInt(properties.value[i]);
            }
            shown.drifts = tolerance >= 0 &&
                           ReadDrift(properties, shown.fields, scene, rate, tolerance, shown.drift);
            if (!shown.drifts) {
                shown.drift.clear();
            }
            break;
        case ItemSource::kSceneFrame:
            shown.whole = now.GetFrame(kFBTimeModeDefault);
            break;
        case ItemSource::kSceneTimecode:
            std::copy(scene, scene + 4, shown.fields);
            break;
        case ItemSource::kFocalLength:
            shown.number = mFocalLength;
            break;
        case ItemSource::kCameraName:
            shown.text.assign(static_cast<const char*>(mCameraName));
            break;
        case ItemSource::kFrameRate: {
            const double period = mTiming.AverageFrameMs();
            shown.number = period > 0.0 ? 1.0 / (period / 1000.0) : 0.0;
            break;
        }
        }
    }
}

// A group is bound when its timecode or its four fields follow a source object's; the fields a
// user gives are never flagged.
bool ZRHUDShader::ReadDrift(const ItemProperties& properties, const int fields[4],
                            const int scene[4], const TimecodeRate& rate, int tolerance,
                            std::string& difference) {
    const bool bound = (properties.timecode && properties.timecode->GetSrcCount() != 0) ||
                       (properties.value[0] && properties.value[0]->GetSrcCount() != 0);
    const TimecodeDrift drift =
        CompareWithScene({fields[0], fields[1], fields[2], fields[3]}, bound,
                         {scene[0], scene[1], scene[2], scene[3]}, rate, tolerance);
    if (drift.drifts) {
        difference.assign(drift.text);
    }
    return drift.drifts;
}

// The current camera may switch the reticle off with a Boolean property; with no camera there
// is no gate.
bool ZRHUDShader::ReticleGateOpen() {
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (!camera) {
        return true;
    }
    FBProperty* gate = camera->PropertyList.Find(TextOf(ReticleBoundProperty), true);
    if (!gate) {
        gate = camera->PropertyList.Find("ShowOpticalCenter", true);
    }
    if (gate && gate->GetPropertyType() == kFBPT_bool) {
        bool shown = true;
        gate->GetData(&shown, sizeof(shown), nullptr);
        return shown;
    }
    return true;
}

// Advances the bloop light by one pass; true when the flash is drawn on it.
bool ZRHUDShader::StepBloop(FBPlayerControl& player) {
    const bool recording = player.IsRecording;
    const bool playing = recording && player.IsPlaying;
    const bool flashes =
        mBloop.Step(recording, playing, playing ? static_cast<int>(BloopLightDuration) : 0);
    if (flashes && mBloop.PassesFlashed() == 1) {
        _recordBloopStart();
    }
    return flashes;
}
