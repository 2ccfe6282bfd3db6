#pragma once
// JSON text as scene files need it beyond Qt's reader: the paths of values in a document, the
// line each value begins on, and the words messages use for what the reader found.

#include <map>
#include <string>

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
std::string Below(const std::string& path, int index);

int LineAt(const QByteArray& text, int offset);

// Where each value of a JSON text begins, by its path. It walks a text that Qt has accepted, so
// it only has to find the bounds of what it passes. On the way it notes what Qt lets pass and a
// scene file does not: a member named twice in one object (Qt silently keeps the last), and a
// control character written raw inside a text.
class Positions {
public:
    explicit Positions(const QByteArray& text);

    // The line of the value at path or, when the walk did not reach it, of the nearest value
    // around it.
    int LineOf(std::string path) const;

    bool HasProblem() const { return mProblemAt >= 0; }
    int ProblemAt() const { return mProblemAt; }
    const std::string& Problem() const { return mProblem; }

private:
    char Peek() const { return mAt < mText.size() ? mText[mAt] : '\0'; }
    void SkipSpace();
    void Note(int at, const std::string& problem);

    // Each walker returns false when the text is not as Qt should have left it; the walk stops.
    bool Value(const std::string& path);
    bool Object(const std::string& path);
    bool Array(const std::string& path);
    // A text from its opening quote; decoded into *text when asked for.
    bool String(QString* text);

    const QByteArray& mText;
    int mAt = 0;
    std::map<std::string, int> mStarts;
    int mProblemAt = -1;
    std::string mProblem;
};

// What the parser wanted where it stopped.
std::string SyntaxExpected(const QJsonParseError& error);

// What a value is, for messages.
std::string Found(const QJsonValue& value);

} // namespace hostkit
