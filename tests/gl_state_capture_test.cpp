// The GL-state capture that the pass's tests compare with sees each thing it watches, and
// raises no error of its own.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl_state.h"
#include "hud_host.h"

using namespace testing_support;

namespace {

struct Change {
    const char* watched;
    std::function<void()> make;
};

void ExpectSeen(const Change& change) {
    SCOPED_TRACE(change.watched);
    const GlState before = CaptureGlState();
    change.make();
    const std::string differences = Differences(before, CaptureGlState());
    EXPECT_NE(differences.find(std::string(change.watched) + ":"), std::string::npos)
        << differences;
}

TEST(GlStateCapture, SeesAnErrorRaisedBetweenTwoCaptures) {
    auto host = StartHost(16, 16);
    const Change kErrors[] = {
        {"glGetError", [] { glEnable(0x7fff); }},   // GL_INVALID_ENUM
        {"glGetError", [] { glLineWidth(-1.0f); }}, // GL_INVALID_VALUE
        {"glGetError",
         [] {
             glEnable(0x7fff);
             glLineWidth(-1.0f);
         }}, // both, in order
    };
    for (const Change& change : kErrors) {
        ExpectSeen(change);
    }
}

TEST(GlStateCapture, RaisesNoErrorAndLeavesNonePending) {
    auto host = StartHost(16, 16);
    glEnable(0x7fff);
    const GlState state = CaptureGlState();
    EXPECT_EQ(state.values.front().second, std::vector<double>{GL_INVALID_ENUM});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    CaptureGlState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each item of the state the pass sets for its own drawing.
TEST(GlStateCapture, SeesEveryItemThePassSets) {
    auto host = StartHost(16, 16);
    const GLubyte stipple[128] = {0xAA};
    const Change kChanges[] = {
        {"GL_DEPTH_TEST", [] { glEnable(GL_DEPTH_TEST); }},
        {"GL_DEPTH_WRITEMASK", [] { glDepthMask(GL_FALSE); }},
        {"GL_DEPTH_FUNC", [] { glDepthFunc(GL_GREATER); }},
        {"GL_LIGHTING", [] { glEnable(GL_LIGHTING); }},
        {"GL_COLOR_MATERIAL", [] { glEnable(GL_COLOR_MATERIAL); }},
        {"GL_CULL_FACE", [] { glEnable(GL_CULL_FACE); }},
        {"GL_CULL_FACE_MODE", [] { glCullFace(GL_FRONT); }},
        {"GL_ALPHA_TEST", [] { glEnable(GL_ALPHA_TEST); }},
        {"GL_ALPHA_TEST_FUNC", [] { glAlphaFunc(GL_NEVER, 0.5f); }},
        {"GL_SCISSOR_TEST", [] { glEnable(GL_SCISSOR_TEST); }},
        {"GL_SCISSOR_BOX", [] { glScissor(1, 2, 3, 4); }},
        {"GL_STENCIL_TEST", [] { glEnable(GL_STENCIL_TEST); }},
        {"GL_FOG", [] { glEnable(GL_FOG); }},
        {"GL_COLOR_LOGIC_OP", [] { glEnable(GL_COLOR_LOGIC_OP); }},
        {"GL_LINE_SMOOTH", [] { glEnable(GL_LINE_SMOOTH); }},
        {"GL_POLYGON_SMOOTH", [] { glEnable(GL_POLYGON_SMOOTH); }},
        {"GL_LINE_STIPPLE", [] { glEnable(GL_LINE_STIPPLE); }},
        {"GL_POLYGON_STIPPLE",
         [&] {
             glPolygonStipple(stipple);
             glEnable(GL_POLYGON_STIPPLE);
         }},
        {"GL_TEXTURE_1D", [] { glEnable(GL_TEXTURE_1D); }},
        {"GL_TEXTURE_2D", [] { glEnable(GL_TEXTURE_2D); }},
        {"GL_TEXTURE_3D", [] { glEnable(GL_TEXTURE_3D); }},
        {"GL_TEXTURE_CUBE_MAP", [] { glEnable(GL_TEXTURE_CUBE_MAP); }},
        {"GL_TEXTURE_GEN_S", [] { glEnable(GL_TEXTURE_GEN_S); }},
        {"GL_TEXTURE_GEN_Q", [] { glEnable(GL_TEXTURE_GEN_Q); }},
        {"GL_CLIP_PLANE0", [] { glEnable(GL_CLIP_PLANE0); }},
        {"GL_CLIP_PLANE5", [] { glEnable(GL_CLIP_PLANE5); }},
        {"GL_POLYGON_MODE", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
        {"GL_LINE_WIDTH", [] { glLineWidth(3.0f); }},
        {"GL_BLEND_EQUATION_RGB", [] { glBlendEquation(GL_FUNC_SUBTRACT); }},
        {"GL_BLEND_EQUATION_ALPHA", [] { glBlendEquation(GL_MAX); }},
        {"GL_BLEND_COLOR", [] { glBlendColor(0.5f, 0, 0, 0); }},
        {"GL_COLOR_WRITEMASK", [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); }},
        {"GL_CURRENT_PROGRAM",
         [] {
             const GLuint program = glCreateProgram();
             const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
             const char* source = "void main() { gl_FragColor = vec4(1.0); }";
             glShaderSource(shader, 1, &source, nullptr);
             glCompileShader(shader);
             glAttachShader(program, shader);
             glLinkProgram(program);
             glUseProgram(program);
         }},
        {"GL_UNPACK_ALIGNMENT", [] { glPixelStorei(GL_UNPACK_ALIGNMENT, 8); }},
        {"GL_UNPACK_ROW_LENGTH", [] { glPixelStorei(GL_UNPACK_ROW_LENGTH, 7); }},
        {"GL_UNPACK_SKIP_ROWS", [] { glPixelStorei(GL_UNPACK_SKIP_ROWS, 3); }},
        {"GL_UNPACK_SKIP_PIXELS", [] { glPixelStorei(GL_UNPACK_SKIP_PIXELS, 5); }},
        {"GL_UNPACK_IMAGE_HEIGHT", [] { glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 2); }},
        {"GL_UNPACK_SKIP_IMAGES", [] { glPixelStorei(GL_UNPACK_SKIP_IMAGES, 1); }},
        {"GL_UNPACK_SWAP_BYTES", [] { glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE); }},
        {"GL_UNPACK_LSB_FIRST", [] { glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE); }},
        {"GL_PIXEL_UNPACK_BUFFER_BINDING",
         [] {
             GLuint buffer = 0;
             glGenBuffers(1, &buffer);
             glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
         }},
        {"GL_TEXTURE_ENV_MODE", [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL); }},
        {"GL_CURRENT_COLOR", [] { glColor4f(0.5f, 0.25f, 0.125f, 1.0f); }},
        {"GL_MATRIX_MODE", [] { glMatrixMode(GL_TEXTURE); }},
    };
    for (const Change& change : kChanges) {
        ExpectSeen(change);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << change.watched;
    }
}

} // namespace
