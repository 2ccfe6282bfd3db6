/*
 * Puts the GL into one known state for drawing in pixel units, then returns the host's values.
 * BeginRenderState reads those values into the HostRenderState kept in ContextObjects and changes
 * what differs from the pass's needs; EndRenderState mostly repeats the same comparisons on the
 * stored values to find what to set back. Capabilities found on go into the list host.switched,
 * tagged with their texture unit. The two calls form a pair in one context and cannot be nested,
 * since a second Begin would overwrite the single record. Drawing in between must leave the
 * projection matrix mode and unit 0 active, because restoring starts from both.
 */
#include "zrhudshader_render_state.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "zrhudshader_context_objects.h"

namespace {

// In the order glBlendFuncSeparate takes: source and destination RGB, then source and destination
// alpha. Black at alpha 0.75 over white gives 0 * 0.75 + 1 * 0.25 = 0.25. Setting and restoring
// both compare with this array, so they agree on whether the host's function was replaced.
const GLint kBlendFunction[4] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA};

const GLenum kTextureGeneration[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                     GL_TEXTURE_GEN_Q};

// The diagonal of a 4x4 matrix stored as 16 floats lies at 0, 5, 10 and 15, the multiples of 5.
// The comparison is exact: a matrix that is off by a rounding error counts as changed, which costs
// only a load and a restore.
bool IsIdentity(const GLfloat m[16]) {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) {
            return false;
        }
    }
    return true;
}

// Where the GL keeps a scissor test for each viewport and blending for each draw buffer, the
// pass switches viewport 0's and draw buffer 0's alone, which are those it draws with; the
// others keep the host's.
void Switch(const GlFeatures& features, GLenum capability, bool on) {
    const bool indexed = (capability == GL_SCISSOR_TEST && features.indexedScissor) ||
                         (capability == GL_BLEND && features.indexedBlendEnable);
    if (indexed) {
        on ? glEnablei(capability, 0) : glDisablei(capability, 0);
    } else {
        on ? glEnable(capability) : glDisable(capability);
    }
}

// Records a capability only if it was on, so restoring can enable the whole list blindly. The unit
// is merely noted here: for a texture capability the caller must have made that unit active
// already, as both the query and the switch act on the active one.
void SwitchOff(const GlFeatures& features, int unit, GLenum capability, HostRenderState& host) {
    if (glIsEnabled(capability)) {
        host.switched.push_back({unit, capability});
        Switch(features, capability, false);
    }
}

bool SameBlendFunction(const GLint function[4]) {
    for (int i = 0; i < 4; ++i) {
        if (function[i] != kBlendFunction[i]) {
            return false;
        }
    }
    return true;
}

void SetBlendFunction(const GlFeatures& features, const GLint f[4]) {
    // Tested apart from the indexed enables because the GL gained the two at different versions:
    // enables and colour masks per draw buffer in 3.0, functions and equations per draw buffer in
    // 4.0. A context can have the first without the second.
    if (features.indexedBlendFunctions) {
        glBlendFuncSeparatei(0, static_cast<GLenum>(f[0]), static_cast<GLenum>(f[1]),
                             static_cast<GLenum>(f[2]), static_cast<GLenum>(f[3]));
    } else {
        glBlendFuncSeparate(static_cast<GLenum>(f[0]), static_cast<GLenum>(f[1]),
                            static_cast<GLenum>(f[2]), static_cast<GLenum>(f[3]));
    }
}

// An advanced equation (multiply, screen ...) is one for both RGB and alpha, and is set only
// as such.
void SetBlendEquation(const GlFeatures& features, GLenum rgb, GLenum alpha) {
    if (features.indexedBlendFunctions) {
        rgb == alpha ? glBlendEquationi(0, rgb) : glBlendEquationSeparatei(0, rgb, alpha);
    } else {
        rgb == alpha ? glBlendEquation(rgb) : glBlendEquationSeparate(rgb, alpha);
    }
}

void SetColorMask(const GlFeatures& features, const GLboolean mask[4]) {
    // The indexed mask came to the GL together with the indexed blend enable, so one feature flag
    // answers for both. The plain call would overwrite the masks of the other draw buffers too.
    if (features.indexedBlendEnable) {
        glColorMaski(0, mask[0], mask[1], mask[2], mask[3]);
    } else {
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    }
}

bool AllTrue(const unsigned char mask[4]) {
    return mask[0] && mask[1] && mask[2] && mask[3];
}

// Every texture target off on every unit but 0, and unit 0 left active with its 2-D texture
// alone on, modulated, without generated coordinates, a sampler or a texture matrix: a draw
// without a program reads from each unit whose texturing is on, the highest-ranked target
// (cube map, 3-D, rectangle) of unit 0 in place of its 2-D one.
void SetTextureUnits(const GlFeatures& features, HostRenderState& host) {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &host.activeTexture);
    // Counts down so that unit 0 comes last: with 4 units it visits 3, 2 and 1, and the entries in
    // host.switched end up grouped by unit, with unit 0's after them.
    for (int unit = features.textureUnits - 1; unit > 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        for (unsigned int target : features.textureTargets) {
            SwitchOff(features, unit, target, host);
        }
    }
    // With a single unit the loop above activates nothing, so the host's own choice is still in
    // force and needs changing only if it is not unit 0.
    if (features.textureUnits > 1 || host.activeTexture != GL_TEXTURE0) {
        glActiveTexture(GL_TEXTURE0);
    }
    host.texturing = glIsEnabled(GL_TEXTURE_2D);
    if (!host.texturing) {
        glEnable(GL_TEXTURE_2D);
    }
    for (unsigned int target : features.textureTargets) {
        if (target != GL_TEXTURE_2D) {
            SwitchOff(features, 0, target, host);
        }
    }
    for (GLenum generation : kTextureGeneration) {
        SwitchOff(features, 0, generation, host);
    }
    // Only read here: the binding is expected to change while drawing, so RestoreTextureUnits puts
    // it back without a comparison. The same goes for the current texture coordinates below.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &host.texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &host.textureEnvMode);
    if (host.textureEnvMode != GL_MODULATE) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // Zero also stands for a context without sampler objects, so the restore needs no feature
    // test. A bound sampler would override the filtering and wrapping set on the texture itself.
    host.sampler = 0;
    if (features.samplers) {
        glGetIntegerv(GL_SAMPLER_BINDING, &host.sampler);
        if (host.sampler != 0) {
            glBindSampler(0, 0);
        }
    }
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, host.textureCoordinates);
}

void RestoreTextureUnits(const HostRenderState& host) {
    glTexCoord4fv(host.textureCoordinates);
    if (host.sampler != 0) {
        glBindSampler(0, static_cast<GLuint>(host.sampler));
    }
    if (host.textureEnvMode != GL_MODULATE) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, host.textureEnvMode);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(host.texture));
    if (!host.texturing) {
        glDisable(GL_TEXTURE_2D);
    }
    // Follows the active unit to avoid needless switches. For entries on units 2, 2 and 0 it
    // activates unit 2 once, enables both of its capabilities, then returns to unit 0 for the
    // last.
    int active = 0;
    for (const HostRenderState::Switched& switched : host.switched) {
        // Entries with unit -1 belong to no texture unit; EndRenderState has already switched them
        // on.
        if (switched.unit < 0) {
            continue;
        }
        if (switched.unit != active) {
            active = switched.unit;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(active));
        }
        glEnable(switched.capability);
    }
    // Last, because everything above acts on the active unit.
    if (GL_TEXTURE0 + static_cast<GLenum>(active) != static_cast<GLenum>(host.activeTexture)) {
        glActiveTexture(static_cast<GLenum>(host.activeTexture));
    }
}

// The pixel frame, with unit 0's texture matrix (its active unit is 0 now).
void SetMatrices(int width, int height, HostRenderState& host) {
    glGetIntegerv(GL_MATRIX_MODE, &host.matrixMode);
    glGetFloatv(GL_MODELVIEW_MATRIX, host.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, host.projection);
    glGetFloatv(GL_TEXTURE_MATRIX, host.textureMatrix);
    // An identity matrix is left alone, and the flag tells RestoreMatrices whether there is
    // anything to load back.
    host.modelviewSet = !IsIdentity(host.modelview);
    if (host.modelviewSet) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    host.textureMatrixSet = !IsIdentity(host.textureMatrix);
    if (host.textureMatrixSet) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
    }
    // Set last so that the projection stays the current matrix, which RestoreMatrices relies on
    // for its first load. glOrtho multiplies the current matrix, hence the identity before it. At
    // 1920 by 1080, x = 960 maps to 2 * 960 / 1920 - 1 = 0, the centre. Width and height must not
    // be zero, or glOrtho raises an error and leaves the identity.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
}

// The projection is current, and unit 0 active.
void RestoreMatrices(const HostRenderState& host) {
    glLoadMatrixf(host.projection);
    if (host.textureMatrixSet) {
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(host.textureMatrix);
    }
    if (host.modelviewSet) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(host.modelview);
    }
    glMatrixMode(static_cast<GLenum>(host.matrixMode));
}

// No program of any kind: the assembly ones are among the capabilities switched off. A host's
// program that is flagged for deletion would be deleted once unbound, and could not be bound
// again: a pipeline of the shader's holds it meanwhile, which a program pipeline's active
// program does.
void SetNoProgram(ContextObjects& objects, HostRenderState& host) {
    const GlFeatures& features = objects.features;
    host.program = 0;
    host.programHeld = false;
    if (features.programs) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &host.program);
    }
    if (host.program != 0) {
        const GLuint program = static_cast<GLuint>(host.program);
        GLint flagged = GL_FALSE, linked = GL_FALSE;
        glGetProgramiv(program, GL_DELETE_STATUS, &flagged);
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // The link status matters because glActiveShaderProgram refuses a program that is not
        // linked.
        if (flagged && linked && features.programPipelines) {
            // Generated on first need and kept with the context's objects for later passes.
            if (objects.holdingPipeline == 0) {
                glGenProgramPipelines(1, &objects.holdingPipeline);
            }
            glActiveShaderProgram(objects.holdingPipeline, program);
            host.programHeld = true;
        }
        glUseProgram(0);
    }
    // A bound pipeline takes effect once no program is in use, so unbinding the program alone
    // would not be enough.
    host.pipeline = 0;
    if (features.programPipelines) {
        glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &host.pipeline);
        if (host.pipeline != 0) {
            glBindProgramPipeline(0);
        }
    }
}

void RestoreProgram(const ContextObjects& objects, const HostRenderState& host) {
    if (host.pipeline != 0) {
        glBindProgramPipeline(static_cast<GLuint>(host.pipeline));
    }
    if (host.program == 0) {
        return;
    }
    // Unheld, a program flagged for deletion is gone now; asking first leaves no error.
    const GLuint program = static_cast<GLuint>(host.program);
    if (host.programHeld || glIsProgram(program)) {
        glUseProgram(program);
    }
    // Let go only after glUseProgram has made the program current again; in the other order the
    // flagged program would lose its last holder and be deleted.
    if (host.programHeld) {
        glActiveShaderProgram(objects.holdingPipeline, 0);
    }
}

// Filled polygons, one-pixel lines, every colour component written, alpha blending added to
// what is there; the clip origin at the bottom left; colours clamped as they are given.
void SetRasterising(const GlFeatures& features, HostRenderState& host) {
    glGetIntegerv(GL_POLYGON_MODE, host.polygonMode);
    if (host.polygonMode[0] != GL_FILL || host.polygonMode[1] != GL_FILL) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glGetFloatv(GL_LINE_WIDTH, &host.lineWidth);
    if (host.lineWidth != 1.0f) {
        glLineWidth(1.0f);
    }
    GLboolean mask[4];
    // Without an index the query answers for draw buffer 0, the one SetColorMask changes where
    // masks are kept per buffer.
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int i = 0; i < 4; ++i) {
        host.colorMask[i] = mask[i];
    }
    if (!AllTrue(host.colorMask)) {
        const GLboolean all[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        SetColorMask(features, all);
    }
    host.blending = glIsEnabled(GL_BLEND);
    if (!host.blending) {
        Switch(features, GL_BLEND, true);
    }
    glGetIntegerv(GL_BLEND_SRC_RGB, &host.blendFunction[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &host.blendFunction[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &host.blendFunction[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &host.blendFunction[3]);
    if (!SameBlendFunction(host.blendFunction)) {
        SetBlendFunction(features, kBlendFunction);
    }
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &host.blendEquation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &host.blendEquation[1]);
    if (host.blendEquation[0] != GL_FUNC_ADD || host.blendEquation[1] != GL_FUNC_ADD) {
        SetBlendEquation(features, GL_FUNC_ADD, GL_FUNC_ADD);
    }
    // The default equals what the pass wants, so without clip control the restore finds no
    // difference and never calls glClipControl.
    host.clipOrigin = GL_LOWER_LEFT;
    if (features.clipControl) {
        glGetIntegerv(GL_CLIP_ORIGIN, &host.clipOrigin);
        if (host.clipOrigin != GL_LOWER_LEFT) {
            // glClipControl sets origin and depth mode together, so the host's depth mode is read
            // and passed back unchanged. It is stored only when the origin differs, the one case
            // in which the restore uses it.
            glGetIntegerv(GL_CLIP_DEPTH_MODE, &host.clipDepthMode);
            glClipControl(GL_LOWER_LEFT, static_cast<GLenum>(host.clipDepthMode));
        }
    }
    host.vertexColorClamp = GL_TRUE;
    if (features.vertexColorClamp) {
        glGetIntegerv(GL_CLAMP_VERTEX_COLOR, &host.vertexColorClamp);
        if (host.vertexColorClamp != GL_TRUE) {
            glClampColor(GL_CLAMP_VERTEX_COLOR, GL_TRUE);
        }
    }
    glGetFloatv(GL_CURRENT_COLOR, host.color);
}

void RestoreRasterising(const GlFeatures& features, const HostRenderState& host) {
    // A draw from a colour array leaves the current colour undefined.
    glColor4fv(host.color);
    if (host.vertexColorClamp != GL_TRUE) {
        glClampColor(GL_CLAMP_VERTEX_COLOR, static_cast<GLenum>(host.vertexColorClamp));
    }
    if (host.clipOrigin != GL_LOWER_LEFT) {
        glClipControl(static_cast<GLenum>(host.clipOrigin),
                      static_cast<GLenum>(host.clipDepthMode));
    }
    if (host.blendEquation[0] != GL_FUNC_ADD || host.blendEquation[1] != GL_FUNC_ADD) {
        SetBlendEquation(features, static_cast<GLenum>(host.blendEquation[0]),
                         static_cast<GLenum>(host.blendEquation[1]));
    }
    if (!SameBlendFunction(host.blendFunction)) {
        SetBlendFunction(features, host.blendFunction);
    }
    if (!host.blending) {
        Switch(features, GL_BLEND, false);
    }
    if (!AllTrue(host.colorMask)) {
        const GLboolean mask[4] = {host.colorMask[0], host.colorMask[1], host.colorMask[2],
                                   host.colorMask[3]};
        SetColorMask(features, mask);
    }
    if (host.lineWidth != 1.0f) {
        glLineWidth(host.lineWidth);
    }
    if (host.polygonMode[0] != GL_FILL || host.polygonMode[1] != GL_FILL) {
        // The faces are set one by one, as the host may have had, say, filled fronts and outlined
        // backs.
        glPolygonMode(GL_FRONT, static_cast<GLenum>(host.polygonMode[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(host.polygonMode[1]));
    }
}

} // namespace

void BeginRenderState(ContextObjects& objects, int width, int height) {
    const GlFeatures& features = objects.features;
    HostRenderState& host = objects.host;
    // The record outlives the pass, and entries left from the previous one would be enabled again
    // at the end.
    host.switched.clear();
    // Before the matrices: GL_TEXTURE_MATRIX refers to the active unit, which this call makes unit
    // 0.
    SetTextureUnits(features, host);
    SetMatrices(width, height, host);
    for (unsigned int capability : features.offWhileDrawing) {
        SwitchOff(features, -1, capability, host);
    }
    GLint sampleBuffers = 0;
    // Nonzero only when the framebuffer being drawn to is multisampled; otherwise this second list
    // is neither queried nor changed.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) {
        for (unsigned int capability : features.offWhenMultisampled) {
            SwitchOff(features, -1, capability, host);
        }
    }
    SetNoProgram(objects, host);
    SetRasterising(features, host);
}

void EndRenderState(ContextObjects& objects) {
    const GlFeatures& features = objects.features;
    const HostRenderState& host = objects.host;
    RestoreRasterising(features, host);
    RestoreProgram(objects, host);
    for (const HostRenderState::Switched& switched : host.switched) {
        // Goes through Switch so that scissoring returns for viewport 0 alone where it is indexed,
        // just as it was switched off.
        if (switched.unit < 0) {
            Switch(features, switched.capability, true);
        }
    }
    // Must precede RestoreTextureUnits, which may activate another unit; the host's texture matrix
    // would then be loaded into the wrong one.
    RestoreMatrices(host);
    RestoreTextureUnits(host);
}
