// What the HUD reads of a context: its version and the parts it has, from the extension list of
// a 3.0 context or the one string of an older one. The suite runs once more in a GL 2.1 context
// without vertex array objects (tests/CMakeLists.txt), where this is the check that the
// context is one.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "hud_host.h"
#include "gl/features.h"

using namespace testing_support;

namespace {

bool VertexArrayObjectsTakenAway() {
    const char* removed = std::getenv("MESA_EXTENSION_OVERRIDE");
    return removed && std::strstr(removed, "-GL_ARB_vertex_array_object");
}

TEST(GlFeatures, TheVersionAndVertexArrayObjectsAreTheContexts) {
    auto host = StartHost(64, 64);
    const GlFeatures features = ReadGlFeatures();
    if (VertexArrayObjectsTakenAway()) {
        EXPECT_EQ(features.version, 21);
        EXPECT_FALSE(features.vertexArrayObjects);
    } else {
        EXPECT_GE(features.version, 30);
        EXPECT_TRUE(features.vertexArrayObjects);
    }
    // Every context met here can name itself with a query, occlusion queries first among them.
    ASSERT_FALSE(features.occlusionQueries.empty());
    EXPECT_EQ(features.occlusionQueries.front(), static_cast<unsigned int>(GL_SAMPLES_PASSED));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
