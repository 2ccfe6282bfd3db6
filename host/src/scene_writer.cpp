// Saving scene files: the host's scene captured into a record, the record written as text.

#include "hostkit/scene_file.h"

#include <climits>
#include <set>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "hostkit/whole_file.h"
#include "json_text.h"
#include "scene_format.h"
#include "scene_reader.h"

using namespace ORSDK2015;

namespace hostkit {

namespace {

// A value on one line. Texts and numbers are Qt's own writing, so escapes and number forms are
// those its reader takes back; object members come in Qt's order, sorted by name.
std::string Inline(const QJsonValue& value) {
    // Inline returns at least a pair of quotes or brackets even for an empty value, so text is
    // empty just before the first item and can decide whether a comma is due. An array of 1 and
    // true comes out as [1, true].
    std::string text;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            text += (text.empty() ? "" : ", ") + Inline(item);
        }
        return "[" + text + "]";
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            text += (text.empty() ? "" : ", ") + Inline(member.key()) + ": " + Inline(*member);
        }
        return "{" + text + "}";
    }
    // A QJsonDocument holds an array or an object at its top, so a plain value is wrapped in an
    // array of one and the brackets cut off again: 1.5 is written as [1.5], and mid(1, 3) gives
    // back 1.5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString();
}

// Keeps just the verdict of ToText. The converted string is dropped because records hold the
// bytes, and WriteScene converts them again when it writes.
bool CheckedText(const std::string& bytes, const std::string& what, std::string* error) {
    QString ignored;
    return ToText(bytes, what, &ignored, error);
}

// A name as a scene file holds one: UTF-8, not empty, not too long.
bool CheckedName(const std::string& name, const std::string& what, std::string* error) {
    // The empty name is told apart first, with its own message. The bound below counts bytes, so a
    // letter that takes two bytes in UTF-8 counts twice.
    if (name.empty()) {
        *error = what + " is empty, and a scene file needs one";
        return false;
    }
    return CheckedText(name, what, error) &&
           WithinBound(name.size(), kMaxNameBytes, what, "bytes", error);
}

// Narrows a frame number after checking the range, since the cast would otherwise change the
// value: 2147483647 passes, 2147483648 is refused. On failure out is left as it was.
bool ToInt(kLongLong value, const std::string& what, int* out, std::string* error) {
    if (value < INT_MIN || value > INT_MAX) {
        *error = what + " is " + std::to_string(value) + ", beyond a 32-bit frame";
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

bool CaptureProperty(FBProperty& property, const std::string& owner, const SavedObjects& saved,
                     PropertyRecord* record, std::string* error) {
    record->name = fbhost::PropertyName(property);
    const std::string what = Quoted(record->name) + " of " + owner;
    if (!CheckedName(record->name, "the name of a property of " + owner, error)) {
        return false;
    }
    const ValueKind* kind = KindOf(property);
    if (!kind) {
        *error = what + " is of a kind scene files do not hold (property type " +
                 std::to_string(property.GetPropertyType()) + ")";
        return false;
    }
    record->kind = kind->kind;
    record->animatable = fbhost::IsAnimatable(property);
    return kind->capture(property, what, saved, &record->value, error);
}

bool CaptureObject(FBComponent& component, ObjectKind kind, const SavedObjects& saved,
                   ObjectRecord* record, std::string* error) {
    record->kind = kind;
    record->name = NameOf(component);
    const std::string owner = "the " + WordOf(kind) + " " + Quoted(record->name);
    if (!CheckedName(record->name, "the name of a " + WordOf(kind), error)) {
        return false;
    }
    std::set<std::string> names;
    for (int i = 0; i < fbhost::PropertyCount(component); ++i) {
        FBProperty& property = *fbhost::PropertyAt(component, i);
        // The name is the block's own; read-only values are worked out, not kept; events are
        // the host's.
        if (&property == &component.Name || fbhost::IsReadOnly(property) ||
            property.GetPropertyType() == kFBPT_event) {
            continue;
        }
        PropertyRecord captured;
        if (!CaptureProperty(property, owner, saved, &captured, error)) {
            return false;
        }
        if (!names.insert(captured.name).second) {
            *error = owner + " has two properties named " + Quoted(captured.name) +
                     ", which a scene file cannot tell apart";
            return false;
        }
        record->properties.push_back(std::move(captured));
    }
    if (!WithinBound(record->properties.size(), kMaxProperties, owner, "properties", error)) {
        return false;
    }
    if (kind != ObjectKind::Shader) {
        return true;
    }
    FBShader& shader = static_cast<FBShader&>(component);
    if (!shader.mRegisteredName ||
        !fbhost::FindRegistration(kStorableGroup, shader.mRegisteredName)) {
        *error = owner + " was not made by a creator registered under " + kStorableGroup +
                 ", so a scene file could not make it again";
        return false;
    }
    record->entry = shader.mRegisteredName;
    fbhost::FbxRecord fields;
    if (!shader.FbxStore(&fields.Object())) {
        *error = owner + " could not write its fields";
        return false;
    }
    if (!WithinBound(fields.Fields().size(), kMaxFields, owner, "fields", error)) {
        return false;
    }
    for (const fbhost::FbxField& field : fields.Fields()) {
        const std::string what = "the field " + Quoted(field.name) + " of " + owner;
        if (!CheckedName(field.name, "a field name of " + owner, error) ||
            !WithinBound(field.values.size(), kMaxFieldValues, what, "values", error)) {
            return false;
        }
        for (const fbhost::FbxValue& value : field.values) {
            if (value.isText && (!CheckedText(value.text, "a text of " + what, error) ||
                                 !WithinBound(value.text.size(), kMaxTextBytes, "a text of " + what,
                                              "bytes", error))) {
                return false;
            }
        }
    }
    record->fields = fields.Fields();
    return true;
}

// The objects a file saves, of one kind, in the scene's order.
struct SavedKind {
    ObjectKind kind;
    std::vector<FBComponent*> objects;
};

// Models but the cameras, which are saved as cameras, and the host's own model that carries the
// HUD, which the host makes itself.
std::vector<FBComponent*> SavedModels(Host& host) {
    const fbhost::FBPropertyListModel& sceneModels = fbhost::SceneModels();
    std::vector<FBComponent*> models;
    for (int i = 0; i < sceneModels.GetCount(); ++i) {
        FBModel* model = sceneModels.GetAt(i);
        if (model != host.HudModel() && fbhost::IndexIn(fbhost::SceneCameras(), model) < 0) {
            models.push_back(model);
        }
    }
    return models;
}

std::vector<FBComponent*> Entries(FBPropertyBasicList& list) {
    std::vector<FBComponent*> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
        entries.push_back(list.GetAt(i));
    }
    return entries;
}

bool CaptureScene(Host& host, SceneRecord* record, std::string* error) {
    FBScene& scene = fbhost::Scene();
    const SavedKind kinds[] = {{ObjectKind::Camera, Entries(fbhost::SceneCameras())},
                               {ObjectKind::Device, Entries(scene.Devices)},
                               {ObjectKind::Model, SavedModels(host)},
                               {ObjectKind::Shader, Entries(fbhost::SceneShaders())}};
    SavedObjects saved;
    std::set<std::string> names;
    std::size_t count = 0;
    for (const SavedKind& kind : kinds) {
        for (FBComponent* object : kind.objects) {
            saved.insert(object);
            if (!names.insert(NameOf(*object)).second) {
                *error = "the scene has two objects named " + Quoted(NameOf(*object)) +
                         ", which a scene file cannot tell apart";
                return false;
            }
            ++count;
        }
    }
    if (!WithinBound(count, kMaxObjects, "the scene", "cameras, devices, models and shaders",
                     error)) {
        return false;
    }

    FBSystem system;
    const fbhost::Transport& transport = fbhost::TransportState();
    if (!ToInt(static_cast<FBTime>(system.LocalTime).GetFrame(), "the current frame",
               &record->frame, error) ||
        !ToInt(transport.loopStart.GetFrame(), "the range's start", &record->start, error) ||
        !ToInt(transport.loopStop.GetFrame(), "the range's end", &record->stop, error)) {
        return false;
    }
    if (FBCamera* current = fbhost::Renderer().CurrentCamera) {
        if (fbhost::IndexIn(fbhost::SceneCameras(), current) < 0) {
            *error = "the current camera " + Quoted(NameOf(*current)) +
                     " is not one of the scene's cameras";
            return false;
        }
        record->currentCamera = NameOf(*current);
    }
    for (const SavedKind& kind : kinds) {
        for (FBComponent* component : kind.objects) {
            ObjectRecord object;
            if (!CaptureObject(*component, kind.kind, saved, &object, error)) {
                return false;
            }
            record->objects.push_back(object);
        }
    }
    return true;
}

// A list with one item a line and its closing bracket on a line of its own at indent; [] when
// there are no items.
std::string ListOfLines(const std::vector<std::string>& items, const std::string& indent) {
    // Without this case an empty list would get a bracket on a second line.
    if (items.empty()) {
        return "[]";
    }
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The items bring their own indentation; indent is for the closing bracket alone. Commas
        // go before the later items, so none trails after the last one.
        text += (i == 0 ? "\n" : ",\n") + items[i];
    }
    return text + "\n" + indent + "]";
}

// One block per object, one property and one field a line.
std::string WriteScene(const SceneRecord& scene) {
    // Names go through Inline so that quotes, backslashes and control characters are escaped. The
    // bytes were checked by ToText during capture, before they are decoded here.
    auto text = [](const std::string& bytes) { return Inline(QString::fromStdString(bytes)); };
    std::string out = "{\n";
    out += "    \"format\": " + text(kFormat) + ",\n";
    out += "    \"version\": " + std::to_string(kVersion) + ",\n";
    out += "    \"transport\": {\"frame\": " + std::to_string(scene.frame) +
           ", \"start\": " + std::to_string(scene.start) +
           ", \"stop\": " + std::to_string(scene.stop) + "},\n";
    // The bare word null stands for no camera, while a camera that is itself named null is written
    // in quotes, so the two stay distinct.
    out += "    \"currentCamera\": " +
           (scene.currentCamera.empty() ? std::string("null") : text(scene.currentCamera)) + ",\n";
    std::vector<std::string> blocks;
    for (const ObjectRecord& object : scene.objects) {
        std::string block = "        {\n";
        block += "            \"kind\": " + text(WordOf(object.kind)) + ",\n";
        block += "            \"name\": " + text(object.name) + ",\n";
        if (object.kind == ObjectKind::Shader) {
            block += "            \"entry\": " + text(object.entry) + ",\n";
        }
        std::vector<std::string> properties;
        for (const PropertyRecord& property : object.properties) {
            // The animatable member is written when true and left out otherwise, so a plain
            // integer property takes the form {"name": "Count", "kind": "int", "value": 3}.
            properties.push_back("                {\"name\": " + text(property.name) +
                                 ", \"kind\": " + text(KindInfo(property.kind).word) +
                                 (property.animatable ? ", \"animatable\": true" : "") +
                                 ", \"value\": " + Inline(property.value) + "}");
        }
        block += "            \"properties\": " + ListOfLines(properties, "            ");
        if (object.kind == ObjectKind::Shader) {
            std::vector<std::string> fields;
            for (const fbhost::FbxField& field : object.fields) {
                // Integers and texts may mix in one field. The JSON type of a value, number or
                // string, is what keeps isText in the file.
                QJsonArray values;
                for (const fbhost::FbxValue& value : field.values) {
                    values.append(value.isText ? QJsonValue(QString::fromStdString(value.text))
                                               : QJsonValue(value.integer));
                }
                fields.push_back("                {\"name\": " + text(field.name) +
                                 ", \"values\": " + Inline(values) + "}");
            }
            // The properties list above ends without a comma, because it is the last member for
            // cameras and devices. The fields member therefore brings the comma itself.
            block += ",\n            \"fields\": " + ListOfLines(fields, "            ");
        }
        blocks.push_back(block + "\n        }");
    }
    out += "    \"objects\": " + ListOfLines(blocks, "    ") + "\n";
    out += "}\n";
    return out;
}

} // namespace

bool SceneText(Host& host, std::string* text, std::string* error) {
    SceneRecord scene;
    if (!CaptureScene(host, &scene, error)) {
        return false;
    }
    const std::string written = WriteScene(scene);
    if (!WithinBound(written.size(), kMaxFileBytes, "the scene's file", "bytes", error)) {
        return false;
    }
    // What would not load back is not saved: the loader's rules, checked once here. The bounds
    // were checked above, so that a refusal says which in the scene's terms.
    SceneReader check(QByteArray::fromStdString(written), "");
    SceneRecord again;
    if (!check.Read(&again)) {
        *error = "its file would not load back: " + check.Expected();
        return false;
    }
    *text = written;
    return true;
}

// The text is complete and checked before WriteWholeFile is called, so a scene that cannot be
// saved does not touch the file at path. The path is put in front of the reason already in error.
bool SaveScene(Host& host, const std::string& path, std::string* error) {
    std::string text;
    if (!SceneText(host, &text, error)) {
        *error = "cannot save " + QuotedPath(path) + ": " + *error;
        return false;
    }
    return WriteWholeFile(path, text, error);
}

} // namespace hostkit
