#include "host_program.h"

#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryFile>

extern char** environ;

namespace testing_support {

Outcome RunHost(const QStringList& arguments, const QStringList& environment) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        const int equals = entry.indexOf('=');
        variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    process.start(ZRHUD_HOST_PROGRAM, arguments);
    // A program that hangs, crashes or never starts is a failure, never an exit code of 0.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput().toStdString(),
                "the program did not end within two minutes"};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

Outcome RunHostWithBytes(const std::vector<std::string>& arguments) {
    // The program's output goes to files, read once it has ended.
    QTemporaryFile out, err;
    if (!out.open() || !err.open()) {
        return {-1, "", "no temporary file for the program's output"};
    }
    std::vector<std::string> words = {ZRHUD_HOST_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(out.handle()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(err.handle()), STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {-1, "", "the program could not be started"};
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    out.seek(0);
    err.seek(0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.readAll().toStdString(),
            err.readAll().toStdString()};
}

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace testing_support
