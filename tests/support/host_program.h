#pragma once
// Runs the zrhud-host program as a user would.

#include <string>

#include <QStringList>

namespace testing_support {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunHost(const QStringList& arguments);

// Lines of a program's output; a last line without its line break counts.
int LineCount(const std::string& text);

} // namespace testing_support
