// Runs the window suites on a real X server, with GL through Mesa. The other suites stay on
// Qt's offscreen platform, in their own program.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <gtest/gtest.h>

#include "run_viewer.h"
#include "x_server.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS(); // listing needs no window
    }
    std::string error;
    const std::string display = window_testing::TestDisplay(&error);
    if (display.empty()) {
        std::fprintf(stderr, "window tests: no X server: %s\n", error.c_str());
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    viewer::UseViewerGlFormat();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
