// One whole picture of the HUD as a new shader draws it (1920 x 1080, the host's own scene under
// it, frame 0, every property at its default) against the reference kept in tests/data, so that
// an unintended change anywhere in the drawing shows.
//
// When the test fails it writes what it drew to default_hud.actual.png in its working directory
// (the build's tests folder under ctest). To renew the reference after an intended change, look
// at that picture, and when every element is where it belongs copy it over
// tests/data/default_hud.png; `zrhud-host render -o tests/data/default_hud.png` draws the same.

#include <cstdlib>

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "hud_host.h"

using namespace testing_support;

namespace {

// Rounding may differ by this much in a channel; anything drawn elsewhere differs by far more.
const int kTolerance = 2;

// Red, green and blue as the viewer shows them. The framebuffer's alpha, which blending lowers
// wherever the HUD is translucent, is not part of the picture.
bool Differs(const uchar* a, const uchar* b) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(a[channel] - b[channel]) > kTolerance) {
            return true;
        }
    }
    return false;
}

TEST(ReferenceImage, TheDefaultHudIsDrawnAsTheReference) {
    const QImage reference =
        QImage(ZRHUD_TEST_DATA "/default_hud.png").convertToFormat(QImage::Format_RGBA8888);
    ASSERT_FALSE(reference.isNull()) << "cannot read " ZRHUD_TEST_DATA "/default_hud.png";

    auto host = StartHost(1920, 1080, /*drawScene=*/true);
    CreateHud(*host);
    const QImage actual = host->DrawPass().ToImage();
    ASSERT_EQ(actual.size(), reference.size());

    int differing = 0;
    std::string first;
    for (int row = 0; row < actual.height(); ++row) {
        const uchar* a = actual.constScanLine(row);
        const uchar* r = reference.constScanLine(row);
        for (int column = 0; column < actual.width(); ++column) {
            if (Differs(a + 4 * column, r + 4 * column) && differing++ == 0) {
                first = "first at column " + std::to_string(column) + ", row " +
                        std::to_string(row) + " from the top";
            }
        }
    }
    if (differing > 0) {
        const QString written = QDir::current().absoluteFilePath("default_hud.actual.png");
        actual.save(written);
        ADD_FAILURE() << differing << " pixels differ from the reference, " << first
                      << "; the picture drawn is " << written.toStdString();
    }
}

} // namespace
