#include "zrhudshader_render_state.h"

// glUseProgram, glBlendEquation and glBindBuffer come from the extension header's prototypes;
// the host's context is a compatibility one that has them.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Host state that would decide whether a part of the HUD is seen, or how: each is off while
// the pass draws. Textures are enabled again only where something is drawn with one.
const GLenum kOffWhileDrawing[] = {
    GL_DEPTH_TEST,       GL_LIGHTING,      GL_COLOR_MATERIAL, GL_CULL_FACE,
    GL_ALPHA_TEST,       GL_SCISSOR_TEST,  GL_STENCIL_TEST,   GL_FOG,
    GL_COLOR_LOGIC_OP,   GL_LINE_SMOOTH,   GL_POLYGON_SMOOTH, GL_LINE_STIPPLE,
    GL_POLYGON_STIPPLE,  GL_TEXTURE_1D,    GL_TEXTURE_2D,     GL_TEXTURE_3D,
    GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,  GL_TEXTURE_GEN_R,
    GL_TEXTURE_GEN_Q,    GL_CLIP_PLANE0,   GL_CLIP_PLANE1,    GL_CLIP_PLANE2,
    GL_CLIP_PLANE3,      GL_CLIP_PLANE4,   GL_CLIP_PLANE5,
};

} // namespace

// Besides the attribute stacks:
//  1. The matrix mode: the pass's last pops leave model-view current, whatever the host had.
//  2. The 2D texture binding and the texture environment mode: FTGL binds its glyph textures
//     and sets the mode while it draws text, under an attribute push of its own.
//  3. A texture-bit push around the whole pass would not give those two back: Mesa 22.3's
//     glPopAttrib loses texture state changed under a nested push.
//  4. The bound program, which no attribute group holds.
//  So all four are read before the pass and set again after its last pop.
HostRenderState BackupHostState() {
    HostRenderState host{GL_MODELVIEW, 0, GL_MODULATE, 0};
    glGetIntegerv(GL_MATRIX_MODE, &host.matrixMode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &host.texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &host.textureMode);
    glGetIntegerv(GL_CURRENT_PROGRAM, &host.program);
    return host;
}

void SetupRenderState(int width, int height) {
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_POLYGON_BIT | GL_LINE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);

    for (GLenum capability : kOffWhileDrawing) {
        glDisable(capability);
    }
    // The host's depth buffer is neither tested nor written: the HUD lies over everything.
    glDepthMask(GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(0);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Glyphs are uploaded while text is drawn.
    SetUnpackDefaults();
}

void SetUnpackDefaults() {
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void RestoreHostState(const HostRenderState& host) {
    glPopMatrix(); // the projection, current since SetupRenderState
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    glUseProgram(static_cast<GLuint>(host.program));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, host.textureMode);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(host.texture));
    glMatrixMode(static_cast<GLenum>(host.matrixMode));
}
