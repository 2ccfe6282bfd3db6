// Loading scene files: the checked record made into objects, which replace the scene's only when
// all is well.

#include "hostkit/scene_file.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "hostkit/whole_file.h"
#include "json_text.h"
#include "scene_format.h"
#include "scene_reader.h"

using namespace ORSDK2015;

namespace hostkit {

namespace {

// Objects made for a load; destroyed unless the scene takes them.
class StagedObjects {
public:
    explicit StagedObjects(Host& host) : mHost(host) {}
    StagedObjects(const StagedObjects&) = delete;
    StagedObjects& operator=(const StagedObjects&) = delete;
    ~StagedObjects() {
        // Shaders first: they hold the others in their lists, not the other way round.
        mHost.Context().MakeCurrent();
        for (FBComponent* shader : objects.shaders) {
            shader->FBDelete();
        }
        for (FBComponent* model : objects.models) {
            model->FBDelete();
        }
        for (FBComponent* device : objects.devices) {
            device->FBDelete();
        }
        for (FBComponent* camera : objects.cameras) {
            camera->FBDelete();
        }
    }

    Host::SceneObjects Take() {
        Host::SceneObjects taken = objects;
        objects = Host::SceneObjects();
        return taken;
    }

    Host::SceneObjects objects;

private:
    Host& mHost;
};

// The properties an object has of its own, made with it, by name: the first of a name as the
// host's Find gives it. A search through them all for each property of the file would grow with
// the square of their count. The properties a load makes need no looking up: the reader saw that
// the file names each property of an object once.
using PropertiesByName = std::unordered_map<std::string, FBProperty*>;

PropertiesByName PropertiesOf(FBComponent& component) {
    PropertiesByName properties;
    for (int i = 0; i < fbhost::PropertyCount(component); ++i) {
        FBProperty* property = fbhost::PropertyAt(component, i);
        properties.emplace(fbhost::PropertyName(*property), property);
    }
    return properties;
}

bool ApplyProperty(FBComponent& component, const PropertiesByName& properties,
                   const ObjectRecord& object, const PropertyRecord& record,
                   const MadeObjects& made, SceneReader& reader) {
    const std::string what =
        Quoted(record.name) + " of the " + WordOf(object.kind) + " " + Quoted(object.name);
    const ValueKind& info = KindInfo(record.kind);
    const auto found = properties.find(record.name);
    FBProperty* property = found == properties.end() ? nullptr : found->second;
    if (!property) {
        // A property the user added: made again with its kind.
        property =
            component.PropertyCreate(record.name.c_str(), info.type, "", record.animatable, true);
        if (!property) {
            return reader.Fail(record.Path(), "expected " + what +
                                                  " to be a property the object has: no new " +
                                                  Quoted(info.word) + " property can be made");
        }
    }
    const ValueKind* held = KindOf(*property);
    if (!held || held->kind != record.kind) {
        const std::string has = held ? Quoted(held->word) : "one files do not hold";
        return reader.Fail(record.Path(), "expected the kind " + has + " that " + what +
                                              " has, found " + Quoted(info.word));
    }
    if (fbhost::IsReadOnly(*property)) {
        return reader.Fail(record.Path(), "expected no value for " + what + ", which is read-only");
    }
    return info.apply(*property, record, what, made, reader);
}

// Applies the object's value properties, or its object lists.
bool ApplyProperties(FBComponent& component, const PropertiesByName& properties,
                     const ObjectRecord& object, bool lists, const MadeObjects& made,
                     SceneReader& reader) {
    for (const PropertyRecord& property : object.properties) {
        if ((property.kind == Kind::Objects) == lists &&
            !ApplyProperty(component, properties, object, property, made, reader)) {
            return false;
        }
    }
    return true;
}

// Applied values are not needed again: a large scene's records go as its properties come, so
// that the two are not held whole at once.
void DropAllButLists(std::vector<PropertyRecord>* properties) {
    properties->erase(std::remove_if(properties->begin(), properties->end(),
                                     [](const PropertyRecord& property) {
                                         return property.kind != Kind::Objects;
                                     }),
                      properties->end());
    properties->shrink_to_fit();
}

// Takes the records' values as it applies them; the scene's records are left with the lists.
bool ApplyScene(Host& host, SceneRecord& scene, SceneReader& reader) {
    StagedObjects staged(host);
    MadeObjects made; // by name: the reader saw that no two share one
    for (const ObjectRecord& object : scene.objects) {
        FBComponent* component = nullptr;
        switch (object.kind) {
        case ObjectKind::Camera: {
            FBCamera* camera = new FBCamera(object.name.c_str());
            staged.objects.cameras.push_back(camera);
            component = camera;
            break;
        }
        case ObjectKind::Device: {
            FBDevice* device = new FBDevice(object.name.c_str());
            staged.objects.devices.push_back(device);
            component = device;
            break;
        }
        case ObjectKind::Model: {
            FBModel* model = new FBModel(object.name.c_str());
            staged.objects.models.push_back(model);
            component = model;
            break;
        }
        case ObjectKind::Shader: {
            FBShader* shader = host.CreateDetachedShader(kStorableGroup, object.entry, object.name);
            if (!shader) {
                return reader.Fail(object.path, "expected the shader " + Quoted(object.name) +
                                                    " to be made; its creator failed");
            }
            staged.objects.shaders.push_back(shader);
            component = shader;
            break;
        }
        }
        made[object.name] = component;
    }
    std::vector<PropertiesByName> properties;
    for (const ObjectRecord& object : scene.objects) {
        properties.push_back(PropertiesOf(*made.at(object.name)));
    }
    // Values first and lists after, so that every object a list names has its properties (its
    // timecode, say) when the list's notification binds it.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        ObjectRecord& object = scene.objects[i];
        if (!ApplyProperties(*made.at(object.name), properties[i], object, false, made, reader)) {
            return false;
        }
        DropAllButLists(&object.properties);
    }
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectRecord& object = scene.objects[i];
        if (!ApplyProperties(*made.at(object.name), properties[i], object, true, made, reader)) {
            return false;
        }
    }
    // The shader's own fields have the last word over its properties.
    for (const ObjectRecord& object : scene.objects) {
        if (object.kind != ObjectKind::Shader) {
            continue;
        }
        fbhost::FbxRecord fields(object.fields);
        FBShader* shader = static_cast<FBShader*>(made.at(object.name));
        if (!shader->FbxRetrieve(&fields.Object(), &fbhost::Renderer())) {
            return reader.Fail(object.path, "expected the shader " + Quoted(object.name) +
                                                " to take its fields; it refused them");
        }
    }
    if (!scene.currentCamera.empty()) {
        staged.objects.current = static_cast<FBCamera*>(made.at(scene.currentCamera));
    }
    host.ReplaceSceneObjects(staged.Take());
    host.SetRange(scene.start, scene.stop);
    host.SetFrame(scene.frame);
    return true;
}

bool LoadBytes(Host& host, const QByteArray& text, const std::string& fileName,
               std::string* error) {
    SceneReader reader(text, EscapedPath(fileName));
    SceneRecord scene;
    if (!reader.Read(&scene) || !ApplyScene(host, scene, reader)) {
        *error = reader.Error();
        return false;
    }
    return true;
}

} // namespace

bool LoadScene(Host& host, const std::string& path, std::string* error) {
    QByteArray bytes;
    {
        // One byte past the bound is enough to refuse a file that is too large.
        std::string text;
        if (!ReadWholeFile(path, kMaxFileBytes, &text, error)) {
            return false;
        }
        bytes = QByteArray::fromStdString(text);
    }
    return LoadBytes(host, bytes, path, error);
}

bool LoadSceneText(Host& host, const std::string& text, const std::string& fileName,
                   std::string* error) {
    return LoadBytes(host, QByteArray::fromStdString(text), fileName, error);
}

} // namespace hostkit
