/*
 * Turns the text of a scene file into a checked SceneRecord, and stops with a message and a place
 * in the file where a check fails. Read works on the raw bytes first, then on an outline of the
 * document, and then hands the objects one by one to ReadObject, which calls ReadProperty and
 * ReadField. These rest on the small typed checks such as Text, Int and List. CheckNames comes
 * last, because a name can refer to an object further down the file. The byte positions are
 * offsets into mText, so the text must stay as it is once they are taken.
 */
#include "scene_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include <QJsonDocument>

#include "foreign_leaks.h"

namespace hostkit {

// Missing members are reported before unknown ones. A name must stand only once in the two lists
// together: one named twice would be counted twice and could hide an unknown member.
bool SceneReader::Members(const Node& node, const std::string& what,
                          const std::vector<const char*>& required,
                          const std::vector<const char*>& optional) {
    if (!node.value.isObject()) {
        return Fail(node.path, "expected an object for " + what + ", found " + Found(node.value));
    }
    for (const char* name : required) {
        if (!node.Has(name)) {
            return Fail(node.path, "expected a member " + Quoted(name) + " in " + what);
        }
    }
    const QJsonObject object = node.value.toObject();
    // Counted first, without a text made for each member: the one not known is looked for only
    // when there is one.
    int knownCount = 0;
    for (const std::vector<const char*>* names : {&required, &optional}) {
        for (const char* name : *names) {
            knownCount += object.contains(QLatin1String(name)) ? 1 : 0;
        }
    }
    // Keys of an object are unique, so equal counts mean that nothing unknown is left. A field
    // with "name", "values" and one stray member gives 2 against 3, and the search below finds the
    // stray one.
    if (knownCount == object.size()) {
        return true;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        bool known = false;
        for (const std::vector<const char*>* names : {&required, &optional}) {
            for (const char* name : *names) {
                known = known || member.key() == QLatin1String(name);
            }
        }
        if (!known) {
            std::string listed;
            for (const std::vector<const char*>* names : {&required, &optional}) {
                for (const char* name : *names) {
                    listed += (listed.empty() ? "" : ", ") + Quoted(name);
                }
            }
            return Fail(Below(node.path, member.key()), "expected only " + listed + " in " + what +
                                                            ", found " +
                                                            Quoted(member.key().toStdString()));
        }
    }
    return true;
}

// The limit is in UTF-8 bytes, not characters: an accented letter of two bytes counts as 2. The
// caller's text is written only when every check has passed.
bool SceneReader::Text(const Node& node, const std::string& what, int most, std::string* text) {
    if (!node.value.isString()) {
        return Fail(node.path, "expected a text for " + what + ", found " + Found(node.value));
    }
    const QString unicode = node.value.toString();
    const QByteArray utf8 = unicode.toUtf8();
    // Texts end at their first zero byte in the host.
    if (utf8.contains('\0')) {
        return Fail(node.path, "expected a text without \\u0000 for " + what);
    }
    // Half of a surrogate pair has no UTF-8 form, so the conversion puts a substitute in its place
    // and the way back gives a different string. Without this test the changed text would be taken
    // silently.
    if (QString::fromUtf8(utf8.constData(), utf8.size()) != unicode) {
        return Fail(node.path, "expected whole characters in the text for " + what +
                                   " (a \\ud800 to \\udfff escape alone is none)");
    }
    if (utf8.size() > most) {
        return Fail(node.path, "expected at most " + std::to_string(most) + " bytes for " + what +
                                   ", found " + std::to_string(utf8.size()));
    }
    *text = utf8.toStdString();
    return true;
}

// Also used for words such as kinds and entry names, which share the bound on names. An empty text
// has already been stored when this fails, so the result counts only after true.
bool SceneReader::Name(const Node& node, const std::string& what, std::string* name) {
    if (!Text(node, what, kMaxNameBytes, name)) {
        return false;
    }
    return !name->empty() || Fail(node.path, "expected a name that is not empty for " + what);
}

// What matters is the value and not its spelling: 2.0 and 1e3 pass, 2.5 and 2147483648 do not. The
// range has to be checked before the cast, since casting a double outside the range of int is
// undefined.
bool SceneReader::Int(const Node& node, const std::string& what, int* value) {
    const double number = node.value.toDouble();
    if (!node.value.isDouble() || number != std::floor(number) || number < INT_MIN ||
        number > INT_MAX) {
        return Fail(node.path, "expected a whole number from -2147483648 to 2147483647 for " +
                                   what + ", found " + Found(node.value));
    }
    *value = static_cast<int>(number);
    return true;
}

// Only the type is checked; a caller that wants the number takes it from the node.
bool SceneReader::Number(const Node& node, const std::string& what) {
    return node.value.isDouble() ||
           Fail(node.path, "expected a number for " + what + ", found " + Found(node.value));
}

// Nothing is converted: 0, 1 and "true" are refused.
bool SceneReader::Bool(const Node& node, const std::string& what, bool* value) {
    if (!node.value.isBool()) {
        return Fail(node.path,
                    "expected true or false for " + what + ", found " + Found(node.value));
    }
    *value = node.value.toBool();
    return true;
}

// Checks the list and its length, not its entries, so callers can bound their loops before they
// look at one. An empty list and one of exactly the bound both pass.
bool SceneReader::List(const Node& node, const std::string& what, int most) {
    if (!node.value.isArray()) {
        return Fail(node.path, "expected a list for " + what + ", found " + Found(node.value));
    }
    const int count = node.value.toArray().size();
    return count <= most ||
           Fail(node.path, "expected at most " + std::to_string(most) + " entries in " + what +
                               ", found " + std::to_string(count));
}

namespace {

// A document parsed by Qt, which leaks the value it drops for a member named twice in Qt 5.15
// (such a file is refused).
QJsonDocument Parse(const QByteArray& text, QJsonParseError* error) {
    // Needs a name to live until the parse has returned; an unnamed temporary would be gone before
    // the parse began.
    ForeignLeaksIgnored qtParser;
    return QJsonDocument::fromJson(text, error);
}

} // namespace

// Called once something is known to be wrong, to find what to report. With Qt's fault at 40, a
// number too large at 12 and the walk's problem at 25, the message is the one for 12.
bool SceneReader::SyntaxFailure() {
    // The fault that comes first in the text: Qt's, a number too large, or what the walk noted.
    int at = -1;
    std::string expected = "expected a JSON document";
    // A negative offset means there is no such fault. On equal offsets the one considered first
    // stays, so Qt's message wins over the other two.
    auto consider = [&](int offset, const std::string& fault) {
        if (offset >= 0 && (at < 0 || offset < at)) {
            at = offset;
            expected = fault;
        }
    };
    QJsonParseError parseError;
    Parse(mText, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        consider(parseError.offset, SyntaxExpected(parseError));
    }
    consider(mTooLargeAt, "expected a number a double holds, found one too large for it");
    if (mPositions && mPositions->HasProblem()) {
        consider(mPositions->ProblemAt(), mPositions->Problem());
    }
    // If no fault gave an offset, this points at the start of the text with the general message
    // set above.
    return FailAt(std::max(at, 0), "", expected);
}

// The record is filled as the checks go, so after false it may be half full and must not be
// applied.
bool SceneReader::Read(SceneRecord* scene) {
    // LoadSceneText brings a text that no file read has bounded, so the size is checked before any
    // work that grows with it. The bound, 32 << 20, is 33554432 bytes.
    if (mText.size() > kMaxFileBytes) {
        return FailAt(0, "",
                      "expected a scene file of at most " + std::to_string(kMaxFileBytes) +
                          " bytes, found " + std::to_string(mText.size()));
    }
    // Gets the text by pointer and may change it, so it has to run before the positions are taken
    // from it.
    mTooLargeAt = ZeroUnderflowingNumbers(&mText);
    // The scene's objects are parsed one at a time, each from its own bytes, and what the
    // document would hold of them is only ever there for one object. The rest of the document
    // is parsed with a 0 standing in for each object. Where anything is wrong, the whole text is
    // parsed once more so that the message is that of the first fault in it.
    mPositions = std::make_unique<Positions>(mText);
    // Everything below cuts the text by the walk's offsets, so a walk that did not finish or found
    // a problem ends the reading here.
    if (!mPositions->Walked() || mPositions->HasProblem() || mTooLargeAt >= 0) {
        return SyntaxFailure();
    }
    // A copy, since the objects are cut from mText later. An object {"a":1} of 7 bytes becomes a 0
    // and 6 spaces, which keeps the outline valid JSON of the same length.
    QByteArray outline = mText;
    for (const std::pair<int, int>& object : mPositions->Objects()) {
        outline[object.first] = '0';
        for (int at = object.first + 1; at < object.second; ++at) {
            outline[at] = ' ';
        }
    }
    QJsonParseError parseError;
    const QJsonDocument document = Parse(outline, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return SyntaxFailure();
    }
    // The parsed document stands on its own, so the copy, which can be as large as the file, need
    // not be kept while the objects are read.
    outline.clear();
    // A document whose top is a list is passed on as a list, so that Members refuses it with the
    // usual message. The empty path stands for the root.
    const Node root{
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), ""};
    // "currentCamera" is required even when there is none: the file then says null.
    if (!Members(root, "the scene", {"format", "version", "transport", "currentCamera", "objects"},
                 {})) {
        return false;
    }
    std::string format;
    int version = 0;
    if (!Text(root.Member("format"), "the format", kMaxNameBytes, &format)) {
        return false;
    }
    if (format != kFormat) {
        return Fail(root.Member("format").path,
                    "expected the format " + Quoted(kFormat) + ", found " + Quoted(format));
    }
    if (!Int(root.Member("version"), "the version", &version)) {
        return false;
    }
    // Only an exact match is read: both 0 and 2 are refused.
    if (version != kVersion) {
        return Fail(root.Member("version").path, "expected version " + std::to_string(kVersion) +
                                                     ", found " + std::to_string(version));
    }
    const Node transport = root.Member("transport");
    // Members has to come first: the chain stops at the first failure, so the three numbers are
    // asked for only when they are there.
    if (!Members(transport, "the transport", {"frame", "start", "stop"}, {}) ||
        !Int(transport.Member("frame"), "the current frame", &scene->frame) ||
        !Int(transport.Member("start"), "the range's start", &scene->start) ||
        !Int(transport.Member("stop"), "the range's end", &scene->stop)) {
        return false;
    }
    const Node objects = root.Member("objects");
    // The outline has one entry for each object, so too many of them are refused before the first
    // is parsed.
    if (!List(objects, "the objects", kMaxObjects)) {
        return false;
    }
    for (int i = 0; i < objects.value.toArray().size(); ++i) {
        // Relies on the walk having noted the objects in the order of the list, so that pair i is
        // entry i.
        const std::pair<int, int> bytes = mPositions->Objects().at(i);
        // The second offset is one past the object's end: the pair 120 and 180 gives 60 bytes. In
        // brackets the piece is a list of one, and at(0) takes out the entry whatever its type.
        const QJsonDocument alone =
            Parse("[" + mText.mid(bytes.first, bytes.second - bytes.first) + "]", &parseError);
        // The offset here counts from the added bracket, not from the start of the file, so it is
        // not used; SyntaxFailure finds the place in the whole text.
        if (parseError.error != QJsonParseError::NoError) {
            return SyntaxFailure();
        }
        ObjectRecord object;
        // The path comes from the outline's list; in the list of one, each object would be at
        // index 0.
        if (!ReadObject({alone.array().at(0), objects.Item(i).path}, i, &object)) {
            return false;
        }
        scene->objects.push_back(std::move(object));
    }
    return CheckNames(root, scene);
}

// The index is that of the object in the scene. It is handed to each property so that
// PropertyRecord::Path can name the place later.
bool SceneReader::ReadObject(const Node& node, int index, ObjectRecord* object) {
    object->path = node.path;
    // "entry" and "fields" are optional only until the kind is known; further down, shaders must
    // have an entry and other kinds may have neither.
    if (!Members(node, "an object of the scene", {"kind", "name"},
                 {"entry", "properties", "fields"})) {
        return false;
    }
    std::string word;
    if (!Name(node.Member("kind"), "the kind of an object", &word)) {
        return false;
    }
    bool known = false;
    for (const auto& kind : kObjectKinds) {
        if (word == kind.word) {
            object->kind = kind.kind;
            known = true;
        }
    }
    if (!known) {
        // These words are written out here and not taken from kObjectKinds, so a kind added to the
        // table has to be added to the message too.
        return Fail(node.Member("kind").path,
                    "expected the kind \"camera\", \"device\", \"model\" or \"shader\", found " +
                        Quoted(word));
    }
    if (!Name(node.Member("name"), "the name of a " + word, &object->name)) {
        return false;
    }
    const std::string owner = "the " + word + " " + Quoted(object->name);
    if (object->kind == ObjectKind::Shader) {
        if (!node.Has("entry")) {
            return Fail(node.path, "expected a member \"entry\" in " + owner +
                                       ": the name its creator is registered under");
        }
        if (!Name(node.Member("entry"), "the entry of " + owner, &object->entry)) {
            return false;
        }
        // Looked up in the group ApplyScene makes shaders from, so an unknown entry ends the load
        // before any object is made.
        if (!fbhost::FindRegistration(kStorableGroup, object->entry)) {
            return Fail(node.Member("entry").path,
                        "expected the entry name of a registered shader for " + owner + ", found " +
                            Quoted(object->entry));
        }
    } else {
        for (const char* shadersOnly : {"entry", "fields"}) {
            // Presence alone is refused, so even an empty "fields" list fails on a camera.
            if (node.Has(shadersOnly)) {
                return Fail(node.Member(shadersOnly).path, "expected no " + Quoted(shadersOnly) +
                                                               " in " + owner +
                                                               ": only shaders have one");
            }
        }
    }
    if (node.Has("properties")) {
        const Node properties = node.Member("properties");
        if (!List(properties, "the properties of " + owner, kMaxProperties)) {
            return false;
        }
        // One set for each object: two objects may have properties of the same name, one object
        // may not.
        std::set<std::string> names;
        // List has passed, so this reserves room for 4096 records at most.
        object->properties.reserve(properties.value.toArray().size());
        for (int i = 0; i < properties.value.toArray().size(); ++i) {
            PropertyRecord property;
            property.object = index;
            property.index = i;
            if (!ReadProperty(properties.Item(i), owner, &property)) {
                return false;
            }
            // Needs the name that ReadProperty has just read. With the names A, B, A the third is
            // refused, and the path points at index 2, not at the first A.
            if (!names.insert(property.name).second) {
                return Fail(property.Path(), "expected each property of " + owner +
                                                 " once, found " + Quoted(property.name) +
                                                 " again");
            }
            object->properties.push_back(std::move(property));
        }
    }
    if (node.Has("fields")) {
        const Node fields = node.Member("fields");
        if (!List(fields, "the fields of " + owner, kMaxFields)) {
            return false;
        }
        // Fields stay in the file's order and, unlike properties, may share a name.
        for (int i = 0; i < fields.value.toArray().size(); ++i) {
            fbhost::FbxField field;
            if (!ReadField(fields.Item(i), owner, &field)) {
                return false;
            }
            object->fields.push_back(std::move(field));
        }
    }
    return true;
}

// Reads the name, then the kind, then the value: the messages for the kind name the property, and
// the kind decides how the value is checked.
bool SceneReader::ReadProperty(const Node& node, const std::string& owner,
                               PropertyRecord* property) {
    // A large scene has hundreds of thousands of properties: what each one's reading makes is
    // made once.
    static const std::vector<const char*> required = {"name", "kind", "value"};
    static const std::vector<const char*> optional = {"animatable"};
    if (!Members(node, "a property of " + owner, required, optional)) {
        return false;
    }
    const Node name = node.Member("name");
    const Node kind = node.Member("kind");
    const Node value = node.Member("value");
    if (!Name(name, "the name of a property of " + owner, &property->name)) {
        return false;
    }
    // The comparison is exact, so only this spelling is refused. Objects are found by their "name"
    // while loading, and a property that set another would give them two.
    if (property->name == "Name") {
        return Fail(name.path,
                    "expected a property other than \"Name\": an object's name is its \"name\"");
    }
    const std::string what = Quoted(property->name) + " of " + owner;
    std::string word;
    if (!Name(kind, "the kind of " + what, &word)) {
        return false;
    }
    bool known = false;
    for (const ValueKind& info : kValueKinds) {
        if (word == info.word) {
            property->kind = info.kind;
            known = true;
        }
    }
    if (!known) {
        // Made only on failure, and from the table, so a new kind of value appears in the message
        // without a change here.
        std::string words;
        for (const ValueKind& info : kValueKinds) {
            words += (words.empty() ? "" : ", ") + Quoted(info.word);
        }
        return Fail(kind.path, "expected one of the kinds " + words + " for " + what + ", found " +
                                   Quoted(word));
    }
    // Left out, it stays false, the record's default.
    if (node.Has("animatable") &&
        !Bool(node.Member("animatable"), "\"animatable\" of " + what, &property->animatable)) {
        return false;
    }
    // Kept as JSON and not converted: a list of objects holds names, which can be turned into
    // objects only once all of them are made. The check only judges the value; ApplyProperty uses
    // it later.
    property->value = value.value;
    return KindInfo(property->kind).check(*this, value, what);
}

bool SceneReader::ReadField(const Node& node, const std::string& owner, fbhost::FbxField* field) {
    if (!Members(node, "a field of " + owner, {"name", "values"}, {}) ||
        !Name(node.Member("name"), "the name of a field of " + owner, &field->name)) {
        return false;
    }
    const std::string what = "the field " + Quoted(field->name) + " of " + owner;
    const Node values = node.Member("values");
    if (!List(values, "the values of " + what, kMaxFieldValues)) {
        return false;
    }
    for (int i = 0; i < values.value.toArray().size(); ++i) {
        const Node item = values.Item(i);
        // isText tells which of the other two counts, and the unused one stays empty or 0: "abc"
        // gives true, "abc", 0 and the number 7 gives false, "", 7.
        fbhost::FbxValue value{item.value.isString(), std::string(), 0};
        if (value.isText) {
            if (!Text(item, "a value of " + what, kMaxTextBytes, &value.text)) {
                return false;
            }
        } else if (!item.value.isDouble()) {
            // Caught before Int so that true, null or a list gets a message naming both types
            // allowed. A number such as 1.5 goes on to Int and is refused there.
            return Fail(item.path, "expected a text or a whole number as a value of " + what +
                                       ", found " + Found(item.value));
        } else if (!Int(item, "a value of " + what, &value.integer)) {
            return false;
        }
        field->values.push_back(value);
    }
    return true;
}

// Lists and the current camera name objects of the file, and names tell objects apart.
bool SceneReader::CheckNames(const Node& root, SceneRecord* scene) {
    // Points into scene->objects, so that vector must not grow while the map is in use. Names are
    // unique across kinds, as ApplyScene keeps all objects in one map by name: a camera and a
    // shader of one name would overwrite each other there.
    std::map<std::string, const ObjectRecord*> byName;
    for (const ObjectRecord& object : scene->objects) {
        if (!byName.emplace(object.name, &object).second) {
            return Fail(Below(object.path, "name"),
                        "expected each object's name once in a scene file, found " +
                            Quoted(object.name) + " again");
        }
    }
    const Node current = root.Member("currentCamera");
    // For null the record's name stays empty, which ApplyScene takes as no camera. Name refuses an
    // empty text, so the two cannot be confused.
    if (!current.value.isNull()) {
        std::string name;
        if (!Name(current, "the current camera", &name)) {
            return false;
        }
        const auto found = byName.find(name);
        // The kind matters as much as the name: ApplyScene casts this object to FBCamera without a
        // test of its own.
        if (found == byName.end() || found->second->kind != ObjectKind::Camera) {
            return Fail(current.path, "expected null or the name of a camera of the file for "
                                      "the current camera, found " +
                                          Quoted(name));
        }
        scene->currentCamera = name;
    }
    for (const ObjectRecord& object : scene->objects) {
        for (const PropertyRecord& property : object.properties) {
            if (property.kind != Kind::Objects) {
                continue;
            }
            const QJsonArray entries = property.value.toArray();
            // One set for each list, so an object may be in several lists but only once in each.
            std::set<std::string> listed;
            for (int i = 0; i < entries.size(); ++i) {
                // An entry that is no text would give an empty name here, which no object has, so
                // it would fail as unknown.
                const std::string name = entries.at(i).toString().toStdString();
                const std::string path = Below(Below(property.Path(), "value"), i);
                // The map already holds the whole file, so a list may name objects that come after
                // its own.
                if (byName.count(name) == 0) {
                    return Fail(path, "expected the name of an object of the file in " +
                                          Quoted(property.name) + ", found " + Quoted(name));
                }
                if (!listed.insert(name).second) {
                    return Fail(path, "expected each object once in " + Quoted(property.name) +
                                          ", found " + Quoted(name) + " again");
                }
            }
        }
    }
    return true;
}

} // namespace hostkit
