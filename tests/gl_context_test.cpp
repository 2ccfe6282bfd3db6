// The host's offscreen GL context.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <hostkit/gl_context.h>

#include "pixels.h"

namespace {

hostkit::Rgba ClearAndRead(hostkit::GlContext& context, float red, float green) {
    context.MakeCurrent();
    glClearColor(red, green, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return context.ReadPixels().At(0, 0);
}

// Two hosts may live at once (a test and the host it compares with): the end of one must not
// end the other's context, although both share the process's one EGL display.
TEST(GlContext, OneContextEndingLeavesAnotherOneDrawing) {
    std::string error;
    auto first = std::make_unique<hostkit::GlContext>();
    ASSERT_TRUE(first->Create(4, 4, &error)) << error;
    hostkit::GlContext second;
    ASSERT_TRUE(second.Create(4, 4, &error)) << error;
    EXPECT_EQ(ClearAndRead(second, 1.0f, 0.0f), (hostkit::Rgba{255, 0, 0, 255}));
    first.reset();
    EXPECT_EQ(ClearAndRead(second, 0.0f, 1.0f), (hostkit::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
