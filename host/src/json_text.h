#pragma once
// JSON text as scene files need it beyond Qt's reader: the paths of values in a document, the
// line each value begins on, and the words messages use for what the reader found.

#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include "hostkit/message_text.h"

namespace hostkit {

// The bytes as a JSON text; false, with what they are, when they are not UTF-8: JSON texts are
// Unicode, so other bytes would not come back as they were.
bool ToText(const std::string& bytes, const std::string& what, QString* text, std::string* error);

// The path of a member or item below path, as JSON pointers write it: "/objects/2/name".
std::string Below(const std::string& path, const QString& name);
std::string Below(const std::string& path, const char* name); // a name in UTF-8
std::string Below(const std::string& path, int index);

int LineAt(const QByteArray& text, int offset);

// Numbers too small for a double (1e-400) are valid JSON that Qt refuses. They are 0 as nearly
// as a double can tell, and become 0 here, padded with spaces so that every offset and line of
// the text stays where it was. Returns where the first number too large for a double (1e400)
// begins, or -1: Qt 5 refuses one, Qt 6 takes it for infinity, and a scene file holds neither.
int ZeroUnderflowingNumbers(QByteArray* text);

// Where each value of a JSON text begins, by its path. It walks a text that Qt has accepted, so
// it only has to find the bounds of what it passes. The first walk notes what Qt lets pass and a
// scene file does not: a member named twice in one object (Qt silently keeps the last), a control
// character written raw inside a text, and an escape that JSON does not have (Qt drops the
// backslash of "\q", so "C:\Users" would load as "C:Users"). It keeps no record of where each
// value is, which for a large file would take more than the file: the line of a value is found
// by walking again when a message needs it.
class Positions {
public:
    explicit Positions(const QByteArray& text);

    // Whether the walk went through the whole text: false where it is not JSON.
    bool Walked() const { return mWalked; }
    // Where each item of the root's "objects" list begins and ends, so that each can be parsed
    // alone: a document of a large scene takes many times the file's size.
    const std::vector<std::pair<int, int>>& Objects() const { return mObjects; }

    // The line of the value at path or, when the walk does not reach it, of the nearest value
    // around it.
    int LineOf(const std::string& path) const;

    bool HasProblem() const { return mProblemAt >= 0; }
    int ProblemAt() const { return mProblemAt; }
    const std::string& Problem() const { return mProblem; }

private:
    const QByteArray& mText;
    bool mWalked = false;
    std::vector<std::pair<int, int>> mObjects;
    int mProblemAt = -1;
    std::string mProblem;
};

// What the parser wanted where it stopped.
std::string SyntaxExpected(const QJsonParseError& error);

// What a value is, for messages.
std::string Found(const QJsonValue& value);

} // namespace hostkit
