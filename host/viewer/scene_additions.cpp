#include "scene_additions.h"

#include <string>

#include <fbhost/fbhost.h>
#include <hostkit/property_text.h>

namespace viewer {

using namespace ORSDK2015;

namespace {

// The first of "base", "base 2", "base 3" ... that no scene object has.
std::string UnusedName(const std::string& base) {
    std::string name = base;
    // With "Character" and "Character 2" taken, the loop tries 2, then 3, and returns "Character
    // 3". The plain base counts as the first, so no "Character 1" is made.
    for (int number = 2; fbhost::FindSceneObject(name.c_str()); ++number) {
        name = base + " " + std::to_string(number);
    }
    return name;
}

FBProperty* TimecodeProperty(FBComponent& component, const char* name) {
    FBProperty* property = component.PropertyList.Find(name);
    // The type matters as much as the name: the caller reads and writes the data as an FBTimeCode,
    // which a property of another type would not hold.
    return property && property->GetPropertyType() == kFBPT_TimeCode ? property : nullptr;
}

} // namespace

FBDevice* MakeTimecodeDevice(const std::string& start, std::string* error) {
    FBDevice* device = new FBDevice(UnusedName("Timecode Reader").c_str());
    FBProperty* startProperty =
        device->PropertyCreate("Timecode Start", kFBPT_TimeCode, "TimeCode", false, true);
    device->PropertyCreate("Timecode", kFBPT_TimeCode, "TimeCode", false, true);
    // The start is checked by setting it, so the device has to exist first; on a bad text it is
    // deleted here and the caller gets nothing to clean up.
    if (!hostkit::SetPropertyFromText(*startProperty, start, error)) {
        device->FBDelete();
        return nullptr;
    }
    return device;
}

FBModel* MakeCharacter() {
    FBModel* character = new FBModel(UnusedName("Character").c_str());
    for (const char* field : {"TCHour", "TCMinute", "TCSecond", "TCFrame"}) {
        character->PropertyCreate(field, kFBPT_int, "Integer", false, true);
    }
    return character;
}

void RunTimecodeDevices() {
    FBSystem system;
    const long long framesPerSecond = fbhost::TimeOf(0, 0, 1, 0).GetFrame();
    const long long now = FBTime(system.LocalTime).GetFrame();
    FBScene* scene = system.Scene;
    for (int i = 0; i < scene->Devices.GetCount(); ++i) {
        FBDevice* device = scene->Devices.GetAt(i);
        FBProperty* startProperty = TimecodeProperty(*device, "Timecode Start");
        FBProperty* timecodeProperty = TimecodeProperty(*device, "Timecode");
        if (!startProperty || !timecodeProperty) {
            continue;
        }
        FBTimeCode start;
        startProperty->GetData(&start, sizeof(start));
        // Counted in frames of the host's rate, and round the clock once a day.
        const long long day = 24LL * 3600 * framesPerSecond;
        long long frames = static_cast<long long>(fbhost::SecondsOf(start)) * framesPerSecond +
                           static_cast<long long>(fbhost::FrameOf(start)) + now;
        frames = ((frames % day) + day) % day;
        const long long seconds = frames / framesPerSecond;
        // Of the start's rate; the fields always make a timecode, so SetTimeCode takes them all.
        FBTimeCode timecode = start;
        timecode.SetTimeCode(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                             static_cast<int>(seconds % 60),
                             static_cast<float>(frames % framesPerSecond));
        timecodeProperty->SetData(&timecode);
    }
}

} // namespace viewer
