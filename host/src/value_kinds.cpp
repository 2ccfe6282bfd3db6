// The kinds of property values: for each kind, its five functions together, then the table.

#include "value_kinds.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include <fbhost/fbhost.h>

#include "hostkit/property_text.h"
#include "json_text.h"
#include "scene_format.h"
#include "scene_reader.h"

using namespace ORSDK2015;

namespace hostkit {

namespace {

// ---------------------------------------------------------------------------------------------
// What the kinds share.

template <typename T> T Get(FBProperty& property) {
    // Starts zeroed, so a GetData that writes nothing yields zero, false or a null pointer. T must
    // be the type the property keeps its data in, because the bytes are read straight into it.
    T value{};
    property.GetData(&value, sizeof(value));
    return value;
}

// Keeps empty parts, so the count of parts is one more than the count of separators: "1,,2" gives
// three parts and an empty text gives one empty part. Callers rely on this to notice missing
// values.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(separator, start);
        // For the last part end is npos; the length is then larger than what is left, and substr
        // stops at the end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool Refuse(FBProperty& property, const std::string& text, const std::string& expected,
            std::string* error) {
    *error = Quoted(text) + " is not " + expected + " for " + fbhost::PropertyName(property);
    return false;
}

// JSON has no form for infinity or NaN, and Qt would write null in their place, which would not
// read back as a number. The first such value is the one named in the message.
bool Finite(const std::vector<double>& values, const std::string& what, std::string* error) {
    for (double value : values) {
        if (!std::isfinite(value)) {
            *error = what + " holds " + FormatNumber(value) + ", which JSON cannot";
            return false;
        }
    }
    return true;
}

// Passes on the host's own answer to SetData. A value can satisfy the check of its kind and still
// be turned down by the property, and the fault is then reported at the record's path.
bool Took(bool taken, const PropertyRecord& record, const std::string& what, SceneReader& reader) {
    return taken || reader.Fail(record.Path(), "expected a value the host takes for " + what);
}

// ---------------------------------------------------------------------------------------------
// Booleans: true / false (also 1 / 0 as text).

std::string BoolText(FBProperty& property) {
    return Get<bool>(property) ? "true" : "false";
}

bool BoolFromText(FBProperty& property, const std::string& text, std::string* error) {
    // The four words are compared exactly, so "True" or "yes" is refused and the property keeps
    // its value.
    bool value = false;
    if (text == "true" || text == "1") {
        value = true;
    } else if (text != "false" && text != "0") {
        return Refuse(property, text, "a boolean (true, false, 1 or 0)", error);
    }
    return property.SetData(&value);
}

// The unnamed parameters are there because the table needs one signature for the capture
// functions. A boolean has no value that JSON cannot hold, so this does not fail.
bool CaptureBool(FBProperty& property, const std::string&, const SavedObjects&, QJsonValue* value,
                 std::string*) {
    *value = Get<bool>(property);
    return true;
}

bool CheckBool(SceneReader& reader, const Node& node, const std::string& what) {
    // The check runs before anything of the scene changes, so the value read is dropped; ApplyBool
    // takes it from the record later.
    bool ignored = false;
    return reader.Bool(node, what, &ignored);
}

bool ApplyBool(FBProperty& property, const PropertyRecord& record, const std::string& what,
               const MadeObjects&, SceneReader& reader) {
    bool flag = record.value.toBool();
    return Took(property.SetData(&flag), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Integers and enums: a 32-bit whole number.

std::string IntText(FBProperty& property) {
    // Integers and enums share these functions and differ just in the property type of their rows.
    // An enum is therefore shown, typed and saved as its number, not as the name of a choice.
    return std::to_string(Get<int>(property));
}

bool IntFromText(FBProperty& property, const std::string& text, std::string* error) {
    int integer = 0;
    // The limits of int are given to the parser, so a number such as 2147483648 is refused as text
    // before it is narrowed.
    if (!ParseWholeNumber(text, INT_MIN, INT_MAX, &integer)) {
        return Refuse(property, text, "an integer", error);
    }
    return property.SetData(&integer);
}

bool CaptureInt(FBProperty& property, const std::string&, const SavedObjects&, QJsonValue* value,
                std::string*) {
    *value = Get<int>(property);
    return true;
}

bool CheckInt(SceneReader& reader, const Node& node, const std::string& what) {
    int ignored = 0;
    return reader.Int(node, what, &ignored);
}

bool ApplyInt(FBProperty& property, const PropertyRecord& record, const std::string& what,
              const MadeObjects&, SceneReader& reader) {
    // JSON numbers are doubles, which hold each 32-bit integer exactly. The cast loses nothing as
    // long as CheckInt has accepted the value first.
    int integer = static_cast<int>(record.value.toDouble());
    return Took(property.SetData(&integer), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Numbers: a finite double.

std::string NumberText(FBProperty& property) {
    return FormatNumber(Get<double>(property));
}

bool NumberFromText(FBProperty& property, const std::string& text, std::string* error) {
    double value = 0.0;
    if (!ParseNumber(text, &value)) {
        return Refuse(property, text, "a number", error);
    }
    return property.SetData(&value);
}

bool CaptureNumber(FBProperty& property, const std::string& what, const SavedObjects&,
                   QJsonValue* value, std::string* error) {
    // Read once, so that the number stored and the number tested are the same. The value is set
    // even when the test fails, but the false result makes the caller drop the whole capture.
    const double number = Get<double>(property);
    *value = number;
    return Finite({number}, what, error);
}

bool CheckNumber(SceneReader& reader, const Node& node, const std::string& what) {
    return reader.Number(node, what);
}

bool ApplyNumber(FBProperty& property, const PropertyRecord& record, const std::string& what,
                 const MadeObjects&, SceneReader& reader) {
    double number = record.value.toDouble();
    return Took(property.SetData(&number), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Texts: as they are; UTF-8 in scene files.

std::string TextText(FBProperty& property) {
    // A text property may hold a null pointer, from which a std::string must not be built. It is
    // shown as an empty text, and CaptureText saves it as one too.
    const char* text = Get<const char*>(property);
    return text ? text : "";
}

bool TextFromText(FBProperty& property, const std::string& text, std::string*) {
    // The data of a text property is a char pointer, so SetData gets the address of the pointer
    // and not the characters. The text it points to outlives the call.
    const char* value = text.c_str();
    return property.SetData(&value);
}

bool CaptureText(FBProperty& property, const std::string& what, const SavedObjects&,
                 QJsonValue* value, std::string* error) {
    const std::string bytes = TextText(property);
    QString text;
    // The conversion fails for bytes that are not UTF-8. The bound is on the bytes, not on the
    // characters of the QString, and CheckText passes the same limit when a file is read.
    if (!ToText(bytes, "the text of " + what, &text, error) ||
        !WithinBound(bytes.size(), kMaxTextBytes, "the text of " + what, "bytes", error)) {
        return false;
    }
    *value = text;
    return true;
}

bool CheckText(SceneReader& reader, const Node& node, const std::string& what) {
    std::string ignored;
    return reader.Text(node, what, kMaxTextBytes, &ignored);
}

bool ApplyText(FBProperty& property, const PropertyRecord& record, const std::string& what,
               const MadeObjects&, SceneReader& reader) {
    // The converted text needs a name of its own: a pointer taken from a temporary would dangle
    // before SetData used it.
    const std::string text = record.value.toString().toStdString();
    const char* pointer = text.c_str();
    return Took(property.SetData(&pointer), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Timecodes: hh:mm:ss:ff as text; in scene files the raw value itself (seconds, frame, rate), so
// that a fraction of a frame and the rate come back too.

std::string TimecodeText(FBProperty& property) {
    const FBTimeCode timecode = Get<FBTimeCode>(property);
    const long long seconds = static_cast<long long>(fbhost::SecondsOf(timecode));
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld:%02lld", seconds / 3600,
                  (seconds / 60) % 60, seconds % 60,
                  static_cast<long long>(fbhost::FrameOf(timecode)));
    return text;
}

// Splits the text into hours, minutes, seconds and frames, and tests what holds at any frame rate.
// How high the frame may go is left to IsTimeCode in TimecodeFromText.
bool ParseTimecode(const std::string& text, int fields[4]) {
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // The range starts at 0, yet a text such as "-0" has a value within it, so the sign is
        // looked for as well. An empty part is not a whole number and has failed by then.
        if (!ParseWholeNumber(parts[i], 0, INT_MAX, &fields[i]) || parts[i][0] == '-') {
            return false;
        }
    }
    // Minutes and seconds stop at 59: 00:59:59:00 passes and 00:60:00:00 does not. Hours have no
    // such limit here.
    return fields[1] <= 59 && fields[2] <= 59;
}

bool TimecodeFromText(FBProperty& property, const std::string& text, std::string* error) {
    int fields[4] = {0, 0, 0, 0};
    // The rate stays the property's; the fields are checked first, so all of them are taken.
    FBTimeCode timecode = Get<FBTimeCode>(property);
    if (!ParseTimecode(text, fields) ||
        !fbhost::IsTimeCode(fields[0], fields[1], fields[2], static_cast<float>(fields[3]))) {
        return Refuse(property, text, "a timecode hh:mm:ss:ff", error);
    }
    timecode.SetTimeCode(fields[0], fields[1], fields[2], static_cast<float>(fields[3]));
    return property.SetData(&timecode);
}

bool CaptureTimecode(FBProperty& property, const std::string& what, const SavedObjects&,
                     QJsonValue* value, std::string* error) {
    double raw[3] = {0.0, 0.0, 0.0};
    property.GetData(raw, sizeof(raw));
    *value = QJsonObject{{"seconds", raw[0]}, {"frame", raw[1]}, {"rate", raw[2]}};
    if (!Finite({raw[0], raw[1], raw[2]}, what, error)) {
        return false;
    }
    if (raw[2] != std::floor(raw[2]) || raw[2] < FBTimeCode::DEFAULT ||
        raw[2] > fbhost::kLastTimeCodeRate) {
        *error = what + " holds the frame-rate code " + FormatNumber(raw[2]) +
                 ", which is none of 0 to 8";
        return false;
    }
    return true;
}

bool CheckTimecode(SceneReader& reader, const Node& node, const std::string& what) {
    int rate = 0;
    if (!reader.Members(node, "the timecode " + what, {"seconds", "frame", "rate"}, {}) ||
        !reader.Number(node.Member("seconds"), "the seconds of " + what) ||
        !reader.Number(node.Member("frame"), "the frame of " + what) ||
        !reader.Int(node.Member("rate"), "the frame rate of " + what, &rate)) {
        return false;
    }
    return (rate >= FBTimeCode::DEFAULT && rate <= fbhost::kLastTimeCodeRate) ||
           reader.Fail(node.Member("rate").path, "expected a frame-rate code from 0 to 8 for " +
                                                     what + ", found " + std::to_string(rate));
}

bool ApplyTimecode(FBProperty& property, const PropertyRecord& record, const std::string& what,
                   const MadeObjects&, SceneReader& reader) {
    const QJsonObject timecode = record.value.toObject();
    // The members were checked by CheckTimecode, so these conversions do not fall back to zero.
    // The raw data is set without going through SetTimeCode, which keeps a fraction of a frame.
    double raw[3] = {timecode.value("seconds").toDouble(), timecode.value("frame").toDouble(),
                     timecode.value("rate").toDouble()};
    return Took(property.SetData(raw), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Colours: four numbers r,g,b,a.

std::string ColorText(FBProperty& property) {
    const FBColorAndAlpha color = Get<FBColorAndAlpha>(property);
    return FormatNumber(color[0]) + "," + FormatNumber(color[1]) + "," + FormatNumber(color[2]) +
           "," + FormatNumber(color[3]);
}

bool ColorFromText(FBProperty& property, const std::string& text, std::string* error) {
    const std::vector<std::string> parts = Split(text, ',');
    FBColorAndAlpha color;
    // The count is tested before the loop, which reads four parts by index. "1,0,0" has three
    // parts and is refused; an alpha is not filled in.
    if (parts.size() != 4) {
        return Refuse(property, text, "a colour r,g,b,a", error);
    }
    for (int i = 0; i < 4; ++i) {
        // The numbers are parsed into a local colour, so a bad last part does not leave the
        // property with half of a new value.
        if (!ParseNumber(parts[i], &color[i])) {
            return Refuse(property, text, "a colour r,g,b,a", error);
        }
    }
    return property.SetData(&color);
}

bool CaptureColor(FBProperty& property, const std::string& what, const SavedObjects&,
                  QJsonValue* value, std::string* error) {
    const FBColorAndAlpha color = Get<FBColorAndAlpha>(property);
    *value = QJsonArray{color[0], color[1], color[2], color[3]};
    return Finite({color[0], color[1], color[2], color[3]}, what, error);
}

bool CheckColor(SceneReader& reader, const Node& node, const std::string& what) {
    // The limit of 4 given to List stops longer arrays, and the size test after it catches shorter
    // ones such as [1, 0, 0].
    if (!reader.List(node, "the colour " + what, 4)) {
        return false;
    }
    if (node.value.toArray().size() != 4) {
        return reader.Fail(node.path, "expected four numbers [r, g, b, a] for " + what);
    }
    for (int i = 0; i < 4; ++i) {
        if (!reader.Number(node.Item(i), "a component of " + what)) {
            return false;
        }
    }
    return true;
}

bool ApplyColor(FBProperty& property, const PropertyRecord& record, const std::string& what,
                const MadeObjects&, SceneReader& reader) {
    const QJsonArray components = record.value.toArray();
    FBColorAndAlpha color(components.at(0).toDouble(), components.at(1).toDouble(),
                          components.at(2).toDouble(), components.at(3).toDouble());
    return Took(property.SetData(&color), record, what, reader);
}

// ---------------------------------------------------------------------------------------------
// Object lists: the names of the objects they hold, joined by "," as text.

FBPropertyBasicList& ListOf(FBProperty& property) {
    // The cast is unchecked. It holds because KindOf gives the Objects row just to properties that
    // a dynamic_cast has shown to be lists, so the functions below must be reached through that
    // row.
    return static_cast<FBPropertyBasicList&>(property);
}

std::string ObjectsText(FBProperty& property) {
    FBPropertyBasicList& list = ListOf(property);
    std::string names;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (i > 0) {
            names += ",";
        }
        names += NameOf(*list.GetAt(i));
    }
    return names;
}

bool ObjectsFromText(FBProperty& property, const std::string& text, std::string* error) {
    FBPropertyBasicList& list = ListOf(property);
    const std::string name = fbhost::PropertyName(property);
    std::vector<FBComponent*> entries;
    if (!text.empty()) {
        for (const std::string& entry : Split(text, ',')) {
            FBComponent* component = fbhost::FindSceneObject(entry.c_str());
            if (!component) {
                *error = "the scene has no object named " + Quoted(entry) + " for " + name;
                return false;
            }
            if (!fbhost::Accepts(list, component)) {
                *error = Quoted(entry) + " cannot be listed in " + name;
                return false;
            }
            entries.push_back(component);
        }
    }
    list.RemoveAll();
    for (FBComponent* component : entries) {
        list.Add(component);
    }
    return true;
}

bool CaptureObjects(FBProperty& property, const std::string& what, const SavedObjects& saved,
                    QJsonValue* value, std::string* error) {
    FBPropertyBasicList& list = ListOf(property);
    // Tested before the loop, so a list that is too long is refused without converting its names.
    if (!WithinBound(list.GetCount(), kMaxListEntries, what, "entries", error)) {
        return false;
    }
    QJsonArray names;
    std::set<FBComponent*> listed;
    for (int i = 0; i < list.GetCount(); ++i) {
        FBComponent* entry = list.GetAt(i);
        // Duplicates are found by pointer and not by name, so it is the same object listed twice
        // that is refused.
        if (!listed.insert(entry).second) {
            *error =
                what + " holds " + Quoted(NameOf(*entry)) + " twice, which a scene file cannot";
            return false;
        }
        // The set was completed by CaptureScene before the first property was captured, so an
        // object that comes later in the scene is found here too.
        if (saved.count(entry) == 0) {
            *error = what + " holds " + Quoted(NameOf(*entry)) +
                     ", which is not a camera, device, model or shader that the scene saves";
            return false;
        }
        QString name;
        if (!ToText(NameOf(*entry), "a name in " + what, &name, error)) {
            return false;
        }
        names.append(name);
    }
    *value = names;
    return true;
}

bool CheckObjects(SceneReader& reader, const Node& node, const std::string& what) {
    if (!reader.List(node, "the list " + what, kMaxListEntries)) {
        return false;
    }
    // Looks at the form of the names alone. Whether the host's list takes the object behind a name
    // can be told just when the objects exist, in ApplyObjects.
    for (int i = 0; i < node.value.toArray().size(); ++i) {
        std::string ignored;
        if (!reader.Name(node.Item(i), "an entry of " + what, &ignored)) {
            return false;
        }
    }
    return true;
}

// The reader has seen that every name is of an object of the file.
bool ApplyObjects(FBProperty& property, const PropertyRecord& record, const std::string& what,
                  const MadeObjects& made, SceneReader& reader) {
    FBPropertyBasicList& list = ListOf(property);
    const QJsonArray names = record.value.toArray();
    std::vector<FBComponent*> entries;
    for (int i = 0; i < names.size(); ++i) {
        FBComponent* entry = made.at(names.at(i).toString().toStdString());
        // Lists of one class (a model's shaders) take nothing else.
        if (!fbhost::Accepts(list, entry)) {
            const bool shaders = dynamic_cast<fbhost::FBPropertyListShader*>(&property) != nullptr;
            return reader.Fail(Below(Below(record.Path(), "value"), i),
                               std::string("expected ") +
                                   (shaders ? "a shader" : "an object it takes") + " in " + what +
                                   ", found " + Quoted(NameOf(*entry)));
        }
        entries.push_back(entry);
    }
    if (list.GetCount() > 0) {
        list.RemoveAll();
    }
    for (FBComponent* entry : entries) {
        list.Add(entry);
    }
    return true;
}

} // namespace

// The rows in the order scene files' messages list the kinds.
const std::array<ValueKind, 8> kValueKinds = {{
    {Kind::Bool, "bool", kFBPT_bool, BoolText, BoolFromText, CaptureBool, CheckBool, ApplyBool},
    {Kind::Int, "int", kFBPT_int, IntText, IntFromText, CaptureInt, CheckInt, ApplyInt},
    {Kind::Enum, "enum", kFBPT_enum, IntText, IntFromText, CaptureInt, CheckInt, ApplyInt},
    {Kind::Number, "number", kFBPT_double, NumberText, NumberFromText, CaptureNumber, CheckNumber,
     ApplyNumber},
    {Kind::Text, "text", kFBPT_charptr, TextText, TextFromText, CaptureText, CheckText, ApplyText},
    {Kind::Timecode, "timecode", kFBPT_TimeCode, TimecodeText, TimecodeFromText, CaptureTimecode,
     CheckTimecode, ApplyTimecode},
    {Kind::Color, "color", kFBPT_ColorRGBA, ColorText, ColorFromText, CaptureColor, CheckColor,
     ApplyColor},
    {Kind::Objects, "objects", kFBPT_object, ObjectsText, ObjectsFromText, CaptureObjects,
     CheckObjects, ApplyObjects},
}};

// Returns a reference, so it must give some row: a kind without one gets the first, that of
// booleans. Callers that need to know whether a kind exists use KindOf, which can return null.
const ValueKind& KindInfo(Kind kind) {
    for (const ValueKind& info : kValueKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return kValueKinds[0];
}

const ValueKind* KindOf(FBProperty& property) {
    // A list is an object list by its class; a single object reference is no kind of ours.
    const bool list = dynamic_cast<FBPropertyBasicList*>(&property) != nullptr;
    for (const ValueKind& info : kValueKinds) {
        // The class and the type must both fit. A single object reference has the type
        // kFBPT_object but is no list, so the Objects row is passed over, no other row has that
        // type, and the result is null.
        if ((info.kind == Kind::Objects) == list && property.GetPropertyType() == info.type) {
            return &info;
        }
    }
    return nullptr;
}

bool KindOfProperty(FBProperty& property, Kind* kind) {
    const ValueKind* info = KindOf(property);
    // The caller's kind is written when a row was found and left as it was otherwise, so it must
    // not be read after false.
    if (info) {
        *kind = info->kind;
    }
    return info != nullptr;
}

} // namespace hostkit
