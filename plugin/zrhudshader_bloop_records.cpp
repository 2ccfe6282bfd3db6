// The bloop records as the host sees them: taken on the first pass of each recording's flash,
// shown by two read-only properties, and kept in the scene file beside the markers, one field
// a record ("HUD_Bloop_00" the oldest) holding the scene frame and the timecode's hours,
// minutes, seconds and frames.

#include <cstdio>
#include <cstring>

#include "zrhudshader_shader.h"

namespace {

const char* const kFieldPattern = "HUD_Bloop_%02d";

} // namespace

void ZRHUDShader::_createBloopRecordProperties() {
    // A get handler and no set handler: the host shows the value and takes none.
    PropertyAdd(
        LastBloopFrame.CreateInternal(this, "Last Bloop Frame", _readLastBloopFrame, nullptr));
    PropertyAdd(LastBloopTimecode.CreateInternal(this, "Last Bloop Timecode",
                                                 _readLastBloopTimecode, nullptr));
}

void ZRHUDShader::_readLastBloopFrame(HIObject object, void* data) {
    ZRHUDShader* shader = static_cast<ZRHUDShader*>(FBGetFBComponent(object));
    const BloopRecord* last = shader->mBloopRecords.Last();
    const int frame = last ? last->frame : 0;
    std::memcpy(data, &frame, sizeof(frame));
}

void ZRHUDShader::_readLastBloopTimecode(HIObject object, void* data) {
    ZRHUDShader* shader = static_cast<ZRHUDShader*>(FBGetFBComponent(object));
    char* text = shader->mLastBloopTimecodeText;
    text[0] = '\0';
    // Empty before the first flash; then as the scene timecode item shows it.
    if (const BloopRecord* last = shader->mBloopRecords.Last()) {
        const TimecodeFields& tc = last->timecode;
        std::snprintf(text, sizeof(shader->mLastBloopTimecodeText), "%02d:%02d:%02d:%02d", tc.hour,
                      tc.minute, tc.second, tc.frame);
    }
    const char* pointer = text;
    std::memcpy(data, &pointer, sizeof(pointer));
}

void ZRHUDShader::_recordBloopStart() {
    const FBTime now = mSystem.LocalTime;
    BloopRecord record = {static_cast<int>(now.GetFrame(kFBTimeModeDefault)), {0, 0, 0, 0}};
    int field = 0, milliseconds = 0;
    now.GetTime(record.timecode.hour, record.timecode.minute, record.timecode.second,
                record.timecode.frame, field, milliseconds, kFBTimeModeDefault);
    mBloopRecords.Append(record);
}

void ZRHUDShader::_storeBloopRecords(FBFbxObject* object) {
    for (int i = 0; i < mBloopRecords.Count(); ++i) {
        const BloopRecord& record = mBloopRecords.At(i);
        char name[128];
        std::snprintf(name, sizeof(name), kFieldPattern, i);
        object->FieldWriteBegin(name);
        object->FieldWriteI(record.frame);
        object->FieldWriteI(record.timecode.hour);
        object->FieldWriteI(record.timecode.minute);
        object->FieldWriteI(record.timecode.second);
        object->FieldWriteI(record.timecode.frame);
        object->FieldWriteEnd();
    }
}

// The records the file holds, in their fields' order, in place of the shader's; a file without
// any (one saved before there were records) leaves them as they are, as a missing marker field
// leaves its marker.
void ZRHUDShader::_retrieveBloopRecords(FBFbxObject* object) {
    BloopRecords read;
    for (int i = 0; i < BloopRecords::kMaxRecords; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), kFieldPattern, i);
        if (!object->FieldReadBegin(name)) {
            continue;
        }
        BloopRecord record;
        record.frame = object->FieldReadI();
        record.timecode.hour = object->FieldReadI();
        record.timecode.minute = object->FieldReadI();
        record.timecode.second = object->FieldReadI();
        record.timecode.frame = object->FieldReadI();
        object->FieldReadEnd();
        read.Append(record);
    }
    if (read.Count() > 0) {
        mBloopRecords = read;
    }
}
