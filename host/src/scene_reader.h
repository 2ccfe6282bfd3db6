#pragma once
// A scene file's text checked whole into a record: what loading does before anything of the
// scene changes, and what saving checks its own text with.

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "json_text.h"
#include "scene_format.h"

namespace hostkit {

// A value of the document and its path there.
struct Node {
    QJsonValue value;
    std::string path;

    bool Has(const char* name) const { return value.toObject().contains(QLatin1String(name)); }
    Node Member(const char* name) const {
        return {value.toObject().value(QLatin1String(name)), Below(path, name)};
    }
    Node Item(int index) const { return {value.toArray().at(index), Below(path, index)}; }
};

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
    // The error without its "FILE:LINE: ".
    const std::string& Expected() const { return mExpected; }

    // Checks of one value, for the reader and the value kinds: false, the fault told, when the
    // value is not what is asked. what names it in messages.
    bool Members(const Node& node, const std::string& what,
                 const std::vector<const char*>& required,
                 const std::vector<const char*>& optional);
    bool Text(const Node& node, const std::string& what, int most, std::string* text);
    bool Name(const Node& node, const std::string& what, std::string* name);
    bool Int(const Node& node, const std::string& what, int* value);
    bool Number(const Node& node, const std::string& what);
    bool Bool(const Node& node, const std::string& what, bool* value);
    bool List(const Node& node, const std::string& what, int most);

private:
    bool FailAt(int offset, const std::string& path, const std::string& expected) {
        const int line =
            offset >= 0 || !mPositions ? LineAt(mText, offset) : mPositions->LineOf(path);
        mError = mFileName + ":" + std::to_string(line) + ": " + expected;
        mExpected = expected;
        return false;
    }

    // Fails with the first fault of the whole text's syntax or of what its walk noted.
    bool SyntaxFailure();
    bool ReadObject(const Node& node, int index, ObjectRecord* object);
    bool ReadProperty(const Node& node, const std::string& owner, PropertyRecord* property);
    bool ReadField(const Node& node, const std::string& owner, fbhost::FbxField* field);
    bool CheckNames(const Node& root, SceneRecord* scene);

    QByteArray mText;
    std::string mFileName;
    std::unique_ptr<Positions> mPositions;
    int mTooLargeAt = -1; // where the first number too large for a double begins
    std::string mError;
    std::string mExpected;
};

} // namespace hostkit
