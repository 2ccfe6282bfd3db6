#include "zrhudshader_batch_state.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "zrhudshader_gl_features.h"

namespace {

// The arrays without a unit or an index that a draw without a program would read besides ours.
const GLenum kOtherArrays[] = {GL_NORMAL_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY,
                               GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY};

// The names by which GL reports one array, so that Save serves all three. The first is also what
// is enabled or disabled, and tells Restore which pointer call to make.
struct ArrayQueries {
    GLenum array, size, type, stride, buffer, pointer;
};
const ArrayQueries kPositions = {
    GL_VERTEX_ARRAY,        GL_VERTEX_ARRAY_SIZE,           GL_VERTEX_ARRAY_TYPE,
    GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_POINTER};
// GL answers these for the client active texture unit, so they are read and restored with unit 0
// selected.
const ArrayQueries kCoordinates = {GL_TEXTURE_COORD_ARRAY,
                                   GL_TEXTURE_COORD_ARRAY_SIZE,
                                   GL_TEXTURE_COORD_ARRAY_TYPE,
                                   GL_TEXTURE_COORD_ARRAY_STRIDE,
                                   GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
                                   GL_TEXTURE_COORD_ARRAY_POINTER};
const ArrayQueries kColors = {
    GL_COLOR_ARRAY,        GL_COLOR_ARRAY_SIZE,           GL_COLOR_ARRAY_TYPE,
    GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_POINTER};

BatchStateBackup::Array Save(const ArrayQueries& queries) {
    BatchStateBackup::Array saved;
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
void Restore(const ArrayQueries& queries, const BatchStateBackup::Array& saved, GLuint* bound) {
    // The pointer calls below capture whatever buffer is bound now. The binding is carried from
    // one call to the next, so arrays that share a buffer cost one bind: buffers 5, 5 and 0 take
    // two.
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

} // namespace

void BeginBatchDrawing(const GlFeatures& features, BatchStateBackup* backup) {
    backup->switchedOff.clear();
    backup->vertexArray = 0;
    if (features.vertexArrayObjects) {
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &backup->vertexArray);
        if (backup->vertexArray != 0) {
            glBindVertexArray(0);
        }
    }
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &backup->arrayBuffer);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &backup->clientTexture);
    for (int unit = features.textureCoordinateUnits - 1; unit > 0; --unit) {
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (glIsEnabled(GL_TEXTURE_COORD_ARRAY)) {
            backup->switchedOff.push_back({GL_TEXTURE_COORD_ARRAY, unit});
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    if (features.textureCoordinateUnits > 1 || backup->clientTexture != GL_TEXTURE0) {
        glClientActiveTexture(GL_TEXTURE0);
    }
    for (GLenum array : kOtherArrays) {
        if (glIsEnabled(array)) {
            backup->switchedOff.push_back({array, 0});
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
            backup->switchedOff.push_back({0, attribute});
            glDisableVertexAttribArray(static_cast<GLuint>(attribute));
        }
    }
    backup->positions = Save(kPositions);
    backup->coordinates = Save(kCoordinates);
    backup->colors = Save(kColors);
    // Pointers into client memory are taken with no buffer bound.
    if (backup->arrayBuffer != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

void EndBatchDrawing(const BatchStateBackup& backup) {
    // Begin left no buffer bound, and the drawing in between must leave it so, or the first
    // comparison in Restore goes wrong.
    GLuint bound = 0;
    Restore(kColors, backup.colors, &bound);
    Restore(kCoordinates, backup.coordinates, &bound);
    Restore(kPositions, backup.positions, &bound);
    if (bound != static_cast<GLuint>(backup.arrayBuffer)) {
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(backup.arrayBuffer));
    }
    // Follows the selected unit: after entries for units 3 and 1 it is unit 1, and the host's is
    // selected again only if it differs.
    GLenum clientTexture = GL_TEXTURE0;
    for (const BatchStateBackup::Off& off : backup.switchedOff) {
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
    // Last, since the enables and pointers restored above belong to the default object; with the
    // host's bound sooner they would land in that one.
    if (backup.vertexArray != 0) {
        glBindVertexArray(static_cast<GLuint>(backup.vertexArray));
    }
}
