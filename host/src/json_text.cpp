/*
 * Lets errors in a JSON text be reported by path and line, which Qt's parsed values no longer
 * carry. ZeroUnderflowingNumbers edits the raw text without moving a byte, so offsets stay good;
 * Walk then goes over the text, leaning on Qt for most of the syntax. Positions makes one walk to
 * check names, escapes and control characters and to note where the root's "objects" items lie,
 * and another for each path whose line is asked for. Paths come from the Below functions, and both
 * sides have to build them the same way to match.
 */
#include "json_text.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <QJsonArray>
#include <QJsonDocument>

#include "hostkit/property_text.h"

namespace hostkit {

// Decodes and encodes again: Qt puts U+FFFD for bytes it cannot decode, so a lone FF comes back as
// EF BF BD and differs. On failure *text still holds the decoded text, so callers have to go by
// the result.
bool ToText(const std::string& bytes, const std::string& what, QString* text, std::string* error) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    *text = QString::fromUtf8(raw.constData(), raw.size());
    if (text->toUtf8() != raw) {
        *error = what + " is not UTF-8 text";
        return false;
    }
    return true;
}

namespace {

// Escapes a name as JSON Pointer does, so that a bare / in a path stands between two steps and
// nowhere else: "a/b~c" below "/x" gives "/x/a~1b~0c". The size is passed in because a decoded
// name may hold a zero byte.
std::string BelowBytes(const std::string& path, const char* name, std::size_t size) {
    std::string below = path;
    below.reserve(path.size() + 1 + size);
    below += '/';
    for (std::size_t i = 0; i < size; ++i) {
        if (name[i] == '~') {
            below += "~0";
        } else if (name[i] == '/') {
            below += "~1";
        } else {
            below += name[i];
        }
    }
    return below;
}

} // namespace

std::string Below(const std::string& path, const QString& name) {
    const QByteArray bytes = name.toUtf8();
    return BelowBytes(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Below(const std::string& path, const char* name) {
    return BelowBytes(path, name, std::strlen(name));
}

// Digits need no escaping, so the index is appended directly.
std::string Below(const std::string& path, int index) {
    return path + "/" + std::to_string(index);
}

// Counts from 1, and a newline belongs to the line it ends. An offset past the end gives the last
// line.
int LineAt(const QByteArray& text, int offset) {
    int line = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

namespace {

// Whether the bytes are a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const char* at, const char* end) {
    // Steps over a run of digits and tells whether there was at least one.
    auto digits = [&]() {
        const char* start = at;
        while (at < end && *at >= '0' && *at <= '9') {
            ++at;
        }
        return at > start;
    };
    if (at < end && *at == '-') {
        ++at;
    }
    // A leading 0 stands alone: in "012" the 1 is left over and the last check refuses the number.
    if (at < end && *at == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    // The comma steps over the point before digits are asked for, so "1." is refused.
    if (at < end && *at == '.' && (++at, !digits())) {
        return false;
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    return at == end;
}

// Whether a number as JSON writes one, past what a double holds, is too small for one rather
// than too large: whether its first digit that is not 0 stands below the units.
bool BelowADouble(const QByteArray& number) {
    // indexOf gives -1 for the letter that is absent, so the larger result is the position of the
    // one present, or -1 for neither.
    int e = std::max(number.indexOf('e'), number.indexOf('E'));
    long long exponent = 0;
    if (e < 0) {
        e = number.size();
    }
    for (int i = e + 1; i < number.size(); ++i) {
        if (number[i] >= '0' && number[i] <= '9') {
            // The cap keeps an exponent of any length from overflowing, and is far beyond what a
            // double can hold.
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
        }
    }
    if (e + 1 < number.size() && number[e + 1] == '-') {
        exponent = -exponent;
    }
    // For "0.001e-400" the 1 is at position -3, and -400 - 3 is below 0: too small. For "123e400"
    // the 1 is at position 2, and 402 is not: too large.
    int position = 0; // of the digit from the units, 0 for the units, -1 for tenths
    const int point = number.indexOf('.');
    const int units = (point >= 0 && point < e ? point : e) - 1;
    for (int i = 0; i < e; ++i) {
        if (number[i] >= '1' && number[i] <= '9') {
            // Right of the point, the point itself takes up one index, which the 1 makes up for.
            position = units - i + (point >= 0 && i > point ? 1 : 0);
            break;
        }
    }
    return exponent + position < 0;
}

} // namespace

// Writes 0 over numbers too small for a double, and returns the offset of the first one too large,
// or -1. The rest of an overwritten number becomes spaces, so the text keeps its length: "1e-400"
// turns into a 0 and five spaces, and a minus sign goes as well.
int ZeroUnderflowingNumbers(QByteArray* text) {
    int tooLarge = -1;
    const QByteArray& bytes = *text;
    const int size = bytes.size();
    bool inText = false;
    for (int at = 0; at < size; ++at) {
        const char c = bytes[at];
        if (inText) {
            // Skips the escaped character, so that \" does not end the text.
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            continue;
        }
        int end = at;
        // strchr also finds the terminating zero of its list, so a zero byte has to be ruled out
        // first.
        while (end < size && bytes[end] != '\0' && std::strchr("0123456789+-.eE", bytes[end])) {
            ++end;
        }
        const QByteArray number = bytes.mid(at, end - at);
        bool ok = false;
        // A number as JSON writes it that Qt does not take is past what a double holds.
        if (IsJsonNumber(number.constData(), number.constData() + number.size()) &&
            (number.toDouble(&ok), !ok)) {
            if (BelowADouble(number)) {
                (*text)[at] = '0';
                for (int i = at + 1; i < end; ++i) {
                    (*text)[i] = ' ';
                }
            } else if (tooLarge < 0) {
                tooLarge = at;
            }
        }
        // The loop's own step then lands on the first byte after the number.
        at = end - 1;
    }
    return tooLarge;
}

namespace {

// One walk over the text. Looking for a path, it builds the paths of only the values on the way
// to it; every other value is passed over by its bounds alone.
class Walk {
public:
    // The whole walk happens here; the accessors just read its results. A byte order mark is
    // stepped over but still counted in the offsets.
    Walk(const QByteArray& text, const std::string* wanted) : mText(text), mWanted(wanted) {
        if (mText.startsWith("\xEF\xBB\xBF")) {
            mAt = 3;
        }
        mWalked = Value(std::string(), true, Place::Root);
        SkipSpace();
        // Anything but white space after the root value makes the walk fail.
        mWalked = mWalked && mAt == mText.size();
    }

    bool Walked() const { return mWalked; }
    const std::vector<std::pair<int, int>>& Objects() const { return mObjects; }
    int FoundAt() const { return mFoundAt; }
    int ProblemAt() const { return mProblemAt; }
    const std::string& Problem() const { return mProblem; }

private:
    // Gives a zero byte at the end of the text, which none of the callers accept as part of a
    // value.
    char Peek() const { return mAt < mText.size() ? mText[mAt] : '\0'; }

    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
            ++mAt;
        }
    }

    // Keeps the first problem noted; later ones are dropped.
    void Note(int at, const std::string& problem) {
        if (mProblemAt < 0) {
            mProblemAt = at;
            mProblem = problem;
        }
    }

    // Whether the value at path is the one looked for or holds it.
    bool OnTheWay(const std::string& path) const {
        // The character after the shared start decides: looking for "/objects/10", "/objects" is
        // on the way, but "/objects/1" is not, as a 0 follows it and no /.
        return mWanted && mWanted->compare(0, path.size(), path) == 0 &&
               (mWanted->size() == path.size() || (*mWanted)[path.size()] == '/');
    }

    // Where a value is, as far as the walk cares: the root, the root's "objects", or elsewhere.
    enum class Place { Root, Objects, Other };

    // Each walker returns false when the text is not as Qt should have left it; the walk stops.
    bool Value(const std::string& path, bool onTheWay, Place place = Place::Other) {
        SkipSpace();
        // When the path does not exist, this stays at the deepest value that does, so an absent
        // member is reported at the object that should hold it.
        if (onTheWay) {
            mFoundAt = mAt; // the deepest value on the way comes last
        }
        switch (Peek()) {
        case '{':
            return Object(path, onTheWay, place == Place::Root);
        case '[':
            return Array(path, onTheWay, place == Place::Objects);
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

    bool Object(const std::string& path, bool onTheWay, bool root) {
        ++mAt;
        SkipSpace();
        if (Peek() == '}') {
            ++mAt;
            return true;
        }
        // Looking for a path, the walk has been through once already and found no name twice.
        const bool checking = !mWanted;
        std::set<QString> names;
        while (true) {
            SkipSpace();
            const int nameAt = mAt;
            QString name;
            // Decoding is skipped when the name serves neither the check for repeats nor a path.
            if (Peek() != '"' || !String(checking || onTheWay ? &name : nullptr)) {
                return false;
            }
            if (checking && !names.insert(name).second) {
                // A repeated name is noted but does not stop the walk, so the positions of later
                // objects are still collected.
                Note(nameAt, "expected each member once in an object, found " +
                                 Quoted(name.toStdString()) + " again");
            }
            SkipSpace();
            if (Peek() != ':') {
                return false;
            }
            ++mAt;
            const std::string below = onTheWay ? Below(path, name) : std::string();
            const Place place =
                root && name == QLatin1String("objects") ? Place::Objects : Place::Other;
            if (!Value(below, onTheWay && OnTheWay(below), place)) {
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

    bool Array(const std::string& path, bool onTheWay, bool objects) {
        ++mAt;
        SkipSpace();
        if (Peek() == ']') {
            ++mAt;
            return true;
        }
        for (int index = 0;; ++index) {
            const std::string below = onTheWay ? Below(path, index) : std::string();
            SkipSpace();
            // Taken after the white space, so that the pair noted below runs from the item's first
            // byte to just past its last.
            const int start = mAt;
            if (!Value(below, onTheWay && OnTheWay(below))) {
                return false;
            }
            if (objects) {
                mObjects.emplace_back(start, mAt);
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
        // Steps over the opening quote; on success mAt ends up just past the closing one.
        const int start = ++mAt;
        bool escaped = false;
        while (mAt < mText.size() && mText[mAt] != '"') {
            const unsigned char c = static_cast<unsigned char>(mText[mAt]);
            if (c == '\\') {
                escaped = true;
                // Moves onto the character after the backslash, and the step at the loop's end
                // passes it, so an escaped quote does not end the text.
                ++mAt;
                // Qt checks what follows \u; any other letter it takes for itself.
                if (mAt < mText.size() && !std::strchr("\"\\/bfnrtu", mText[mAt])) {
                    Note(mAt - 1, "expected an escape such as \\n, \\\" or \\u00e9, found \\" +
                                      Escaped(std::string(1, mText[mAt])) +
                                      " (a backslash is written \\\\)");
                }
            } else if (c < 0x20) {
                Note(mAt, "expected control characters in a text written as escapes "
                          "(\\n, \\t, \\u0001)");
            }
            ++mAt;
        }
        if (mAt >= mText.size()) {
            // The text ran out before a closing quote.
            return false;
        }
        const int end = mAt;
        ++mAt;
        // The raw text is wrapped as a list of one item, because fromJson may refuse a bare text
        // at the top level.
        if (text && escaped) {
            // Escapes are Qt's to decode, as it decoded them for the document.
            const QByteArray raw = mText.mid(start, end - start);
            *text = QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
        } else if (text) {
            *text = QString::fromUtf8(mText.constData() + start, end - start);
        }
        return true;
    }

    // Borrowed, like mWanted: both have to outlive the walk.
    const QByteArray& mText;
    const std::string* mWanted; // null for the first walk, which checks
    bool mWalked = false;
    std::vector<std::pair<int, int>> mObjects;
    int mAt = 0;
    int mFoundAt = 0;
    int mProblemAt = -1;
    std::string mProblem;
};

} // namespace

// Copies the results out of the checking walk, which is dropped at the end of the constructor.
Positions::Positions(const QByteArray& text) : mText(text) {
    const Walk walk(mText, nullptr);
    mWalked = walk.Walked();
    mObjects = walk.Objects();
    mProblemAt = walk.ProblemAt();
    mProblem = walk.Problem();
}

// Goes through the text again on every call, so it suits the odd error message better than a
// lookup for each value. For a path that is absent it gives the line of the nearest value above
// it.
int Positions::LineOf(const std::string& path) const {
    return LineAt(mText, Walk(mText, &path).FoundAt());
}

// Puts Qt's parse error in the words of the other messages, with Qt's own text in brackets. Codes
// not listed, such as the one for nesting too deep, get the general wording.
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

// Names a value for the "found" half of a message: true, false and numbers are spelled out, while
// texts, lists and objects are named by kind, which keeps messages short.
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
    // Undefined ends up here, which is what Qt returns for a member that is absent.
    default:
        return "nothing";
    }
}

} // namespace hostkit
