/*
 * Saves the host's scene as JSON text and builds a scene back from such text. Saving copies the
 * scene into a SceneRecord, writes the record out, and reads the result again with the loader's
 * checks before a file is opened. Loading checks the whole text into a SceneRecord, makes new
 * objects from it, and hands them to the host once each property, list and field has been
 * accepted. The SceneReader lives through both stages of a load, because it turns the path of a
 * value into the file and line that a message names.
 */
#include "hostkit/scene_file.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>

#include "hostkit/property_text.h"

namespace hostkit {

namespace {

const char* const kFormat = "zrhud-scene";
// Read compares this for equality, so a file with any other version is refused, lower ones
// included. Raising it makes earlier files unreadable unless Read learns to take both.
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
// Kinds of objects and of property values, by the words the file uses for them.

enum class ObjectKind { Camera, Device, Shader };

// The words go into files, so changing one makes files saved earlier fail to load. A new kind
// needs a row here, a list in CaptureScene and a case in ApplyScene; the message in ReadObject
// spells the words out by itself.
const struct {
    ObjectKind kind;
    const char* word;
} kObjectKinds[] = {
    {ObjectKind::Camera, "camera"},
    {ObjectKind::Device, "device"},
    {ObjectKind::Shader, "shader"},
};

std::string WordOf(ObjectKind kind) {
    for (const auto& known : kObjectKinds) {
        if (known.kind == kind) {
            return known.word;
        }
    }
    return "object";
}

enum class Kind { Bool, Int, Enum, Number, Text, Timecode, Color, Objects };

// Ties together the three names of a kind: the one in this code, the word in the file and the
// host's property type. KindOf searches by type when saving and applying, ReadProperty by word
// when loading, and InfoOf by kind.
struct KindInfo {
    Kind kind;
    const char* word;
    FBPropertyType type;
};

// A kind added here also needs a case in CaptureProperty, ReadValue and SetValue, which end in a
// plain false for a kind they do not list.
const KindInfo kKinds[] = {
    {Kind::Bool, "bool", kFBPT_bool},        {Kind::Int, "int", kFBPT_int},
    {Kind::Enum, "enum", kFBPT_enum},        {Kind::Number, "number", kFBPT_double},
    {Kind::Text, "text", kFBPT_charptr},     {Kind::Timecode, "timecode", kFBPT_TimeCode},
    {Kind::Color, "color", kFBPT_ColorRGBA}, {Kind::Objects, "objects", kFBPT_object},
};

// The last line serves a kind without a row and would pass it off as "bool", so each value of Kind
// needs its row in kKinds.
const KindInfo& InfoOf(Kind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return kKinds[0];
}

// The kind a scene file holds a property as; false for a kind it does not hold.
bool KindOf(FBProperty& property, Kind* kind) {
    // The property type alone does not decide: a kFBPT_object property that is not a list matches
    // no row. This is what makes the static_cast to FBPropertyBasicList valid in CaptureProperty
    // and ApplyProperty, once the kind is Objects.
    const bool list = dynamic_cast<FBPropertyBasicList*>(&property) != nullptr;
    for (const KindInfo& info : kKinds) {
        if ((info.kind == Kind::Objects) == list && property.GetPropertyType() == info.type) {
            *kind = info.kind;
            return true;
        }
    }
    return false;
}

// For messages: it adds the marks and escapes nothing. Text that goes into a file passes through
// Inline instead.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// ---------------------------------------------------------------------------------------------
// JSON text: values on one line, and the paths of values in a document.

// A value on one line. Texts and numbers are Qt's own writing, so escapes and number forms are
// those its reader takes back; object members come in Qt's order, sorted by name.
std::string Inline(const QJsonValue& value) {
    std::string text;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            text += (text.empty() ? "" : ", ") + Inline(item);
        }
        return "[" + text + "]";
    }
    if (value.isObject()) {
        // Kept in a local because toObject returns a temporary: begin and end must come from the
        // same object, and it must outlive the loop.
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            text += (text.empty() ? "" : ", ") + Inline(member.key()) + ": " + Inline(*member);
        }
        return "{" + text + "}";
    }
    // A QJsonDocument takes a list or an object as its top, not a lone text or number. The value
    // is therefore wrapped in a list of one and the brackets are cut off again: 5 becomes "[5]"
    // and then "5".
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString();
}

// The path of a member or item below path, as JSON pointers write it: "/objects/2/name".
std::string Below(const std::string& path, const QString& name) {
    std::string step;
    for (char c : name.toStdString()) {
        // Escaping character by character in one pass keeps the ~ of an escape from being escaped
        // again: "a/b~c" becomes "a~1b~0c". With no raw / left inside a step, LineOf can cut a
        // path at its last / and drop exactly one step.
        step += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return path + "/" + step;
}

std::string Below(const std::string& path, int index) {
    return path + "/" + std::to_string(index);
}

int LineAt(const QByteArray& text, int offset) {
    // Lines count from 1. A negative offset gives 1, which FailAt relies on, and an offset past
    // the end gives the last line. The count starts over from the top on each call.
    int line = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

// Where each value of a JSON text begins, by its path. It walks a text that Qt has accepted, so
// it only has to find the bounds of what it passes. On the way it notes what Qt lets pass and a
// scene file does not: a member named twice in one object (Qt silently keeps the last), and a
// control character written raw inside a text.
class Positions {
public:
    explicit Positions(const QByteArray& text) : mText(text) {
        // The byte order mark is passed over first. Without this, Value would take it and the {
        // behind it for the start of a plain value, stop at the first delimiter, and leave nearly
        // all paths unrecorded.
        if (mText.startsWith("\xEF\xBB\xBF")) {
            mAt = 3;
        }
        // The result is not needed: if the walk stops early, the starts noted so far still serve
        // LineOf. The root is noted under the empty path in any case, before its first character
        // is looked at.
        Value(std::string());
    }

    // The line of the value at path or, when the walk did not reach it, of the nearest value
    // around it.
    int LineOf(std::string path) const {
        // Drops one step at a time until a noted path is left. For a missing "/objects/2/name" it
        // tries "/objects/2", then "/objects", then the empty path of the root, so a message about
        // an absent member names the line where the object around it begins.
        while (true) {
            const auto found = mStarts.find(path);
            if (found != mStarts.end()) {
                return LineAt(mText, found->second);
            }
            const std::string::size_type slash = path.rfind('/');
            if (slash == std::string::npos) {
                return 1;
            }
            path.erase(slash);
        }
    }

    bool HasProblem() const { return mProblemAt >= 0; }
    int ProblemAt() const { return mProblemAt; }
    const std::string& Problem() const { return mProblem; }

private:
    // Gives '\0' at the end of the text, so the walkers can test the next character without a
    // bounds check of their own; no character they look for is '\0'.
    char Peek() const { return mAt < mText.size() ? mText[mAt] : '\0'; }

    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
            ++mAt;
        }
    }

    // Keeps the first problem and ignores later ones, since a message reports a single fault. The
    // walk goes on after a problem, so paths behind it are still noted.
    void Note(int at, const std::string& problem) {
        if (mProblemAt < 0) {
            mProblemAt = at;
            mProblem = problem;
        }
    }

    // Each walker returns false when the text is not as Qt should have left it; the walk stops.
    bool Value(const std::string& path) {
        SkipSpace();
        // The start is noted after the space, so the line is that of the value and not of the
        // colon or comma before it. emplace leaves an earlier entry alone: when a member is named
        // twice, its path keeps the start of the first.
        mStarts.emplace(path, mAt);
        switch (Peek()) {
        case '{':
            return Object(path);
        case '[':
            return Array(path);
        case '"':
            return String(nullptr);
        case '\0':
            return false;
        default:
            // A number, true, false or null runs to the next delimiter.
            while (mAt < mText.size() && !std::strchr(",:]} \t\r\n", mText[mAt])) {
                ++mAt;
            }
            return true;
        }
    }

    bool Object(const std::string& path) {
        ++mAt;
        SkipSpace();
        if (Peek() == '}') {
            ++mAt;
            return true;
        }
        std::set<QString> names;
        while (true) {
            SkipSpace();
            const int nameAt = mAt;
            QString name;
            if (Peek() != '"' || !String(&name)) {
                return false;
            }
            if (!names.insert(name).second) {
                // Points at the second of the two names. The member's value is still walked, as it
                // has to be passed to reach what follows.
                Note(nameAt, "expected each member once in an object, found " +
                                 Quoted(name.toStdString()) + " again");
            }
            SkipSpace();
            if (Peek() != ':') {
                return false;
            }
            ++mAt;
            if (!Value(Below(path, name))) {
                return false;
            }
            SkipSpace();
            if (Peek() == '}') {
                ++mAt;
                return true;
            }
            if (Peek() != ',') {
                return false;
            }
            ++mAt;
        }
    }

    bool Array(const std::string& path) {
        ++mAt;
        SkipSpace();
        if (Peek() == ']') {
            ++mAt;
            return true;
        }
        // The index becomes the step in the path, counted from 0 as Node::Item counts, so both
        // build the same path for the same item.
        for (int index = 0;; ++index) {
            if (!Value(Below(path, index))) {
                return false;
            }
            SkipSpace();
            if (Peek() == ']') {
                ++mAt;
                return true;
            }
            if (Peek() != ',') {
                return false;
            }
            ++mAt;
        }
    }

    // A text from its opening quote; decoded into *text when asked for.
    bool String(QString* text) {
        // Moves past the opening quote and remembers the first byte of the content; the closing
        // quote is passed further down, after the content has been cut out.
        const int start = ++mAt;
        bool escaped = false;
        while (mAt < mText.size() && mText[mAt] != '"') {
            const unsigned char c = static_cast<unsigned char>(mText[mAt]);
            if (c == '\\') {
                escaped = true;
                ++mAt;
            } else if (c < 0x20) {
                Note(mAt, "expected control characters in a text written as escapes "
                          "(\\n, \\t, \\u0001)");
            }
            ++mAt;
        }
        // Reached when no closing quote was found, also when a backslash was the last byte and the
        // step behind it went past the end.
        if (mAt >= mText.size()) {
            return false;
        }
        const QByteArray raw = mText.mid(start, mAt - start);
        ++mAt;
        if (text) {
            // Escapes are Qt's to decode, as it decoded them for the document.
            *text = escaped ? QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString()
                            : QString::fromUtf8(raw);
        }
        return true;
    }

    // A reference, not a copy: the bytes must stay unchanged for as long as this object is used.
    // SceneReader ensures it by owning both and leaving its mText alone after construction.
    const QByteArray& mText;
    int mAt = 0;
    std::map<std::string, int> mStarts;
    int mProblemAt = -1;
    std::string mProblem;
};

// What the parser wanted where it stopped.
std::string SyntaxExpected(const QJsonParseError& error) {
    std::string expected;
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
        expected = "expected , or } after a member of an object";
        break;
    case QJsonParseError::MissingNameSeparator:
        expected = "expected : after a member's name";
        break;
    case QJsonParseError::UnterminatedArray:
        expected = "expected , or ] after an item";
        break;
    case QJsonParseError::MissingValueSeparator:
        expected = "expected , between two values";
        break;
    case QJsonParseError::IllegalValue:
        expected = "expected a value: an object, a list, a text, a number, true, false or null";
        break;
    case QJsonParseError::TerminationByNumber:
        expected = "expected more after the number";
        break;
    case QJsonParseError::IllegalNumber:
        expected = "expected a number a double holds";
        break;
    case QJsonParseError::IllegalEscapeSequence:
        expected = "expected an escape such as \\n, \\\" or \\u00e9";
        break;
    case QJsonParseError::IllegalUTF8String:
        expected = "expected UTF-8 text";
        break;
    case QJsonParseError::UnterminatedString:
        expected = "expected \" to end the text";
        break;
    case QJsonParseError::MissingObject:
        expected = "expected a member or an item after ,";
        break;
    case QJsonParseError::GarbageAtEnd:
        expected = "expected nothing after the scene's }";
        break;
    default:
        expected = "expected a JSON document";
        break;
    }
    return expected + " (" + error.errorString().toStdString() + ")";
}

// What a value is, for messages.
std::string Found(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double:
        return "the number " + FormatNumber(value.toDouble());
    case QJsonValue::String:
        return "a text";
    case QJsonValue::Array:
        return "a list";
    case QJsonValue::Object:
        return "an object";
    // This is the undefined value that Node::Member gives for a member that is not there.
    default:
        return "nothing";
    }
}

// ---------------------------------------------------------------------------------------------
// The scene as a scene file holds it: what saving reads from the host and loading checks before
// it changes anything.

struct PropertyRecord {
    std::string name;
    Kind kind = Kind::Bool;
    bool animatable = false;
    // Kept as JSON. When loading, ReadValue has checked that it fits kind before SetValue converts
    // it, so the conversion needs no checks of its own.
    QJsonValue value;
    std::string path; // of the property in the file, for messages
};

// One object of the scene in either direction. entry and fields are filled for shaders alone; path
// is set when reading a file and stays empty when saving.
struct ObjectRecord {
    ObjectKind kind = ObjectKind::Camera;
    std::string name;
    std::string entry; // a shader's registered entry name
    std::vector<PropertyRecord> properties;
    std::vector<FBFbxObject::Field> fields;
    std::string path;
};

struct SceneRecord {
    int frame = 0;
    int start = 0;
    int stop = 0;
    std::string currentCamera; // empty for none
    std::vector<ObjectRecord> objects;
};

std::string NameOf(FBComponent& component) {
    // The cast makes a temporary FBString from the name property; its characters are copied into
    // the returned string before the temporary ends.
    return static_cast<FBString>(component.Name).Buffer();
}

// ---------------------------------------------------------------------------------------------
// Saving: the host's scene into a record, the record into text.

// JSON texts are Unicode, so bytes that are not UTF-8 would not come back as they were.
bool ToText(const std::string& bytes, const std::string& what, QString* text, std::string* error) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    *text = QString::fromUtf8(raw.constData(), raw.size());
    // fromUtf8 puts U+FFFD in place of malformed bytes, so encoding the result again gives other
    // bytes than before: a lone FF would come back as EF BF BD. Comparing the two finds this
    // without looking for the bad byte.
    if (text->toUtf8() != raw) {
        *error = what + " is not UTF-8 text";
        return false;
    }
    return true;
}

bool CheckedText(const std::string& bytes, const std::string& what, std::string* error) {
    QString ignored;
    return ToText(bytes, what, &ignored, error);
}

bool Finite(const std::vector<double>& values, const std::string& what, std::string* error) {
    for (double value : values) {
        if (!std::isfinite(value)) {
            *error = what + " holds " + FormatNumber(value) + ", which JSON cannot";
            return false;
        }
    }
    return true;
}

// Frames are counted in a wider type in the host, but SceneReader::Int takes no more than 32 bits,
// so a larger frame is refused here with a message that names which one it was.
bool ToInt(kLongLong value, const std::string& what, int* out, std::string* error) {
    if (value < INT_MIN || value > INT_MAX) {
        *error = what + " is " + std::to_string(value) + ", beyond a 32-bit frame";
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

// Reads one property through GetData into a variable of the property's raw form: a bool, an int, a
// double, a pointer to characters, three doubles or a colour. SetValue writes the same forms back,
// so the two must change together. After a false, record may be partly filled and is to be
// dropped.
bool CaptureProperty(FBProperty& property, const std::string& owner,
                     const std::set<FBComponent*>& saved, PropertyRecord* record,
                     std::string* error) {
    record->name = property.GetName();
    const std::string what = Quoted(record->name) + " of " + owner;
    if (!CheckedText(record->name, "the name of a property of " + owner, error)) {
        return false;
    }
    if (!KindOf(property, &record->kind)) {
        *error = what + " is of a kind scene files do not hold (property type " +
                 std::to_string(property.GetPropertyType()) + ")";
        return false;
    }
    record->animatable = property.IsAnimatable();
    switch (record->kind) {
    case Kind::Bool: {
        bool value = false;
        property.GetData(&value, sizeof(value));
        record->value = value;
        return true;
    }
    case Kind::Int:
    case Kind::Enum: {
        int value = 0;
        property.GetData(&value, sizeof(value));
        record->value = value;
        return true;
    }
    case Kind::Number: {
        double value = 0.0;
        property.GetData(&value, sizeof(value));
        record->value = value;
        return Finite({value}, what, error);
    }
    case Kind::Text: {
        const char* value = nullptr;
        // What is copied out is the pointer, hence the size of a pointer. A null pointer is saved
        // as an empty text.
        property.GetData(&value, sizeof(value));
        QString text;
        if (!ToText(value ? value : "", "the text of " + what, &text, error)) {
            return false;
        }
        record->value = text;
        return true;
    }
    case Kind::Timecode: {
        // The raw value itself, so that a fraction of a frame and the rate come back too.
        double raw[3] = {0.0, 0.0, 0.0};
        // The order is seconds, frame, rate, and SetValue fills its three doubles in the same
        // order.
        property.GetData(raw, sizeof(raw));
        record->value = QJsonObject{{"seconds", raw[0]}, {"frame", raw[1]}, {"rate", raw[2]}};
        return Finite({raw[0], raw[1], raw[2]}, what, error);
    }
    case Kind::Color: {
        FBColorAndAlpha color;
        property.GetData(&color, sizeof(color));
        record->value = QJsonArray{color[0], color[1], color[2], color[3]};
        return Finite({color[0], color[1], color[2], color[3]}, what, error);
    }
    case Kind::Objects: {
        FBPropertyBasicList& list = static_cast<FBPropertyBasicList&>(property);
        QJsonArray names;
        for (int i = 0; i < list.GetCount(); ++i) {
            FBComponent* entry = list.GetAt(i);
            // Tested by address, not by name: another object that merely shares a name with one of
            // the scene would otherwise be saved as a reference to the wrong one. The file itself
            // holds names, which ToText below must be able to write.
            if (saved.count(entry) == 0) {
                *error = what + " holds " + Quoted(NameOf(*entry)) +
                         ", which is not a camera, device or shader of the scene";
                return false;
            }
            QString name;
            if (!ToText(NameOf(*entry), "a name in " + what, &name, error)) {
                return false;
            }
            names.append(name);
        }
        record->value = names;
        return true;
    }
    }
    return false;
}

// Captures the properties a loader could set and, for a shader, also the name its creator is
// registered under and the fields it writes itself. The first property that a file cannot hold
// ends the save, so nothing is left out silently.
bool CaptureObject(FBComponent& component, ObjectKind kind, const std::set<FBComponent*>& saved,
                   ObjectRecord* record, std::string* error) {
    record->kind = kind;
    record->name = NameOf(component);
    const std::string owner = "the " + WordOf(kind) + " " + Quoted(record->name);
    if (!CheckedText(record->name, "the name of a " + WordOf(kind), error)) {
        return false;
    }
    for (int i = 0; i < component.PropertyList.GetCount(); ++i) {
        FBProperty& property = *component.PropertyList[i];
        // The name is the block's own; read-only values are worked out, not kept; events are
        // the host's.
        if (&property == &component.Name || property.IsReadOnly() ||
            property.GetPropertyType() == kFBPT_event) {
            continue;
        }
        PropertyRecord captured;
        if (!CaptureProperty(property, owner, saved, &captured, error)) {
            return false;
        }
        record->properties.push_back(captured);
    }
    if (kind != ObjectKind::Shader) {
        return true;
    }
    // The cast relies on CaptureScene, which passes ObjectKind::Shader for the entries of
    // scene.Shaders and for no others.
    FBShader& shader = static_cast<FBShader&>(component);
    // The same lookup, by group and name, is made by ReadObject when the file is loaded. The null
    // test comes first because a shader need not have such a name.
    if (!shader.mRegisteredName ||
        !fbhost::FindRegistration(kStorableGroup, shader.mRegisteredName)) {
        *error = owner + " was not made by a creator registered under " + kStorableGroup +
                 ", so a scene file could not make it again";
        return false;
    }
    record->entry = shader.mRegisteredName;
    FBFbxObject fields;
    if (!shader.FbxStore(&fields)) {
        *error = owner + " could not write its fields";
        return false;
    }
    // The names and texts a shader stores come from its own code, and WriteScene turns them into
    // QString without a check. Bytes that are not UTF-8 have to be stopped here, or they would be
    // changed on their way into the file.
    for (const FBFbxObject::Field& field : fields.Fields()) {
        if (!CheckedText(field.name, "a field name of " + owner, error)) {
            return false;
        }
        for (const FBFbxObject::Value& value : field.values) {
            if (value.isText &&
                !CheckedText(value.text,
                             "a text of the field " + Quoted(field.name) + " of " + owner, error)) {
                return false;
            }
        }
    }
    record->fields = fields.Fields();
    return true;
}

// Collects the scene in the order cameras, devices, shaders, which becomes the order in the file.
// Names are not compared here; SceneText finds a repeated name when it reads the written text
// back.
bool CaptureScene(SceneRecord* record, std::string* error) {
    FBScene& scene = fbhost::Scene();
    struct SavedList {
        FBPropertyBasicList* list;
        ObjectKind kind;
    };
    const SavedList lists[] = {{&scene.Cameras, ObjectKind::Camera},
                               {&scene.Devices, ObjectKind::Device},
                               {&scene.Shaders, ObjectKind::Shader}};
    // Filled completely before the first object is captured, because an object's list may hold one
    // that comes later, for example a camera's list that holds a shader.
    std::set<FBComponent*> saved;
    for (const SavedList& kind : lists) {
        for (int i = 0; i < kind.list->GetCount(); ++i) {
            saved.insert(kind.list->GetAt(i));
        }
    }

    FBSystem system;
    const fbhost::Transport& transport = fbhost::TransportState();
    if (!ToInt(static_cast<FBTime>(system.LocalTime).GetFrame(), "the current frame",
               &record->frame, error) ||
        !ToInt(transport.loopStart.GetFrame(), "the range's start", &record->start, error) ||
        !ToInt(transport.loopStop.GetFrame(), "the range's end", &record->stop, error)) {
        return false;
    }
    // Without a current camera the record's name stays empty, which WriteScene turns into null.
    if (FBCamera* current = fbhost::Renderer().CurrentCamera) {
        // The loader looks the current camera up among the cameras of the file, so one outside the
        // scene's list could not be found again.
        if (scene.Cameras.Find(current) < 0) {
            *error = "the current camera " + Quoted(NameOf(*current)) +
                     " is not one of the scene's cameras";
            return false;
        }
        record->currentCamera = NameOf(*current);
    }
    for (const SavedList& kind : lists) {
        for (int i = 0; i < kind.list->GetCount(); ++i) {
            ObjectRecord object;
            if (!CaptureObject(*kind.list->GetAt(i), kind.kind, saved, &object, error)) {
                return false;
            }
            record->objects.push_back(object);
        }
    }
    return true;
}

// One block per object, one property and one field a line.
std::string WriteScene(const SceneRecord& scene) {
    // Line breaks and indents come from the literals here, values from Inline. A line break inside
    // a name is written as \n, so it cannot break the layout of one property a line.
    auto text = [](const std::string& bytes) { return Inline(QString::fromStdString(bytes)); };
    std::string out = "{\n";
    out += "    \"format\": " + text(kFormat) + ",\n";
    out += "    \"version\": " + std::to_string(kVersion) + ",\n";
    out += "    \"transport\": {\"frame\": " + std::to_string(scene.frame) +
           ", \"start\": " + std::to_string(scene.start) +
           ", \"stop\": " + std::to_string(scene.stop) + "},\n";
    out += "    \"currentCamera\": " +
           (scene.currentCamera.empty() ? std::string("null") : text(scene.currentCamera)) + ",\n";
    out += "    \"objects\": [";
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectRecord& object = scene.objects[i];
        out += i == 0 ? "\n" : ",\n";
        out += "        {\n";
        out += "            \"kind\": " + text(WordOf(object.kind)) + ",\n";
        out += "            \"name\": " + text(object.name) + ",\n";
        if (object.kind == ObjectKind::Shader) {
            out += "            \"entry\": " + text(object.entry) + ",\n";
        }
        out += "            \"properties\": [";
        for (std::size_t p = 0; p < object.properties.size(); ++p) {
            const PropertyRecord& property = object.properties[p];
            out += p == 0 ? "\n" : ",\n";
            // "animatable" is written when true and left out otherwise; ReadProperty then leaves
            // the record's default, false.
            out += "                {\"name\": " + text(property.name) +
                   ", \"kind\": " + text(InfoOf(property.kind).word) +
                   (property.animatable ? ", \"animatable\": true" : "") +
                   ", \"value\": " + Inline(property.value) + "}";
        }
        // An empty list closes on the line it opened, as []; otherwise the bracket goes on a line
        // of its own under the items.
        out += object.properties.empty() ? "]" : "\n            ]";
        if (object.kind == ObjectKind::Shader) {
            out += ",\n            \"fields\": [";
            for (std::size_t f = 0; f < object.fields.size(); ++f) {
                const FBFbxObject::Field& field = object.fields[f];
                QJsonArray values;
                for (const FBFbxObject::Value& value : field.values) {
                    // The JSON type alone records whether a value is a text or an integer: "5" and
                    // 5 are different values, and ReadField tells them apart in the same way.
                    values.append(value.isText ? QJsonValue(QString::fromStdString(value.text))
                                               : QJsonValue(value.integer));
                }
                out += f == 0 ? "\n" : ",\n";
                out += "                {\"name\": " + text(field.name) +
                       ", \"values\": " + Inline(values) + "}";
            }
            out += object.fields.empty() ? "]" : "\n            ]";
        }
        out += "\n        }";
    }
    out += scene.objects.empty() ? "]\n" : "\n    ]\n";
    out += "}\n";
    return out;
}

// ---------------------------------------------------------------------------------------------
// Loading: the text checked whole into a record, before anything of the scene changes.

// A value of the document and its path there.
struct Node {
    QJsonValue value;
    std::string path;

    bool Has(const char* name) const { return value.toObject().contains(QLatin1String(name)); }
    // Does not fail for a missing member: the value is then undefined, which the checks report as
    // "nothing", and the path still names where it was looked for. A value that is not an object
    // behaves as one without members.
    Node Member(const char* name) const {
        return {value.toObject().value(QLatin1String(name)), Below(path, QString(name))};
    }
    Node Item(int index) const { return {value.toArray().at(index), Below(path, index)}; }
};

// Checks a text into a SceneRecord and words every fault with file and line. The check methods
// return true when the value fits; otherwise Fail sets the message and gives the false they
// return, so the first fault ends the reading. Keep the reader after Read: ApplyScene reports its
// own faults through Fail with the paths stored in the records.
class SceneReader {
public:
    SceneReader(const QByteArray& text, const std::string& fileName)
        : mText(text), mFileName(fileName) {}

    // Parses and checks the whole text; false with the first fault found.
    bool Read(SceneRecord* scene);

    // Reports what was expected at the value at path, with the file and line; returns false.
    bool Fail(const std::string& path, const std::string& expected) {
        return FailAt(-1, path, expected);
    }
    const std::string& Error() const { return mError; }

private:
    // An offset of 0 or more is used directly; with -1 the path decides. Faults of size and syntax
    // come before mPositions exists and so pass an offset. Were a path given that early, the line
    // would be 1.
    bool FailAt(int offset, const std::string& path, const std::string& expected) {
        const int line =
            offset >= 0 || !mPositions ? LineAt(mText, offset) : mPositions->LineOf(path);
        mError = mFileName + ":" + std::to_string(line) + ": " + expected;
        return false;
    }

    bool Members(const Node& node, const std::string& what,
                 const std::vector<const char*>& required,
                 const std::vector<const char*>& optional);
    bool Text(const Node& node, const std::string& what, int most, std::string* text);
    bool Name(const Node& node, const std::string& what, std::string* name);
    bool Int(const Node& node, const std::string& what, int* value);
    bool Number(const Node& node, const std::string& what);
    bool Bool(const Node& node, const std::string& what, bool* value);
    bool List(const Node& node, const std::string& what, int most);

    bool ReadObject(const Node& node, ObjectRecord* object);
    bool ReadProperty(const Node& node, const std::string& owner, PropertyRecord* property);
    bool ReadValue(const Node& node, Kind kind, const std::string& what);
    bool ReadField(const Node& node, const std::string& owner, FBFbxObject::Field* field);
    bool CheckNames(const Node& root, SceneRecord* scene);

    // Owns the bytes that mPositions refers to. QByteArray shares its data between copies, so
    // holding it by value does not double a large file in memory.
    QByteArray mText;
    std::string mFileName;
    // Null until the text has parsed, since the walk is made for texts that Qt has accepted.
    std::unique_ptr<Positions> mPositions;
    std::string mError;
};

// Holds an object to exactly the members named: a missing required one is reported first, at the
// object itself, then the first unknown one, at its own line. Refusing unknown members turns a
// misspelt "propertes" into a fault, where it would otherwise load as an object without
// properties.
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
    std::set<std::string> known;
    std::string listed;
    for (const std::vector<const char*>* names : {&required, &optional}) {
        for (const char* name : *names) {
            known.insert(name);
            listed += (listed.empty() ? "" : ", ") + Quoted(name);
        }
    }
    const QJsonObject object = node.value.toObject();
    for (auto member = object.begin(); member != object.end(); ++member) {
        const std::string name = member.key().toStdString();
        if (known.count(name) == 0) {
            return Fail(Below(node.path, member.key()),
                        "expected only " + listed + " in " + what + ", found " + Quoted(name));
        }
    }
    return true;
}

// Checks in turn the type, the characters and the length, which most gives in UTF-8 bytes. *text
// is written once all have passed, and keeps its old content on a fault.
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

bool SceneReader::Name(const Node& node, const std::string& what, std::string* name) {
    if (!Text(node, what, kMaxNameBytes, name)) {
        return false;
    }
    return !name->empty() || Fail(node.path, "expected a name that is not empty for " + what);
}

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

bool SceneReader::Number(const Node& node, const std::string& what) {
    return node.value.isDouble() ||
           Fail(node.path, "expected a number for " + what + ", found " + Found(node.value));
}

bool SceneReader::Bool(const Node& node, const std::string& what, bool* value) {
    if (!node.value.isBool()) {
        return Fail(node.path,
                    "expected true or false for " + what + ", found " + Found(node.value));
    }
    *value = node.value.toBool();
    return true;
}

// The length is checked before any entry is read, so an overlong list is refused without building
// records for it. most itself is still allowed.
bool SceneReader::List(const Node& node, const std::string& what, int most) {
    if (!node.value.isArray()) {
        return Fail(node.path, "expected a list for " + what + ", found " + Found(node.value));
    }
    const int count = node.value.toArray().size();
    return count <= most ||
           Fail(node.path, "expected at most " + std::to_string(most) + " entries in " + what +
                               ", found " + std::to_string(count));
}

// Goes from the outside in: size, syntax, the root's members, format and version, transport,
// objects, and last the names that connect them. scene is filled along the way, so after a false
// it holds a part and must not be used.
bool SceneReader::Read(SceneRecord* scene) {
    if (mText.size() > kMaxFileBytes) {
        return FailAt(0, "",
                      "expected a scene file of at most " + std::to_string(kMaxFileBytes) +
                          " bytes, found " + std::to_string(mText.size()));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(mText, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return FailAt(parseError.offset, "", SyntaxExpected(parseError));
    }
    mPositions = std::make_unique<Positions>(mText);
    // Qt has taken the text by now; these are faults it lets pass. They come before the members
    // are checked, because of a member named twice the document holds one value alone.
    if (mPositions->HasProblem()) {
        return FailAt(mPositions->ProblemAt(), "", mPositions->Problem());
    }
    // A document may also be a list at its top. Handing that on as a value lets Members report
    // "expected an object for the scene, found a list", where document.object() would look like an
    // empty object with its members missing.
    const Node root{
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), ""};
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
    if (version != kVersion) {
        return Fail(root.Member("version").path, "expected version " + std::to_string(kVersion) +
                                                     ", found " + std::to_string(version));
    }
    const Node transport = root.Member("transport");
    if (!Members(transport, "the transport", {"frame", "start", "stop"}, {}) ||
        !Int(transport.Member("frame"), "the current frame", &scene->frame) ||
        !Int(transport.Member("start"), "the range's start", &scene->start) ||
        !Int(transport.Member("stop"), "the range's end", &scene->stop)) {
        return false;
    }
    const Node objects = root.Member("objects");
    if (!List(objects, "the objects", kMaxObjects)) {
        return false;
    }
    for (int i = 0; i < objects.value.toArray().size(); ++i) {
        ObjectRecord object;
        if (!ReadObject(objects.Item(i), &object)) {
            return false;
        }
        scene->objects.push_back(object);
    }
    // Comes last because a list or the current camera may name an object that stands later in the
    // file.
    return CheckNames(root, scene);
}

// Reads the kind first, as it decides which members are allowed and how messages call the object.
// Members has already refused unknown names, but it cannot tell a shader from a camera, so "entry"
// and "fields" are judged here.
bool SceneReader::ReadObject(const Node& node, ObjectRecord* object) {
    object->path = node.path;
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
        return Fail(node.Member("kind").path,
                    "expected the kind \"camera\", \"device\" or \"shader\", found " +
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
        // The creator must be registered by the time the file is read, so a library that provides
        // a shader has to be loaded before the scene. Testing it here reports an unknown entry
        // before any object is made.
        if (!fbhost::FindRegistration(kStorableGroup, object->entry)) {
            return Fail(node.Member("entry").path,
                        "expected the entry name of a registered shader for " + owner + ", found " +
                            Quoted(object->entry));
        }
    } else {
        // Even an empty "fields" list is refused on a camera or device: what counts is that the
        // member is there.
        for (const char* shadersOnly : {"entry", "fields"}) {
            if (node.Has(shadersOnly)) {
                return Fail(node.Member(shadersOnly).path, "expected no " + Quoted(shadersOnly) +
                                                               " in " + owner +
                                                               ": only shaders have one");
            }
        }
    }
    // A missing "properties" is the same as an empty list: the object keeps the values it was made
    // with.
    if (node.Has("properties")) {
        const Node properties = node.Member("properties");
        if (!List(properties, "the properties of " + owner, kMaxProperties)) {
            return false;
        }
        std::set<std::string> names;
        for (int i = 0; i < properties.value.toArray().size(); ++i) {
            PropertyRecord property;
            if (!ReadProperty(properties.Item(i), owner, &property)) {
                return false;
            }
            // ApplyProperty finds a property by its name, so a second entry would silently
            // overwrite the value of the first.
            if (!names.insert(property.name).second) {
                return Fail(property.path, "expected each property of " + owner + " once, found " +
                                               Quoted(property.name) + " again");
            }
            object->properties.push_back(property);
        }
    }
    if (node.Has("fields")) {
        const Node fields = node.Member("fields");
        if (!List(fields, "the fields of " + owner, kMaxFields)) {
            return false;
        }
        // Fields keep their order from the file, and unlike properties they may repeat a name;
        // they reach FbxRetrieve just as they stand here.
        for (int i = 0; i < fields.value.toArray().size(); ++i) {
            FBFbxObject::Field field;
            if (!ReadField(fields.Item(i), owner, &field)) {
                return false;
            }
            object->fields.push_back(field);
        }
    }
    return true;
}

bool SceneReader::ReadProperty(const Node& node, const std::string& owner,
                               PropertyRecord* property) {
    property->path = node.path;
    if (!Members(node, "a property of " + owner, {"name", "kind", "value"}, {"animatable"}) ||
        !Name(node.Member("name"), "the name of a property of " + owner, &property->name)) {
        return false;
    }
    // CaptureObject leaves this property out for the same reason. If a file could set it, the
    // object could end up under another name than the one lists refer to it by.
    if (property->name == "Name") {
        return Fail(node.Member("name").path,
                    "expected a property other than \"Name\": an object's name is its \"name\"");
    }
    const std::string what = Quoted(property->name) + " of " + owner;
    std::string word;
    if (!Name(node.Member("kind"), "the kind of " + what, &word)) {
        return false;
    }
    bool known = false;
    std::string words;
    // Runs through all rows even after a match, because words collects the full list for the
    // message below.
    for (const KindInfo& info : kKinds) {
        words += (words.empty() ? "" : ", ") + Quoted(info.word);
        if (word == info.word) {
            property->kind = info.kind;
            known = true;
        }
    }
    if (!known) {
        return Fail(node.Member("kind").path, "expected one of the kinds " + words + " for " +
                                                  what + ", found " + Quoted(word));
    }
    if (node.Has("animatable") &&
        !Bool(node.Member("animatable"), "\"animatable\" of " + what, &property->animatable)) {
        return false;
    }
    // The value is stored as it stands in the document before it is judged; a false from ReadValue
    // makes the callers drop the whole record.
    property->value = node.Member("value").value;
    return ReadValue(node.Member("value"), property->kind, what);
}

// Judges whether the value has the form its kind needs and converts nothing: the locals named
// ignored just satisfy the checks' signatures. For Objects it sees to it that the entries are
// names; whether such objects exist is left to CheckNames, when all of them are known.
bool SceneReader::ReadValue(const Node& node, Kind kind, const std::string& what) {
    switch (kind) {
    case Kind::Bool: {
        bool ignored = false;
        return Bool(node, what, &ignored);
    }
    case Kind::Int:
    case Kind::Enum: {
        int ignored = 0;
        return Int(node, what, &ignored);
    }
    case Kind::Number:
        return Number(node, what);
    case Kind::Text: {
        std::string ignored;
        return Text(node, what, kMaxTextBytes, &ignored);
    }
    case Kind::Timecode: {
        int rate = 0;
        if (!Members(node, "the timecode " + what, {"seconds", "frame", "rate"}, {}) ||
            !Number(node.Member("seconds"), "the seconds of " + what) ||
            !Number(node.Member("frame"), "the frame of " + what) ||
            !Int(node.Member("rate"), "the frame rate of " + what, &rate)) {
            return false;
        }
        // The rate is a code and not a count of frames per second. By the range the message gives,
        // 30 is refused. seconds and frame may have fractions, the rate may not.
        return (rate >= FBTimeCode::DEFAULT && rate <= FBTimeCode::FRAMES_60) ||
               Fail(node.Member("rate").path, "expected a frame-rate code from 0 to 8 for " + what +
                                                  ", found " + std::to_string(rate));
    }
    case Kind::Color: {
        if (!List(node, "the colour " + what, 4)) {
            return false;
        }
        // List has refused more than four entries, so this catches fewer: [1, 0, 0] ends here, [1,
        // 0, 0, 1, 1] already above.
        if (node.value.toArray().size() != 4) {
            return Fail(node.path, "expected four numbers [r, g, b, a] for " + what);
        }
        for (int i = 0; i < 4; ++i) {
            if (!Number(node.Item(i), "a component of " + what)) {
                return false;
            }
        }
        return true;
    }
    case Kind::Objects: {
        if (!List(node, "the list " + what, kMaxListEntries)) {
            return false;
        }
        for (int i = 0; i < node.value.toArray().size(); ++i) {
            std::string ignored;
            if (!Name(node.Item(i), "an entry of " + what, &ignored)) {
                return false;
            }
        }
        return true;
    }
    }
    return false;
}

bool SceneReader::ReadField(const Node& node, const std::string& owner, FBFbxObject::Field* field) {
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
        // The three parts are isText, text and integer. A value that is a text leaves integer at
        // 0, and a number leaves text empty.
        FBFbxObject::Value value{item.value.isString(), std::string(), 0};
        if (value.isText) {
            if (!Text(item, "a value of " + what, kMaxTextBytes, &value.text)) {
                return false;
            }
        } else if (!item.value.isDouble()) {
            // Int would refuse this value too, but its message would ask for a whole number alone,
            // while a field also takes a text. A fraction such as 5.5 does go on to Int and is
            // refused there.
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
    // Points into scene->objects, so no object may be added or removed while the map is in use.
    std::map<std::string, const ObjectRecord*> byName;
    for (const ObjectRecord& object : scene->objects) {
        if (!byName.emplace(object.name, &object).second) {
            return Fail(Below(object.path, QString("name")),
                        "expected each object's name once in a scene file, found " +
                            Quoted(object.name) + " again");
        }
    }
    const Node current = root.Member("currentCamera");
    if (!current.value.isNull()) {
        std::string name;
        if (!Name(current, "the current camera", &name)) {
            return false;
        }
        const auto found = byName.find(name);
        // Requiring a camera here is what lets ApplyScene cast the object found under this name to
        // FBCamera without a test.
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
            std::set<std::string> listed;
            for (int i = 0; i < entries.size(); ++i) {
                // ReadValue has made sure that each entry is a text that is not empty. Once the
                // names pass here, the lookup with made.at in ApplyProperty finds every one of
                // them.
                const std::string name = entries.at(i).toString().toStdString();
                const std::string path = Below(Below(property.path, QString("value")), i);
                if (byName.count(name) == 0) {
                    return Fail(path, "expected the name of an object of the file in " +
                                          Quoted(property.name) + ", found " + Quoted(name));
                }
                // Repetition is judged within one list: two properties may both hold the same
                // object.
                if (!listed.insert(name).second) {
                    return Fail(path, "expected each object once in " + Quoted(property.name) +
                                          ", found " + Quoted(name) + " again");
                }
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Loading: the checked record made into objects, which replace the scene's only when all is
// well.

// Objects made for a load; destroyed unless the scene takes them.
class StagedObjects {
public:
    explicit StagedObjects(Host& host) : mHost(host) {}
    // A copy would delete the same objects a second time.
    StagedObjects(const StagedObjects&) = delete;
    StagedObjects& operator=(const StagedObjects&) = delete;
    ~StagedObjects() {
        // Shaders first: they hold the others in their lists, not the other way round.
        mHost.Context().MakeCurrent();
        // Null entries do not occur: ApplyScene adds a shader after testing it and the others
        // straight from new. After Take the lists are empty, and the three loops have nothing to
        // do.
        for (FBComponent* shader : objects.shaders) {
            shader->FBDelete();
        }
        for (FBComponent* device : objects.devices) {
            device->FBDelete();
        }
        for (FBComponent* camera : objects.cameras) {
            camera->FBDelete();
        }
    }

    // Passes the objects to the caller, who must delete them or hand them on. The lists are
    // emptied in the same step, so that the destructor no longer touches the objects.
    Host::SceneObjects Take() {
        Host::SceneObjects taken = objects;
        objects = Host::SceneObjects();
        return taken;
    }

    // ApplyScene adds each object as soon as it is made; from then on any return from there
    // deletes it.
    Host::SceneObjects objects;

private:
    Host& mHost;
};

// Hands a checked value to the host in the raw form that CaptureProperty reads for the same kind.
// It trusts ReadValue for type and range: a value of the wrong type would turn into false, 0 or an
// empty text without a word. False means that the host did not take the value.
bool SetValue(FBProperty& property, Kind kind, const QJsonValue& value) {
    switch (kind) {
    case Kind::Bool: {
        bool flag = value.toBool();
        return property.SetData(&flag);
    }
    case Kind::Int:
    case Kind::Enum: {
        int integer = static_cast<int>(value.toDouble());
        return property.SetData(&integer);
    }
    case Kind::Number: {
        double number = value.toDouble();
        return property.SetData(&number);
    }
    case Kind::Text: {
        const std::string text = value.toString().toStdString();
        // SetData takes the address of a pointer to the characters, as GetData gives one. text has
        // to be a named local so that the characters live until the call returns.
        const char* pointer = text.c_str();
        return property.SetData(&pointer);
    }
    case Kind::Timecode: {
        const QJsonObject timecode = value.toObject();
        double raw[3] = {timecode.value("seconds").toDouble(), timecode.value("frame").toDouble(),
                         timecode.value("rate").toDouble()};
        return property.SetData(raw);
    }
    case Kind::Color: {
        const QJsonArray components = value.toArray();
        FBColorAndAlpha color(components.at(0).toDouble(), components.at(1).toDouble(),
                              components.at(2).toDouble(), components.at(3).toDouble());
        return property.SetData(&color);
    }
    case Kind::Objects:
        // Lists need the map from names to new objects, so ApplyProperty fills them itself and
        // does not come here.
        return false;
    }
    return false;
}

// Sets one property of a new object from its record, and makes the property first if the object
// has none of that name. The record's animatable counts for a property made here; one that the
// object already has keeps its own setting.
bool ApplyProperty(FBComponent& component, const ObjectRecord& object, const PropertyRecord& record,
                   const std::map<std::string, FBComponent*>& made, SceneReader& reader) {
    const std::string what =
        Quoted(record.name) + " of the " + WordOf(object.kind) + " " + Quoted(object.name);
    const KindInfo& info = InfoOf(record.kind);
    FBProperty* property = component.PropertyList.Find(record.name.c_str());
    if (!property) {
        // A property the user added: made again with its kind.
        property =
            component.PropertyCreate(record.name.c_str(), info.type, "", record.animatable, true);
        if (!property) {
            return reader.Fail(record.path, "expected " + what +
                                                " to be a property the object has: no new " +
                                                Quoted(info.word) + " property can be made");
        }
    }
    Kind kind = Kind::Bool;
    // A property the object already has keeps its type, and the file must agree with it: an "int"
    // in the file is refused for a "number" of the object, not converted. A property just made
    // passes the same test.
    if (!KindOf(*property, &kind) || kind != record.kind) {
        // Asked again because kind tells the object's kind just when KindOf returned true; the
        // condition above does not show which of its two parts failed.
        const std::string has = KindOf(*property, &kind) ? Quoted(InfoOf(kind).word)
                                                         : std::string("one files do not hold");
        return reader.Fail(record.path, "expected the kind " + has + " that " + what +
                                            " has, found " + Quoted(info.word));
    }
    if (property->IsReadOnly()) {
        return reader.Fail(record.path, "expected no value for " + what + ", which is read-only");
    }
    if (kind != Kind::Objects) {
        return SetValue(*property, kind, record.value) ||
               reader.Fail(record.path, "expected a value the host takes for " + what);
    }
    FBPropertyBasicList& list = static_cast<FBPropertyBasicList&>(*property);
    const bool shadersOnly = dynamic_cast<FBPropertyListShader*>(property) != nullptr;
    const QJsonArray names = record.value.toArray();
    // All entries are looked up and checked before the list is touched, so a wrong one does not
    // leave it half filled.
    std::vector<FBComponent*> entries;
    for (int i = 0; i < names.size(); ++i) {
        // at throws for an unknown name, which does not happen here: CheckNames has matched each
        // entry with an object of the file, and ApplyScene has made them all.
        FBComponent* entry = made.at(names.at(i).toString().toStdString());
        if (shadersOnly && !entry->Is(FBShader::TypeInfo)) {
            return reader.Fail(Below(Below(record.path, QString("value")), i),
                               "expected a shader in " + what + ", found " +
                                   Quoted(NameOf(*entry)));
        }
        entries.push_back(entry);
    }
    // An object may come with entries its constructor put there. The file's list replaces them, so
    // that it holds the same objects in the same order as when it was saved.
    if (list.GetCount() > 0) {
        list.RemoveAll();
    }
    for (FBComponent* entry : entries) {
        list.Add(entry);
    }
    return true;
}

bool ApplyScene(Host& host, const SceneRecord& scene, SceneReader& reader) {
    // Stands before all else so that every early return below deletes what was made so far. The
    // host's own objects are not exchanged until the end.
    StagedObjects staged(host);
    // Names are enough as keys because CheckNames has refused a file that uses one twice.
    std::map<std::string, FBComponent*> made;
    std::vector<FBComponent*> components; // in the order of scene.objects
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
        case ObjectKind::Shader: {
            FBShader* shader = host.MakeShader(kStorableGroup, object.entry, object.name);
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
        components.push_back(component);
    }
    // Values first and lists after, so that every object a list names has its properties (its
    // timecode, say) when the list's notification binds it.
    for (bool lists : {false, true}) {
        for (std::size_t i = 0; i < scene.objects.size(); ++i) {
            for (const PropertyRecord& property : scene.objects[i].properties) {
                // The first pass takes the kinds that are plain values, the second takes Objects,
                // so every property is applied exactly once. components[i] was made from
                // scene.objects[i], which is why the index serves both.
                if ((property.kind == Kind::Objects) == lists &&
                    !ApplyProperty(*components[i], scene.objects[i], property, made, reader)) {
                    return false;
                }
            }
        }
    }
    // The shader's own fields have the last word over its properties.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectRecord& object = scene.objects[i];
        if (object.kind != ObjectKind::Shader) {
            continue;
        }
        // Made from a copy of the fields, so the record stays as it was read. A shader without
        // fields in the file is called too, with an empty object, and may refuse that.
        FBFbxObject fields(object.fields);
        if (!static_cast<FBShader*>(components[i])->FbxRetrieve(&fields, &fbhost::Renderer())) {
            return reader.Fail(object.path, "expected the shader " + Quoted(object.name) +
                                                " to take its fields; it refused them");
        }
    }
    if (!scene.currentCamera.empty()) {
        // The name was checked to be that of a camera, and made holds the object built for it.
        staged.objects.current = static_cast<FBCamera*>(made.at(scene.currentCamera));
    }
    // From here on nothing reports a failure, so all that can refuse the file has to stand above
    // this line. Take empties staged, and its destructor then leaves the objects alone.
    host.ReplaceSceneObjects(staged.Take());
    host.SetRange(scene.start, scene.stop);
    host.SetFrame(scene.frame);
    return true;
}

bool LoadBytes(Host& host, const QByteArray& text, const std::string& fileName,
               std::string* error) {
    // One reader serves both steps, since ApplyScene words its faults through the lines the reader
    // knows. fileName is used in messages alone; no file is opened here.
    SceneReader reader(text, fileName);
    SceneRecord scene;
    if (!reader.Read(&scene) || !ApplyScene(host, scene, reader)) {
        *error = reader.Error();
        return false;
    }
    return true;
}

} // namespace

// The host is not needed by name: the scene is read through the fbhost functions. The parameter
// keeps the call in line with SaveScene and the loading functions.
bool SceneText(Host&, std::string* text, std::string* error) {
    SceneRecord scene;
    if (!CaptureScene(&scene, error)) {
        return false;
    }
    const std::string written = WriteScene(scene);
    // What would not load back is not saved: the loader's rules and bounds, checked once here.
    SceneReader check(QByteArray::fromStdString(written), "the scene as saved");
    SceneRecord again;
    // Catches what CaptureScene does not look for, such as two objects with the same name, an
    // empty name or a list longer than its limit. The record read back is dropped; just the
    // verdict counts, and *text stays untouched on a fault.
    if (!check.Read(&again)) {
        *error = check.Error();
        return false;
    }
    *text = written;
    return true;
}

bool SaveScene(Host& host, const std::string& path, std::string* error) {
    std::string text;
    // The text is complete and checked before the file is opened, so a scene that cannot be saved
    // leaves an existing file as it is.
    if (!SceneText(host, &text, error)) {
        *error = "cannot save " + path + ": " + *error;
        return false;
    }
    QSaveFile file(QString::fromStdString(path));
    // QSaveFile writes to a temporary file and commit puts it in the place of the old one, so a
    // write that fails halfway does not damage the file already there. The tests run in this order
    // and stop at the first failure; a short write counts as one.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        *error = "cannot write " + path + ": " + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool LoadScene(Host& host, const std::string& path, std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + path + ": " + file.errorString().toStdString();
        return false;
    }
    // One byte past the bound is enough to refuse a file that is too large.
    const QByteArray text = file.read(kMaxFileBytes + 1);
    // read returns the bytes it got even when it failed partway, so the error has to be asked for.
    // Otherwise a broken read would look like a shorter file and be reported as a syntax fault.
    // The size itself is judged in SceneReader::Read.
    if (file.error() != QFileDevice::NoError) {
        *error = "cannot read " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return LoadBytes(host, text, path, error);
}

bool LoadSceneText(Host& host, const std::string& text, const std::string& fileName,
                   std::string* error) {
    return LoadBytes(host, QByteArray::fromStdString(text), fileName, error);
}

} // namespace hostkit
