#include "zrhudshader_batch_state.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

void BeginBatchDrawing(BatchStateBackup* backup) {
    GLint value = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    backup->texture = value;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    backup->textureEnvMode = value;
    backup->texturing = glIsEnabled(GL_TEXTURE_2D);
    value = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    backup->arrayBuffer = value;
    // The host's compatibility context has vertex array objects (GL 3.0 and later).
    value = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    backup->vertexArray = value;

    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // Our arrays live in client memory, in the context's own vertex array object; whatever
    // arrays the host left enabled there are switched off until End.
    if (backup->vertexArray != 0) {
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    glDisableClientState(GL_FOG_COORD_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_COORDS, &units);
    for (GLint unit = units - 1; unit >= 0; --unit) {
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint attribute = 0; attribute < attributes; ++attribute) {
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void EndBatchDrawing(const BatchStateBackup& backup) {
    glPopClientAttrib();
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(backup.arrayBuffer));
    if (backup.vertexArray != 0) {
        glBindVertexArray(static_cast<GLuint>(backup.vertexArray));
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, backup.textureEnvMode);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(backup.texture));
    if (!backup.texturing) {
        glDisable(GL_TEXTURE_2D);
    }
}
