#pragma once
// The kinds of property values the host knows, as one table. A row holds the word scene files use
// for the kind, the property type it is, and what the host does with a value of that kind: show
// and take it as text (the command line), capture it for a scene file, check it in a file, and
// apply it from a file. Every place that handles values by kind asks this table.

#include <array>
#include <map>
#include <set>
#include <string>

#include <QJsonValue>

#include <fbsdk/fbsdk.h>

#include "hostkit/value_kind.h"

namespace hostkit {

class SceneReader;
struct Node;
struct PropertyRecord;

// The objects a scene file saves: the only ones a list in it may hold.
using SavedObjects = std::set<ORSDK2015::FBComponent*>;
// The objects a load has made, by name.
using MadeObjects = std::map<std::string, ORSDK2015::FBComponent*>;

struct ValueKind {
    Kind kind;
    const char* word; // in scene files
    ORSDK2015::FBPropertyType type;

    // The value as text, as property_text.h describes it.
    std::string (*toText)(ORSDK2015::FBProperty& property);
    // Sets the value from text; false, with a reason and nothing changed, when it does not parse
    // or names an object the scene does not have.
    bool (*fromText)(ORSDK2015::FBProperty& property, const std::string& text, std::string* error);
    // The value as a scene file holds it; false, with a reason, when a file cannot hold it. what
    // names the property in messages.
    bool (*capture)(ORSDK2015::FBProperty& property, const std::string& what,
                    const SavedObjects& saved, QJsonValue* value, std::string* error);
    // Whether a file's value is one of this kind; false, the fault told to the reader.
    bool (*check)(SceneReader& reader, const Node& value, const std::string& what);
    // Sets the value a file holds, already checked; false, the fault told to the reader.
    bool (*apply)(ORSDK2015::FBProperty& property, const PropertyRecord& record,
                  const std::string& what, const MadeObjects& made, SceneReader& reader);
};

extern const std::array<ValueKind, 8> kValueKinds;

const ValueKind& KindInfo(Kind kind);

// The kind of the property; null for a kind the host does not know (an event, say).
const ValueKind* KindOf(ORSDK2015::FBProperty& property);

} // namespace hostkit
