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

// One change to the GL and the name the capture must report it under. The name is looked up as
// text, so it has to match the capture's own spelling, index included, as in GL_TEXTURE_2D[5].
struct Change {
    const char* watched;
    std::function<void()> make;
};

// Captures the state on either side of the change and looks for the watched name in the text of
// the differences. Other names may stand beside it, since one call can alter several items. The
// change is not undone: the next one starts from the state it leaves.
void ExpectSeen(const Change& change) {
    SCOPED_TRACE(change.watched);
    const GlState before = CaptureGlState();
    change.make();
    const std::string differences = Differences(before, CaptureGlState());
    // The colon ends the name. Without it GL_CULL_FACE would also be found in an entry for
    // GL_CULL_FACE_MODE, and a missed enable could pass.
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
             // The check is no stricter than for a single error: the glGetError item must differ,
             // whichever codes it holds.
             glEnable(0x7fff);
             glLineWidth(-1.0f);
         }}, // both, in order
    };
    // The second capture of a case takes the error out of the GL, so the next case starts with
    // none pending. An error left over would already be in the next case's first capture and could
    // hide the new one.
    for (const Change& change : kErrors) {
        ExpectSeen(change);
    }
}

TEST(GlStateCapture, RaisesNoErrorAndLeavesNonePending) {
    auto host = StartHost(16, 16);
    glEnable(0x7fff);
    const GlState state = CaptureGlState();
    // The errors are expected as the first item of the capture. The braces make a list of one
    // element, the error code itself, not a vector of that length, so a second error in the list
    // would fail here.
    EXPECT_EQ(state.values.front().second, std::vector<double>{GL_INVALID_ENUM});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Nothing is pending before this capture, so an error found after it could only come from the
    // capture's own queries.
    CaptureGlState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each item of the state the pass sets for its own drawing.
TEST(GlStateCapture, SeesEveryItemThePassSets) {
    auto host = StartHost(16, 16);
    // The 128 bytes are a pattern of 32 by 32 bits; those after the first are zero. It is handed
    // over before the entries that change pixel unpacking: with an unpack buffer bound, the GL
    // would take the pointer as an offset into that buffer.
    const GLubyte stipple[128] = {0xAA};
    // The order matters, because changes pile up and each must differ from what the earlier ones
    // left. Blending goes to GL_FUNC_SUBTRACT and then GL_MAX, as repeating the first would change
    // nothing. Scissoring can be switched off for viewport 2 because an earlier entry switched it
    // on for all of them. Selectors come before what they select: GL_TEXTURE5 is made active
    // before unit 5's enables, and the matrix mode is GL_TEXTURE before glScalef.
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
             // Only a linked program can be made current. If compiling or linking failed,
             // glUseProgram would be refused, the binding would stay 0 and ExpectSeen would report
             // GL_CURRENT_PROGRAM as missing.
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
        // Every unit, clip plane, draw buffer, viewport and array, not only the first.
        {"GL_ACTIVE_TEXTURE", [] { glActiveTexture(GL_TEXTURE5); }},
        {"GL_TEXTURE_2D[5]", [] { glEnable(GL_TEXTURE_2D); }},
        {"GL_TEXTURE_RECTANGLE[5]", [] { glEnable(GL_TEXTURE_RECTANGLE); }},
        {"GL_TEXTURE_MATRIX[5]", [] { glScalef(2, 2, 2); }},
        {"GL_SAMPLER_BINDING[20]",
         [] {
             // glBindSampler takes the unit as a plain index, so this reaches unit 20 while
             // GL_TEXTURE5 stays active.
             GLuint sampler = 0;
             glGenSamplers(1, &sampler);
             glBindSampler(20, sampler);
         }},
        {"GL_CLIP_PLANE[7]", [] { glEnable(GL_CLIP_PLANE0 + 7); }},
        {"blending and colour mask of draw buffer[3]", [] { glBlendFunci(3, GL_ONE, GL_ONE); }},
        {"GL_SCISSOR_TEST[2]", [] { glDisablei(GL_SCISSOR_TEST, 2); }},
        {"GL_CLIENT_ACTIVE_TEXTURE", [] { glClientActiveTexture(GL_TEXTURE2); }},
        {"texture coordinate array[2] (bound)",
         [] { glEnableClientState(GL_TEXTURE_COORD_ARRAY); }},
        {"generic attribute enabled[5] (bound)", [] { glEnableVertexAttribArray(5); }},
        {"GL_VERTEX_ARRAY_BINDING",
         [] {
             // Enabled attributes belong to the bound vertex array. Attribute 5 was enabled in the
             // previous one, so it may show as a difference here too; the next entry enables
             // attribute 6 in this new one.
             GLuint vertexArray = 0;
             glGenVertexArrays(1, &vertexArray);
             glBindVertexArray(vertexArray);
         }},
        {"generic attribute enabled[6] (bound)", [] { glEnableVertexAttribArray(6); }},
        // The stages and per-sample states around the fixed pipeline, and pixel transfer.
        {"GL_PROGRAM_PIPELINE_BINDING",
         [] {
             // The program made current earlier still takes precedence for drawing, but the
             // pipeline binding is separate state and changes all the same.
             GLuint pipeline = 0;
             glGenProgramPipelines(1, &pipeline);
             glBindProgramPipeline(pipeline);
         }},
        {"GL_VERTEX_PROGRAM_ARB", [] { glEnable(GL_VERTEX_PROGRAM_ARB); }},
        {"GL_FRAGMENT_SHADER_ATI", [] { glEnable(GL_FRAGMENT_SHADER_ATI); }},
        {"GL_RASTERIZER_DISCARD", [] { glEnable(GL_RASTERIZER_DISCARD); }},
        {"GL_COLOR_SUM", [] { glEnable(GL_COLOR_SUM); }},
        {"GL_DITHER", [] { glDisable(GL_DITHER); }},
        {"GL_FRAMEBUFFER_SRGB", [] { glEnable(GL_FRAMEBUFFER_SRGB); }},
        {"GL_SAMPLE_ALPHA_TO_COVERAGE", [] { glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); }},
        {"GL_SAMPLE_MASK", [] { glEnable(GL_SAMPLE_MASK); }},
        {"GL_CLIP_ORIGIN", [] { glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE); }},
        {"GL_CLAMP_VERTEX_COLOR", [] { glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE); }},
        {"GL_RED_SCALE", [] { glPixelTransferf(GL_RED_SCALE, 0.5f); }},
        {"GL_MAP_COLOR", [] { glPixelTransferi(GL_MAP_COLOR, GL_TRUE); }},
        {"GL_INDEX_SHIFT", [] { glPixelTransferi(GL_INDEX_SHIFT, 2); }},
    };
    for (const Change& change : kChanges) {
        ExpectSeen(change);
        // An error raised by the change itself has already gone into ExpectSeen's second capture.
        // What is checked here is that capturing leaves none pending, whatever state has built up
        // so far.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << change.watched;
    }
}

} // namespace
