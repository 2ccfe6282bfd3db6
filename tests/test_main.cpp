// Runs every suite with a Qt application on Qt's offscreen platform, which the widget tests
// need and the rest do not mind.

#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef __SANITIZE_ADDRESS__
    // Qt's offscreen platform never frees the screen and cursor it makes while the application
    // starts; nothing of ours runs in here.
    __lsan_disable();
#endif
    QApplication application(argc, argv);
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
