/*
 * Picks the X display: a non-empty ZRHUD_TEST_DISPLAY is returned unchanged, otherwise a forked
 * Xvfb reports its number through a pipe. The child's pid stays in gServer until StopServer reaps
 * it, after a failed start or at exit.
 */
#include "x_server.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace window_testing {

namespace {

pid_t gServer = 0;

void StopServer() {
    // After a failed start the exit handler comes here again with 0, and kill(0) would signal the
    // tests' own process group.
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = 0;
    }
}

// Starts Xvfb on a display it finds free itself (-displayfd writes the number to the pipe).
std::string StartServer(std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "cannot make a pipe for Xvfb";
        return "";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the tests, however they end
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, read() would never see end of file if Xvfb died silently.
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        *error = "cannot start Xvfb";
        return "";
    }
    gServer = child;
    std::atexit(StopServer);
    char number[32] = {};
    std::size_t got = 0;
    // Blocks until Xvfb reports; "99" and a newline leave got at 2, giving ":99".
    while (got < sizeof(number) - 1) {
        const ssize_t n = read(fds[0], number + got, 1);
        if (n <= 0 || number[got] == '\n') {
            break;
        }
        ++got;
    }
    close(fds[0]);
    if (got == 0) {
        StopServer();
        *error = "Xvfb did not start (is the xvfb package installed?)";
        return "";
    }
    number[got] = '\0';
    return std::string(":") + number;
}

} // namespace

std::string TestDisplay(std::string* error) {
    const char* given = std::getenv("ZRHUD_TEST_DISPLAY");
    if (given && *given) {
        return given;
    }
    return StartServer(error);
}

} // namespace window_testing
