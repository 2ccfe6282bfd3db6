#include "json_text.h"

#include <cstring>
#include <set>

#include <QJsonArray>
#include <QJsonDocument>

#include "hostkit/property_text.h"

namespace hostkit {

bool ToText(const std::string& bytes, const std::string& what, QString* text, std::string* error) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    *text = QString::fromUtf8(raw.constData(), raw.size());
    if (text->toUtf8() != raw) {
        *error = what + " is not UTF-8 text";
        return false;
    }
    return true;
}

std::string Below(const std::string& path, const QString& name) {
    std::string step;
    for (char c : name.toStdString()) {
        step += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return path + "/" + step;
}

std::string Below(const std::string& path, int index) {
    return path + "/" + std::to_string(index);
}

int LineAt(const QByteArray& text, int offset) {
    int line = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

Positions::Positions(const QByteArray& text) : mText(text) {
    if (mText.startsWith("\xEF\xBB\xBF")) {
        mAt = 3;
    }
    Value(std::string());
}

int Positions::LineOf(std::string path) const {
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

void Positions::SkipSpace() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
        ++mAt;
    }
}

void Positions::Note(int at, const std::string& problem) {
    if (mProblemAt < 0) {
        mProblemAt = at;
        mProblem = problem;
    }
}

bool Positions::Value(const std::string& path) {
    SkipSpace();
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

bool Positions::Object(const std::string& path) {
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

bool Positions::Array(const std::string& path) {
    ++mAt;
    SkipSpace();
    if (Peek() == ']') {
        ++mAt;
        return true;
    }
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

bool Positions::String(QString* text) {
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
    default:
        return "nothing";
    }
}

} // namespace hostkit
