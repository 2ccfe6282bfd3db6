#pragma once
// Runs the zrhud-host program as a user would.

#include <string>
#include <vector>

#include <QStringList>

namespace testing_support {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// environment: NAME=VALUE entries set for the program on top of this process's own.
Outcome RunHost(const QStringList& arguments, const QStringList& environment = QStringList());
// The same with arguments that are bytes, as a shell passes them: a file name that is not UTF-8
// (Latin-1, say) reaches the program as it is, which a QString cannot carry.
Outcome RunHostWithBytes(const std::vector<std::string>& arguments);

// Lines of a program's output; a last line without its line break counts.
int LineCount(const std::string& text);

} // namespace testing_support
