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

} // namespace

GlState CaptureGlState() {
    GlState state;
    Integers(state, "GL_MATRIX_MODE", GL_MATRIX_MODE, 1);
    Doubles(state, "GL_MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16);
    Doubles(state, "GL_PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16);
    Doubles(state, "GL_TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16);
    Integers(state, "GL_MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1);
    Integers(state, "GL_PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1);
    Integers(state, "GL_TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1);
    Integers(state, "GL_ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1);
    Integers(state, "GL_CLIENT_ATTRIB_STACK_DEPTH", GL_CLIENT_ATTRIB_STACK_DEPTH, 1);
    Enabled(state, "GL_BLEND", GL_BLEND);
    Enabled(state, "GL_DEPTH_TEST", GL_DEPTH_TEST);
    Enabled(state, "GL_TEXTURE_2D", GL_TEXTURE_2D);
    Enabled(state, "GL_LIGHTING", GL_LIGHTING);
    Enabled(state, "GL_CULL_FACE", GL_CULL_FACE);
    Enabled(state, "GL_ALPHA_TEST", GL_ALPHA_TEST);
    Enabled(state, "GL_SCISSOR_TEST", GL_SCISSOR_TEST);
    Enabled(state, "GL_STENCIL_TEST", GL_STENCIL_TEST);
    Enabled(state, "GL_LINE_SMOOTH", GL_LINE_SMOOTH);
    Enabled(state, "GL_POLYGON_SMOOTH", GL_POLYGON_SMOOTH);
    Enabled(state, "GL_COLOR_MATERIAL", GL_COLOR_MATERIAL);
    Integers(state, "GL_BLEND_SRC_RGB", GL_BLEND_SRC_RGB, 1);
    Integers(state, "GL_BLEND_DST_RGB", GL_BLEND_DST_RGB, 1);
    Integers(state, "GL_BLEND_SRC_ALPHA", GL_BLEND_SRC_ALPHA, 1);
    Integers(state, "GL_BLEND_DST_ALPHA", GL_BLEND_DST_ALPHA, 1);
    Integers(state, "GL_DEPTH_FUNC", GL_DEPTH_FUNC, 1);
    Integers(state, "GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1);
    Doubles(state, "GL_CURRENT_COLOR", GL_CURRENT_COLOR, 4);
    Doubles(state, "GL_CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4);
    Integers(state, "GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1);
    Integers(state, "GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, 1);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    state.values.push_back({"GL_TEXTURE_ENV_MODE", {static_cast<double>(envMode)}});
    Integers(state, "GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1);
    Integers(state, "GL_UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, 1);
    Integers(state, "GL_PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1);
    Integers(state, "GL_LIST_BASE", GL_LIST_BASE, 1);
    Integers(state, "GL_VIEWPORT", GL_VIEWPORT, 4);
    Integers(state, "GL_POLYGON_MODE", GL_POLYGON_MODE, 2);
    Integers(state, "GL_SHADE_MODEL", GL_SHADE_MODEL, 1);
    Doubles(state, "GL_LINE_WIDTH", GL_LINE_WIDTH, 1);
    Integers(state, "GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4);
    Integers(state, "GL_FRAMEBUFFER_BINDING", GL_FRAMEBUFFER_BINDING, 1);
    Integers(state, "GL_ERROR", GL_NO_ERROR, 0);
    state.values.back().second = {static_cast<double>(glGetError())};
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
