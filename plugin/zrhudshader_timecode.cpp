#include "zrhudshader_shader.h"

#include <climits>
#include <cmath>

using namespace ORSDK2015;

// Timecode sources: choosing the object that feeds each timecode group, binding the group when
// the host reports the change, and keeping each group's fields and timecode in step on every
// pass.

namespace {

// Makes the source the only entry of a group's source list, or empties the list for null.
void SetSource(FBProperty* sourceList, FBComponent* source) {
    FBPropertyListObject* list = static_cast<FBPropertyListObject*>(sourceList);
    if (!list) {
        return;
    }
    list->RemoveAll();
    if (source) {
        list->Add(source);
    }
}

// A double cut toward zero into an int, held inside the int range (timecode sources are other
// objects' values and may hold anything).
int TruncateToInt(double value) {
    if (!(value > static_cast<double>(INT_MIN))) {
        return std::isnan(value) ? 0 : INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// Whether the four fields make a timecode: none negative, minutes and seconds below 60.
bool FieldsMakeATimecode(int hours, int minutes, int seconds, int frames) {
    return hours >= 0 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60 &&
           frames >= 0;
}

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
        // Fields that make no timecode (a minute of 75, a negative hour) keep the last good one.
        const int hours = hour, minutes = minute, seconds = second, frames = frame;
        if (!FieldsMakeATimecode(hours, minutes, seconds, frames)) {
            return;
        }
        FBTimeCode composed(FBTimeCode::NTSC_DROP);
        composed.SetTimeCode(hours, minutes, seconds, static_cast<float>(frames));
        timecode = composed;
    }
}

} // namespace

// Binding follows from the host's notification of the list change (OnConnectionNotify), so a
// source chosen in the host's own property views binds the same way.
void ZRHUDShader::setCharacterTimecodeSource(FBComponent* source) {
    SetSource(mCharacterTimecodeSourceProperty, source);
}

void ZRHUDShader::setCameraTimecodeSource(FBComponent* source) {
    SetSource(mCameraTimecodeSourceProperty, source);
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

void ZRHUDShader::_updateTimecodeProperties() {
    SyncTimecodeGroup(CharacterTimecode, CharacterHour, CharacterMinute, CharacterSecond,
                      CharacterFrame);
    SyncTimecodeGroup(CameraTimecode, CameraHour, CameraMinute, CameraSecond, CameraFrame);
}
