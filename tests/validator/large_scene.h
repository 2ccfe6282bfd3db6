#pragma once
// A scene file as large as the format allows a user to make one: many cameras and devices, each
// with as many properties as an object may have, of the kinds a user adds (bool, int, number,
// text, colour, timecode), a few of them animatable. What loading costs grows with it.

#include <string>
#include <vector>

#include "random_values.h"

namespace validator {

// One property as the file gives it and as the host shows it once loaded (property_text.h).
struct LargeSceneProperty {
    std::string name;
    std::string shown;
};

struct LargeSceneObject {
    bool camera = false; // else a device
    std::string name;
    std::vector<LargeSceneProperty> properties; // in the file's order
};

struct LargeScene {
    std::string text;
    std::vector<LargeSceneObject> objects; // in the file's order
};

// 180 objects of 4,096 properties each: about 31 MiB, within a file's 32 MiB.
const int kLargeSceneObjects = 180;
const int kLargeSceneProperties = 4096;

// A scene of that many objects (cameras and devices in turn, the first a camera, which is the
// current one) with that many properties each, its values drawn from random.
LargeScene MakeLargeScene(Random& random, int objects = kLargeSceneObjects,
                          int properties = kLargeSceneProperties);

} // namespace validator
