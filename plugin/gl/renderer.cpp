#include "gl/renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>

#include "compose/draw_list.h"
#include "gl/context_objects.h"

namespace {

// =============================================================================================
// Render state: texture units, matrices, capabilities, program, rasterising

const GLint kBlendFunction[4] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA};

const GLenum kTextureGeneration[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                     GL_TEXTURE_GEN_Q};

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

void SwitchOff(const GlFeatures& features, int unit, GLenum capability, GlBackup& host) {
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
void SetTextureUnits(const GlFeatures& features, GlBackup& host) {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &host.activeTexture);
    for (int unit = features.textureUnits - 1; unit > 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        for (unsigned int target : features.textureTargets) {
            SwitchOff(features, unit, target, host);
        }
    }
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
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &host.texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &host.textureEnvMode);
    if (host.textureEnvMode != GL_MODULATE) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    host.sampler = 0;
    if (features.samplers) {
        glGetIntegerv(GL_SAMPLER_BINDING, &host.sampler);
        if (host.sampler != 0) {
            glBindSampler(0, 0);
        }
    }
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, host.textureCoordinates);
}

void RestoreTextureUnits(const GlBackup& host) {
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
    int active = 0;
    for (const GlBackup::Switched& switched : host.switched) {
        if (switched.unit < 0) {
            continue;
        }
        if (switched.unit != active) {
            active = switched.unit;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(active));
        }
        glEnable(switched.capability);
    }
    if (GL_TEXTURE0 + static_cast<GLenum>(active) != static_cast<GLenum>(host.activeTexture)) {
        glActiveTexture(static_cast<GLenum>(host.activeTexture));
    }
}

// The pixel frame, with unit 0's texture matrix (its active unit is 0 now).
void SetMatrices(int width, int height, GlBackup& host) {
    glGetIntegerv(GL_MATRIX_MODE, &host.matrixMode);
    glGetFloatv(GL_MODELVIEW_MATRIX, host.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, host.projection);
    glGetFloatv(GL_TEXTURE_MATRIX, host.textureMatrix);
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
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
}

// The projection is current, and unit 0 active.
void RestoreMatrices(const GlBackup& host) {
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
void SetNoProgram(ContextObjects& objects, GlBackup& host) {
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
        if (flagged && linked && features.programPipelines) {
            if (objects.holdingPipeline == 0) {
                glGenProgramPipelines(1, &objects.holdingPipeline);
            }
            glActiveShaderProgram(objects.holdingPipeline, program);
            host.programHeld = true;
        }
        glUseProgram(0);
    }
    host.pipeline = 0;
    if (features.programPipelines) {
        glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &host.pipeline);
        if (host.pipeline != 0) {
            glBindProgramPipeline(0);
        }
    }
}

void RestoreProgram(const ContextObjects& objects, const GlBackup& host) {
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
    if (host.programHeld) {
        glActiveShaderProgram(objects.holdingPipeline, 0);
    }
}

// Filled polygons, one-pixel lines, every colour component written, alpha blending added to
// what is there; the clip origin at the bottom left; colours clamped as they are given.
void SetRasterising(const GlFeatures& features, GlBackup& host) {
    glGetIntegerv(GL_POLYGON_MODE, host.polygonMode);
    if (host.polygonMode[0] != GL_FILL || host.polygonMode[1] != GL_FILL) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glGetFloatv(GL_LINE_WIDTH, &host.lineWidth);
    if (host.lineWidth != 1.0f) {
        glLineWidth(1.0f);
    }
    GLboolean mask[4];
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
    host.clipOrigin = GL_LOWER_LEFT;
    if (features.clipControl) {
        glGetIntegerv(GL_CLIP_ORIGIN, &host.clipOrigin);
        if (host.clipOrigin != GL_LOWER_LEFT) {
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

void RestoreRasterising(const GlFeatures& features, const GlBackup& host) {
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
        glPolygonMode(GL_FRONT, static_cast<GLenum>(host.polygonMode[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(host.polygonMode[1]));
    }
}

// Texture units, matrices, capabilities, program and rasterising, in that order.
void SetUpRenderState(ContextObjects& objects, int width, int height) {
    const GlFeatures& features = objects.features;
    GlBackup& host = objects.backup;
    host.switched.clear();
    SetTextureUnits(features, host);
    SetMatrices(width, height, host);
    for (unsigned int capability : features.offWhileDrawing) {
        SwitchOff(features, -1, capability, host);
    }
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) {
        for (unsigned int capability : features.offWhenMultisampled) {
            SwitchOff(features, -1, capability, host);
        }
    }
    SetNoProgram(objects, host);
    SetRasterising(features, host);
}

void RestoreRenderState(ContextObjects& objects) {
    const GlFeatures& features = objects.features;
    const GlBackup& host = objects.backup;
    RestoreRasterising(features, host);
    RestoreProgram(objects, host);
    for (const GlBackup::Switched& switched : host.switched) {
        if (switched.unit < 0) {
            Switch(features, switched.capability, true);
        }
    }
    RestoreMatrices(host);
    RestoreTextureUnits(host);
}

// =============================================================================================
// Vertex arrays

// The arrays without a unit or an index that a draw without a program would read besides ours.
const GLenum kOtherArrays[] = {GL_NORMAL_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY,
                               GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY};

struct ArrayQueries {
    GLenum array, size, type, stride, buffer, pointer;
};
const ArrayQueries kPositions = {
    GL_VERTEX_ARRAY,        GL_VERTEX_ARRAY_SIZE,           GL_VERTEX_ARRAY_TYPE,
    GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_POINTER};
const ArrayQueries kCoordinates = {GL_TEXTURE_COORD_ARRAY,
                                   GL_TEXTURE_COORD_ARRAY_SIZE,
                                   GL_TEXTURE_COORD_ARRAY_TYPE,
                                   GL_TEXTURE_COORD_ARRAY_STRIDE,
                                   GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
                                   GL_TEXTURE_COORD_ARRAY_POINTER};
const ArrayQueries kColors = {
    GL_COLOR_ARRAY,        GL_COLOR_ARRAY_SIZE,           GL_COLOR_ARRAY_TYPE,
    GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_POINTER};

GlBackup::Array SaveArray(const ArrayQueries& queries) {
    GlBackup::Array saved;
    saved.enabled = glIsEnabled(queries.array);
    glGetIntegerv(queries.size, &saved.size);
    glGetIntegerv(queries.type, &saved.type);
    glGetIntegerv(queries.stride, &saved.stride);
    glGetIntegerv(queries.buffer, &saved.buffer);
    glGetPointerv(queries.pointer, &saved.pointer);
    if (!saved.enabled) {
        glEnableClientState(queries.array);
    }
    return saved;
}

// A pointer is set with the buffer it points into bound.
void RestoreArray(const ArrayQueries& queries, const GlBackup::Array& saved, GLuint* bound) {
    if (static_cast<GLuint>(saved.buffer) != *bound) {
        *bound = static_cast<GLuint>(saved.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, *bound);
    }
    const GLenum type = static_cast<GLenum>(saved.type);
    if (queries.array == GL_VERTEX_ARRAY) {
        glVertexPointer(saved.size, type, saved.stride, saved.pointer);
    } else if (queries.array == GL_TEXTURE_COORD_ARRAY) {
        glTexCoordPointer(saved.size, type, saved.stride, saved.pointer);
    } else {
        glColorPointer(saved.size, type, saved.stride, saved.pointer);
    }
    if (!saved.enabled) {
        glDisableClientState(queries.array);
    }
}

// Without vertex array objects the pass's arrays are the context's own, in client memory: the
// host's are saved, every other array is switched off, and all is put back afterwards.
void SetUpClientArrays(const GlFeatures& features, GlBackup* backup) {
    backup->arraysOff.clear();
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &backup->arrayBuffer);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &backup->clientTexture);
    for (int unit = features.textureCoordinateUnits - 1; unit > 0; --unit) {
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (glIsEnabled(GL_TEXTURE_COORD_ARRAY)) {
            backup->arraysOff.push_back({GL_TEXTURE_COORD_ARRAY, unit});
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    if (features.textureCoordinateUnits > 1 || backup->clientTexture != GL_TEXTURE0) {
        glClientActiveTexture(GL_TEXTURE0);
    }
    for (GLenum array : kOtherArrays) {
        if (glIsEnabled(array)) {
            backup->arraysOff.push_back({array, 0});
            glDisableClientState(array);
        }
    }
    // Attribute 0 stands for the position wherever it is enabled, and a GL may let others
    // stand for the colour or coordinates.
    for (int attribute = 0; attribute < features.vertexAttributes; ++attribute) {
        GLint enabled = 0;
        glGetVertexAttribiv(static_cast<GLuint>(attribute), GL_VERTEX_ATTRIB_ARRAY_ENABLED,
                            &enabled);
        if (enabled) {
            backup->arraysOff.push_back({0, attribute});
            glDisableVertexAttribArray(static_cast<GLuint>(attribute));
        }
    }
    backup->positions = SaveArray(kPositions);
    backup->coordinates = SaveArray(kCoordinates);
    backup->colors = SaveArray(kColors);
    // Pointers into client memory are taken with no buffer bound.
    if (backup->arrayBuffer != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

void RestoreClientArrays(const GlBackup& backup) {
    GLuint bound = 0;
    RestoreArray(kColors, backup.colors, &bound);
    RestoreArray(kCoordinates, backup.coordinates, &bound);
    RestoreArray(kPositions, backup.positions, &bound);
    if (bound != static_cast<GLuint>(backup.arrayBuffer)) {
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(backup.arrayBuffer));
    }
    GLenum clientTexture = GL_TEXTURE0;
    for (const GlBackup::ArrayOff& off : backup.arraysOff) {
        if (off.array == 0) {
            glEnableVertexAttribArray(static_cast<GLuint>(off.index));
        } else if (off.array == GL_TEXTURE_COORD_ARRAY) {
            clientTexture = GL_TEXTURE0 + static_cast<GLenum>(off.index);
            glClientActiveTexture(clientTexture);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glEnableClientState(off.array);
        }
    }
    if (clientTexture != static_cast<GLenum>(backup.clientTexture)) {
        glClientActiveTexture(static_cast<GLenum>(backup.clientTexture));
    }
}

// The pass's own vertex array object: positions, unit 0's texture coordinates and colours from
// its own buffer, every other array off as in any new object. Only while it is made are the
// host's array buffer and client texture unit changed.
void MakeOwnArrays(ContextObjects& objects) {
    glGenVertexArrays(1, &objects.vertexArray);
    glGenBuffers(1, &objects.vertexBuffer);
    GLint arrayBuffer = 0, clientTexture = GL_TEXTURE0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientTexture);
    glBindVertexArray(objects.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vertexBuffer);
    if (clientTexture != GL_TEXTURE0) {
        glClientActiveTexture(GL_TEXTURE0);
    }
    const GLsizei stride = sizeof(DrawList::Vertex);
    glVertexPointer(2, GL_FLOAT, stride,
                    reinterpret_cast<const void*>(offsetof(DrawList::Vertex, x)));
    glTexCoordPointer(2, GL_FLOAT, stride,
                      reinterpret_cast<const void*>(offsetof(DrawList::Vertex, s)));
    glColorPointer(4, GL_FLOAT, stride,
                   reinterpret_cast<const void*>(offsetof(DrawList::Vertex, r)));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (clientTexture != GL_TEXTURE0) {
        glClientActiveTexture(static_cast<GLenum>(clientTexture));
    }
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
}

// The pass's buffer gets the vertices from..to of the count there are; all of them where it
// has too little room. The host's array buffer stays bound.
void FillVertexBuffer(ContextObjects& objects, const DrawList::Vertex* vertices, std::size_t count,
                      std::size_t from, std::size_t to) {
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vertexBuffer);
    const long size = static_cast<long>(count * sizeof(DrawList::Vertex));
    if (size > objects.bufferSize) {
        glBufferData(GL_ARRAY_BUFFER, size, vertices, GL_DYNAMIC_DRAW);
        objects.bufferSize = size;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<long>(from * sizeof(DrawList::Vertex)),
                        static_cast<long>((to - from) * sizeof(DrawList::Vertex)), vertices + from);
    }
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
}

// The arrays draw count vertices from first, which are the list revision's (0 for vertices of
// no list). In the pass's own buffer they are copied only when it holds another revision, and
// only those that changed when it holds the one the list was composed over.
void PointArraysAt(ContextObjects& objects, const DrawList::Vertex* first, std::size_t count,
                   long long revision, long long basedOn, std::size_t changedFrom,
                   std::size_t changedTo) {
    if (!objects.features.vertexArrayObjects) {
        glVertexPointer(2, GL_FLOAT, sizeof(DrawList::Vertex), &first->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(DrawList::Vertex), &first->s);
        glColorPointer(4, GL_FLOAT, sizeof(DrawList::Vertex), &first->r);
        return;
    }
    if (revision != 0 && revision == objects.bufferRevision) {
        return;
    }
    if (revision != 0 && basedOn != 0 && basedOn == objects.bufferRevision) {
        changedTo = std::min(changedTo, count);
        if (changedFrom < changedTo) {
            FillVertexBuffer(objects, first, count, changedFrom, changedTo);
        }
    } else {
        FillVertexBuffer(objects, first, count, 0, count);
    }
    objects.bufferRevision = revision;
}

} // namespace

void SetUpArrays(ContextObjects& objects) {
    if (!objects.features.vertexArrayObjects) {
        SetUpClientArrays(objects.features, &objects.backup);
        return;
    }
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &objects.backup.vertexArray);
    if (objects.vertexArray == 0) {
        MakeOwnArrays(objects);
    } else {
        glBindVertexArray(objects.vertexArray);
    }
}

void RestoreArrays(const ContextObjects& objects) {
    if (!objects.features.vertexArrayObjects) {
        RestoreClientArrays(objects.backup);
        return;
    }
    glBindVertexArray(static_cast<GLuint>(objects.backup.vertexArray));
}

namespace {

// =============================================================================================
// Unpacking, while the atlas is uploaded

// How texels are read from client memory, besides the alignment: all 0 (off) for rows as they
// lie.
const GLenum kUnpacking[] = {
    GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST,   GL_UNPACK_ROW_LENGTH,  GL_UNPACK_IMAGE_HEIGHT,
    GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_IMAGES,
};

// What pixel transfer does to every texel on its way into a texture; the imaging subset adds
// scales and biases after convolution and after the colour matrix.
struct Transfer {
    GLenum name;
    GLfloat plain;
    bool imaging;
};
const Transfer kTransfer[] = {
    {GL_MAP_COLOR, 0, false},
    {GL_RED_SCALE, 1, false},
    {GL_GREEN_SCALE, 1, false},
    {GL_BLUE_SCALE, 1, false},
    {GL_ALPHA_SCALE, 1, false},
    {GL_RED_BIAS, 0, false},
    {GL_GREEN_BIAS, 0, false},
    {GL_BLUE_BIAS, 0, false},
    {GL_ALPHA_BIAS, 0, false},
    {GL_INDEX_SHIFT, 0, false},
    {GL_INDEX_OFFSET, 0, false},
    {GL_POST_CONVOLUTION_RED_SCALE, 1, true},
    {GL_POST_CONVOLUTION_GREEN_SCALE, 1, true},
    {GL_POST_CONVOLUTION_BLUE_SCALE, 1, true},
    {GL_POST_CONVOLUTION_ALPHA_SCALE, 1, true},
    {GL_POST_CONVOLUTION_RED_BIAS, 0, true},
    {GL_POST_CONVOLUTION_GREEN_BIAS, 0, true},
    {GL_POST_CONVOLUTION_BLUE_BIAS, 0, true},
    {GL_POST_CONVOLUTION_ALPHA_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_RED_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_GREEN_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_BLUE_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_ALPHA_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_RED_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_GREEN_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_BLUE_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_ALPHA_BIAS, 0, true},
};

// Texels read from client memory exactly as laid out there, rows alignment bytes apart,
// whatever the host has left for its own uploads: unpacking (alignment, row length, skips,
// swapped bytes, an unpack buffer) and pixel transfer (scales, biases, colour maps, index
// shifts, and the imaging subset's colour matrix, tables, convolution and histogram where the GL
// has them). Only what differs is touched.
void SetUpUnpacking(const GlFeatures& features, int alignment, GlBackup& backup) {
    backup.storeCount = backup.transferCount = backup.uploadStagesOffCount = 0;
    backup.unpackBuffer = 0;
    backup.colorMatrixSet = false;
    if (features.unpackBuffers) {
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &backup.unpackBuffer);
        if (backup.unpackBuffer != 0) {
            glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        }
    }
    GLint value = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    if (value != alignment) {
        backup.stores[backup.storeCount++] = {GL_UNPACK_ALIGNMENT, static_cast<double>(value)};
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    for (GLenum store : kUnpacking) {
        glGetIntegerv(store, &value);
        if (value != 0) {
            backup.stores[backup.storeCount++] = {store, static_cast<double>(value)};
            glPixelStorei(store, 0);
        }
    }
    GLfloat transfer = 0;
    for (const Transfer& setting : kTransfer) {
        if (setting.imaging && !features.imaging) {
            continue;
        }
        glGetFloatv(setting.name, &transfer);
        if (transfer != setting.plain) {
            backup.transfers[backup.transferCount++] = {setting.name, transfer};
            glPixelTransferf(setting.name, setting.plain);
        }
    }
    if (!features.imaging) {
        return;
    }
    for (unsigned int stage : features.offWhileUploading) {
        if (glIsEnabled(stage) && backup.uploadStagesOffCount < 8) {
            backup.uploadStagesOff[backup.uploadStagesOffCount++] = stage;
            glDisable(stage);
        }
    }
    glGetFloatv(GL_COLOR_MATRIX, backup.colorMatrix);
    if (!IsIdentity(backup.colorMatrix)) {
        backup.colorMatrixSet = true;
        glGetIntegerv(GL_MATRIX_MODE, &backup.colorMatrixMode);
        glMatrixMode(GL_COLOR);
        glLoadIdentity();
        glMatrixMode(static_cast<GLenum>(backup.colorMatrixMode));
    }
}

void RestoreUnpacking(const GlBackup& backup) {
    if (backup.colorMatrixSet) {
        glMatrixMode(GL_COLOR);
        glLoadMatrixf(backup.colorMatrix);
        glMatrixMode(static_cast<GLenum>(backup.colorMatrixMode));
    }
    for (int i = 0; i < backup.uploadStagesOffCount; ++i) {
        glEnable(backup.uploadStagesOff[i]);
    }
    for (int i = 0; i < backup.transferCount; ++i) {
        glPixelTransferf(backup.transfers[i].name, static_cast<GLfloat>(backup.transfers[i].value));
    }
    for (int i = 0; i < backup.storeCount; ++i) {
        glPixelStorei(backup.stores[i].name, static_cast<GLint>(backup.stores[i].value));
    }
    if (backup.unpackBuffer != 0) {
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(backup.unpackBuffer));
    }
}

// =============================================================================================
// The atlas and the commands

// The atlas rows from top to bottom as the GL gets them: white, with the atlas's coverage as
// alpha. Modulated by a colour that is the colour exactly, as an alpha texture's would be, and
// llvmpipe samples RGBA on a fast path and alpha textures on a slow one (35 us of a 640 x 360
// pass, 90 us with every item shown), for four times the texture's memory.
std::vector<unsigned char> WhiteWithCoverage(const GlyphAtlas& atlas, int top, int bottom) {
    const std::size_t count = static_cast<std::size_t>(atlas.Width()) * (bottom - top);
    const unsigned char* coverage = atlas.Texels() + static_cast<std::size_t>(top) * atlas.Width();
    std::vector<unsigned char> texels(4 * count, 255);
    for (std::size_t i = 0; i < count; ++i) {
        texels[4 * i + 3] = coverage[i];
    }
    return texels;
}

// Binds the context's copy of the atlas to unit 0's 2-D target, made or brought up to date
// first: the whole atlas when it was made or resized since, else the rows placed since.
void UploadAtlas(ContextObjects& objects, GlyphAtlas& atlas) {
    if (objects.atlasTexture == 0) {
        glGenTextures(1, &objects.atlasTexture);
    }
    glBindTexture(GL_TEXTURE_2D, objects.atlasTexture);
    if (atlas.Width() == 0) {
        return;
    }
    GlyphAtlas::Copy& copy = atlas.CopyFor(objects.features.context);
    const bool whole = copy.width != atlas.Width() || copy.height != atlas.Height();
    if (!whole && copy.dirtyTop == copy.dirtyBottom) {
        return;
    }
    const int top = whole ? 0 : copy.dirtyTop;
    const int bottom = whole ? atlas.Height() : copy.dirtyBottom;
    const std::vector<unsigned char> texels = WhiteWithCoverage(atlas, top, bottom);
    SetUpUnpacking(objects.features, 1, objects.backup);
    if (whole) {
        // Filtering and clamping as FTGL's texture font sets them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.Width(), atlas.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas.Width(), bottom - top, GL_RGBA,
                        GL_UNSIGNED_BYTE, texels.data());
    }
    RestoreUnpacking(objects.backup);
    atlas.Seen(copy);
}

GLenum PrimitiveOf(DrawList::Primitive primitive) {
    return primitive == DrawList::kLineLoop ? GL_LINE_LOOP : GL_QUADS;
}

// Every command samples the atlas, bound by UploadAtlas.
void DrawCommands(ContextObjects& objects, const DrawList& list) {
    const std::vector<DrawList::Vertex>& vertices = list.Vertices();
    if (vertices.empty()) {
        return;
    }
    PointArraysAt(objects, vertices.data(), vertices.size(), list.Revision(), list.BasedOn(),
                  list.ChangedFrom(), list.ChangedTo());
    for (const DrawList::Command& command : list.Commands()) {
        glDrawArrays(PrimitiveOf(command.primitive), command.first, command.count);
    }
}

void SetUp(ContextObjects& objects, int width, int height) {
    SetUpRenderState(objects, width, height);
    SetUpArrays(objects);
}

void Restore(ContextObjects& objects) {
    RestoreArrays(objects);
    RestoreRenderState(objects);
}

} // namespace

void RenderDrawList(ContextObjects& objects, DrawList& list, int width, int height) {
    if (list.Commands().empty()) {
        return;
    }
    SetUp(objects, width, height);
    UploadAtlas(objects, list.Atlas());
    DrawCommands(objects, list);
    Restore(objects);
}

void WarmDriver(ContextObjects& objects, DrawList& list, int width, int height) {
    SetUp(objects, width, height);
    UploadAtlas(objects, list.Atlas());
    const DrawList::Vertex nothing[4] = {};
    PointArraysAt(objects, nothing, 4, 0, 0, 0, 0);
    glDrawArrays(GL_QUADS, 0, 4);
    Restore(objects);
}
