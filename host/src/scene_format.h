#pragma once
// What saving and loading scene files share: the format's name and bounds, the kinds of objects
// by the words the file uses for them, and the scene as a file holds it.

#include <string>
#include <vector>

#include <QJsonValue>

#include "hostkit/host.h"
#include "value_kinds.h"

namespace hostkit {

const char* const kFormat = "zrhud-scene";
const int kVersion = 1;

// Far beyond any real scene. A file past them is damaged, and refusing it keeps a bad file from
// making the host allocate without bound. Saving keeps to them too, so every saved file loads.
const int kMaxFileBytes = 32 << 20;
const int kMaxObjects = 4096;
const int kMaxProperties = 4096; // of one object
const int kMaxListEntries = 4096;
const int kMaxFields = 1024;      // of one object
const int kMaxFieldValues = 1024; // of one field
const int kMaxNameBytes = 1024;
const int kMaxTextBytes = 1 << 20;

// ---------------------------------------------------------------------------------------------
// Kinds of objects, by the words the file uses for them. Kinds of values are value_kinds.h's.

enum class ObjectKind { Camera, Device, Model, Shader };

struct ObjectKindInfo {
    ObjectKind kind;
    const char* word;
};

inline const ObjectKindInfo kObjectKinds[] = {
    {ObjectKind::Camera, "camera"},
    {ObjectKind::Device, "device"},
    {ObjectKind::Model, "model"},
    {ObjectKind::Shader, "shader"},
};

std::string WordOf(ObjectKind kind);

// ---------------------------------------------------------------------------------------------
// The scene as a scene file holds it: what saving reads from the host and loading checks before
// it changes anything.

struct PropertyRecord {
    std::string name;
    Kind kind = Kind::Bool;
    bool animatable = false;
    QJsonValue value;
    // Where it is in the file: the index of its object in the scene's and its own in the
    // object's properties. A large scene holds many properties, and the path is only needed for
    // a message.
    int object = 0;
    int index = 0;

    // The path of the property in the file.
    std::string Path() const;
};

struct ObjectRecord {
    ObjectKind kind = ObjectKind::Camera;
    std::string name;
    std::string entry; // a shader's registered entry name
    std::vector<PropertyRecord> properties;
    std::vector<fbhost::FbxField> fields;
    std::string path;
};

struct SceneRecord {
    int frame = 0;
    int start = 0;
    int stop = 0;
    std::string currentCamera; // empty for none
    std::vector<ObjectRecord> objects;
};

std::string NameOf(ORSDK2015::FBComponent& component);

// Whether a count of what (a name's bytes, an object's properties ...) is within what a scene
// file holds; false with "WHO has COUNT THINGS, and a scene file holds at most MOST", in the
// scene's own terms rather than the file's.
bool WithinBound(std::size_t count, int most, const std::string& who, const std::string& things,
                 std::string* error);

} // namespace hostkit
