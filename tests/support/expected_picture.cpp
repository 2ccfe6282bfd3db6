#include "expected_picture.h"

#include <sstream>

#include <GL/gl.h>

namespace testing_support {

Framebuffer DrawExpected(hostkit::Host& host, int width, int height,
                         const std::function<void()>& draw) {
    host.BeginFrame();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glFinish();
    return host.Context().ReadPixels();
}

int Mismatches(const Framebuffer& actual, const Framebuffer& expected, std::string* first) {
    int count = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (!Near(actual.At(x, y), expected.At(x, y))) {
                if (count++ == 0) {
                    std::ostringstream out;
                    out << "first at (" << x << ", " << y << "): " << actual.At(x, y)
                        << " instead of " << expected.At(x, y);
                    *first = out.str();
                }
            }
        }
    }
    return count;
}

} // namespace testing_support
