#include "host_program.h"

#include <QProcess>

namespace testing_support {

Outcome RunHost(const QStringList& arguments) {
    QProcess process;
    process.start(ZRHUD_HOST_PROGRAM, arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace testing_support
