#include "gl_state.h"

#include <sstream>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace testing_support {

namespace {

void Integers(GlState& state, const char* name, GLenum what, int count) {
    GLint values[16] = {};
    glGetIntegerv(what, values);
    state.values.push_back({name, std::vector<double>(values, values + count)});
}

void Doubles(GlState& state, const char* name, GLenum what, int count) {
    GLdouble values[16] = {};
    glGetDoublev(what, values);
    state.values.push_back({name, std::vector<double>(values, values + count)});
}

void Enabled(GlState& state, const char* name, GLenum what) {
    state.values.push_back({name, {static_cast<double>(glIsEnabled(what))}});
}

// Every error flag raised and not yet read, in the order glGetError gives them (reading them
// clears them). A query of the capture itself cannot raise one before this: it comes first.
void PendingErrors(GlState& state) {
    std::vector<double> errors;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16;
         error = glGetError()) {
        errors.push_back(error);
    }
    state.values.push_back({"glGetError", errors});
}

} // namespace

GlState CaptureGlState() {
    GlState state;
    PendingErrors(state);

    Integers(state, "GL_MATRIX_MODE", GL_MATRIX_MODE, 1);
    Doubles(state, "GL_MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16);
    Doubles(state, "GL_PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16);
    Doubles(state, "GL_TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16);
    Integers(state, "GL_MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1);
    Integers(state, "GL_PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1);
    Integers(state, "GL_TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1);
    Integers(state, "GL_ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1);
    Integers(state, "GL_CLIENT_ATTRIB_STACK_DEPTH", GL_CLIENT_ATTRIB_STACK_DEPTH, 1);
    Integers(state, "GL_VIEWPORT", GL_VIEWPORT, 4);
    Doubles(state, "GL_DEPTH_RANGE", GL_DEPTH_RANGE, 2);

    // Enables.
    Enabled(state, "GL_BLEND", GL_BLEND);
    Enabled(state, "GL_DEPTH_TEST", GL_DEPTH_TEST);
    Enabled(state, "GL_LIGHTING", GL_LIGHTING);
    Enabled(state, "GL_COLOR_MATERIAL", GL_COLOR_MATERIAL);
    Enabled(state, "GL_CULL_FACE", GL_CULL_FACE);
    Enabled(state, "GL_ALPHA_TEST", GL_ALPHA_TEST);
    Enabled(state, "GL_SCISSOR_TEST", GL_SCISSOR_TEST);
    Enabled(state, "GL_STENCIL_TEST", GL_STENCIL_TEST);
    Enabled(state, "GL_FOG", GL_FOG);
    Enabled(state, "GL_COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP);
    Enabled(state, "GL_LINE_SMOOTH", GL_LINE_SMOOTH);
    Enabled(state, "GL_POLYGON_SMOOTH", GL_POLYGON_SMOOTH);
    Enabled(state, "GL_LINE_STIPPLE", GL_LINE_STIPPLE);
    Enabled(state, "GL_POLYGON_STIPPLE", GL_POLYGON_STIPPLE);
    Enabled(state, "GL_TEXTURE_1D", GL_TEXTURE_1D);
    Enabled(state, "GL_TEXTURE_2D", GL_TEXTURE_2D);
    Enabled(state, "GL_TEXTURE_3D", GL_TEXTURE_3D);
    Enabled(state, "GL_TEXTURE_CUBE_MAP", GL_TEXTURE_CUBE_MAP);
    Enabled(state, "GL_TEXTURE_GEN_S", GL_TEXTURE_GEN_S);
    Enabled(state, "GL_TEXTURE_GEN_T", GL_TEXTURE_GEN_T);
    Enabled(state, "GL_TEXTURE_GEN_R", GL_TEXTURE_GEN_R);
    Enabled(state, "GL_TEXTURE_GEN_Q", GL_TEXTURE_GEN_Q);
    Enabled(state, "GL_CLIP_PLANE0", GL_CLIP_PLANE0);
    Enabled(state, "GL_CLIP_PLANE1", GL_CLIP_PLANE1);
    Enabled(state, "GL_CLIP_PLANE2", GL_CLIP_PLANE2);
    Enabled(state, "GL_CLIP_PLANE3", GL_CLIP_PLANE3);
    Enabled(state, "GL_CLIP_PLANE4", GL_CLIP_PLANE4);
    Enabled(state, "GL_CLIP_PLANE5", GL_CLIP_PLANE5);

    // Fragment tests, blending and the colour buffer.
    Integers(state, "GL_BLEND_SRC_RGB", GL_BLEND_SRC_RGB, 1);
    Integers(state, "GL_BLEND_DST_RGB", GL_BLEND_DST_RGB, 1);
    Integers(state, "GL_BLEND_SRC_ALPHA", GL_BLEND_SRC_ALPHA, 1);
    Integers(state, "GL_BLEND_DST_ALPHA", GL_BLEND_DST_ALPHA, 1);
    Integers(state, "GL_BLEND_EQUATION_RGB", GL_BLEND_EQUATION_RGB, 1);
    Integers(state, "GL_BLEND_EQUATION_ALPHA", GL_BLEND_EQUATION_ALPHA, 1);
    Doubles(state, "GL_BLEND_COLOR", GL_BLEND_COLOR, 4);
    Integers(state, "GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4);
    Integers(state, "GL_DEPTH_FUNC", GL_DEPTH_FUNC, 1);
    Integers(state, "GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1);
    Integers(state, "GL_ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC, 1);
    Doubles(state, "GL_ALPHA_TEST_REF", GL_ALPHA_TEST_REF, 1);
    Integers(state, "GL_SCISSOR_BOX", GL_SCISSOR_BOX, 4);
    Integers(state, "GL_STENCIL_FUNC", GL_STENCIL_FUNC, 1);
    Integers(state, "GL_STENCIL_WRITEMASK", GL_STENCIL_WRITEMASK, 1);
    Integers(state, "GL_LOGIC_OP_MODE", GL_LOGIC_OP_MODE, 1);

    // Rasterising.
    Integers(state, "GL_POLYGON_MODE", GL_POLYGON_MODE, 2);
    Integers(state, "GL_CULL_FACE_MODE", GL_CULL_FACE_MODE, 1);
    Integers(state, "GL_FRONT_FACE", GL_FRONT_FACE, 1);
    Integers(state, "GL_SHADE_MODEL", GL_SHADE_MODEL, 1);
    Doubles(state, "GL_LINE_WIDTH", GL_LINE_WIDTH, 1);
    Integers(state, "GL_LINE_STIPPLE_PATTERN", GL_LINE_STIPPLE_PATTERN, 1);
    Integers(state, "GL_CURRENT_PROGRAM", GL_CURRENT_PROGRAM, 1);

    // Current values and texturing.
    Doubles(state, "GL_CURRENT_COLOR", GL_CURRENT_COLOR, 4);
    Doubles(state, "GL_CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4);
    Integers(state, "GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, 1);
    Integers(state, "GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    state.values.push_back({"GL_TEXTURE_ENV_MODE", {static_cast<double>(envMode)}});
    Integers(state, "GL_LIST_BASE", GL_LIST_BASE, 1);

    // Pixel storage and the buffers it reads from and writes to.
    Integers(state, "GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1);
    Integers(state, "GL_UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, 1);
    Integers(state, "GL_UNPACK_SKIP_ROWS", GL_UNPACK_SKIP_ROWS, 1);
    Integers(state, "GL_UNPACK_SKIP_PIXELS", GL_UNPACK_SKIP_PIXELS, 1);
    Integers(state, "GL_UNPACK_IMAGE_HEIGHT", GL_UNPACK_IMAGE_HEIGHT, 1);
    Integers(state, "GL_UNPACK_SKIP_IMAGES", GL_UNPACK_SKIP_IMAGES, 1);
    Integers(state, "GL_UNPACK_SWAP_BYTES", GL_UNPACK_SWAP_BYTES, 1);
    Integers(state, "GL_UNPACK_LSB_FIRST", GL_UNPACK_LSB_FIRST, 1);
    Integers(state, "GL_PIXEL_UNPACK_BUFFER_BINDING", GL_PIXEL_UNPACK_BUFFER_BINDING, 1);
    Integers(state, "GL_PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1);
    Integers(state, "GL_PACK_ROW_LENGTH", GL_PACK_ROW_LENGTH, 1);
    Integers(state, "GL_PIXEL_PACK_BUFFER_BINDING", GL_PIXEL_PACK_BUFFER_BINDING, 1);
    Integers(state, "GL_FRAMEBUFFER_BINDING", GL_FRAMEBUFFER_BINDING, 1);
    return state;
}

std::string Differences(const GlState& before, const GlState& after) {
    std::ostringstream out;
    for (std::size_t i = 0; i < before.values.size() && i < after.values.size(); ++i) {
        if (before.values[i].second != after.values[i].second) {
            out << before.values[i].first << ":";
            for (double v : before.values[i].second) {
                out << ' ' << v;
            }
            out << " ->";
            for (double v : after.values[i].second) {
                out << ' ' << v;
            }
            out << '\n';
        }
    }
    return out.str();
}

} // namespace testing_support
