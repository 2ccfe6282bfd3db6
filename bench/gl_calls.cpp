#include "gl_calls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

#include <GL/gl.h>
#include <GL/glext.h>

namespace gl_calls {
namespace {

// Shared by the definitions below and raised without a lock, so exact figures need GL calls to
// come from one thread at a time.
Counts gCounts;
// Turns on copying alone: the counts and gState are kept up whether it is set or not.
bool gCapturing = false;
Capture gCapture;

// What a capture needs to know of the state at a draw, followed as the calls set it.
struct ArrayPointer {
    // The defaults are GL's initial array settings. A null pointer also stands for an array that
    // has been switched off.
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const void* pointer = nullptr;
};
// Mirrors part of GL's state, starting from GL's own defaults. There is one mirror for the whole
// process, so it describes one context and not several used in turn.
struct Tracked {
    GLenum activeTexture = GL_TEXTURE0;
    GLenum clientActiveTexture = GL_TEXTURE0;
    // Name 0 is GL's default texture; HudFloor rejects a captured draw that has it.
    GLuint textureOfUnit0 = 0;
    GLuint arrayBuffer = 0;
    ArrayPointer vertex, texCoord, colour;
} gState;

void* Real(const char* name) {
    // RTLD_NEXT starts the search after this program, so it finds the library's function. A
    // default search would return the wrapper itself, and forwarding would recurse without end.
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        std::fprintf(stderr, "zrhud-bench: libGL has no %s\n", name);
        // Without this address a wrapper has nothing to forward to, so the process ends here
        // instead of calling null.
        std::abort();
    }
    return function;
}

// The n-th element of an array of float pairs or quadruples.
const float* Element(const ArrayPointer& array, int n) {
    // GL takes stride 0 as tightly packed: two floats then step 8 bytes, four step 16. Otherwise
    // the stride is the bytes from one element's start to the next, so element 3 at stride 32
    // begins 96 bytes in.
    const GLsizei stride = array.stride ? array.stride : array.size * sizeof(float);
    return reinterpret_cast<const float*>(static_cast<const char*>(array.pointer) + n * stride);
}

template <class Function> Function RealAs(const char* name) {
    return reinterpret_cast<Function>(Real(name));
}

// An array that lies in a buffer, as the GL holds it: its layout, and its offset in the buffer
// in place of a pointer. False for an array that is off.
bool ReadArray(GLenum array, GLenum size, GLenum type, GLenum stride, GLenum buffer, GLenum pointer,
               ArrayPointer* read, GLint* inBuffer) {
    static const auto isEnabled = RealAs<GLboolean (*)(GLenum)>("glIsEnabled");
    static const auto getIntegerv = RealAs<void (*)(GLenum, GLint*)>("glGetIntegerv");
    static const auto getPointerv = RealAs<void (*)(GLenum, void**)>("glGetPointerv");
    if (!isEnabled(array)) {
        return false;
    }
    GLint value = 0;
    getIntegerv(size, &read->size);
    getIntegerv(type, &value);
    read->type = static_cast<GLenum>(value);
    getIntegerv(stride, &value);
    read->stride = value;
    getIntegerv(buffer, inBuffer);
    void* offset = nullptr;
    getPointerv(pointer, &offset);
    read->pointer = offset;
    return true;
}

// A pass that keeps its arrays in one buffer (in a vertex array object of its own, which the
// calls do not follow) has them read from the GL at the draw: the buffer's bytes are copied
// into bytes and the arrays point into the copy.
bool ReadArraysInABuffer(Tracked* s, std::vector<unsigned char>* bytes) {
    static const auto getIntegerv = RealAs<void (*)(GLenum, GLint*)>("glGetIntegerv");
    static const auto bindBuffer = RealAs<void (*)(GLenum, GLuint)>("glBindBuffer");
    static const auto getBufferParameteriv =
        RealAs<void (*)(GLenum, GLenum, GLint*)>("glGetBufferParameteriv");
    static const auto getBufferSubData =
        RealAs<void (*)(GLenum, GLintptr, GLsizeiptr, void*)>("glGetBufferSubData");
    if (s->clientActiveTexture != GL_TEXTURE0) {
        return false;
    }
    GLint vertexBuffer = 0, texCoordBuffer = 0, colourBuffer = 0;
    const bool on =
        ReadArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE,
                  GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_POINTER,
                  &s->vertex, &vertexBuffer) &&
        ReadArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                  GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
                  GL_TEXTURE_COORD_ARRAY_POINTER, &s->texCoord, &texCoordBuffer) &&
        ReadArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
                  GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_POINTER, &s->colour, &colourBuffer);
    if (!on || vertexBuffer == 0 || texCoordBuffer != vertexBuffer ||
        colourBuffer != vertexBuffer) {
        return false;
    }
    GLint bound = 0, size = 0;
    getIntegerv(GL_COPY_READ_BUFFER_BINDING, &bound);
    bindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(vertexBuffer));
    getBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    bytes->assign(static_cast<std::size_t>(size), 0);
    getBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes->data());
    bindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(bound));
    for (ArrayPointer* array : {&s->vertex, &s->texCoord, &s->colour}) {
        array->pointer = bytes->data() + reinterpret_cast<std::uintptr_t>(array->pointer);
    }
    s->arrayBuffer = 0;
    return true;
}

bool Copyable(const Tracked& s) {
    return s.arrayBuffer == 0 && s.vertex.pointer && s.texCoord.pointer && s.colour.pointer &&
           s.vertex.size == 2 && s.texCoord.size == 2 && s.colour.size == 4 &&
           s.vertex.type == GL_FLOAT && s.texCoord.type == GL_FLOAT && s.colour.type == GL_FLOAT;
}

void Copy(GLenum mode, GLint first, GLsizei count) {
    static const auto getIntegerv = RealAs<void (*)(GLenum, GLint*)>("glGetIntegerv");
    GLint vertexArray = 0;
    getIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    Tracked s = gState;
    std::vector<unsigned char> bytes;
    const bool copyable =
        vertexArray == 0 ? Copyable(s) : ReadArraysInABuffer(&s, &bytes) && Copyable(s);
    if (!copyable) {
        ++gCapture.uncopied;
        return;
    }
    Draw draw;
    draw.texture = s.textureOfUnit0;
    draw.mode = mode;
    for (GLint n = first; n < first + count; ++n) {
        const float* position = Element(s.vertex, n);
        const float* coordinates = Element(s.texCoord, n);
        const float* colour = Element(s.colour, n);
        draw.vertices.push_back({position[0], position[1], coordinates[0], coordinates[1],
                                 colour[0], colour[1], colour[2], colour[3]});
    }
    gCapture.draws.push_back(std::move(draw));
}

// Finds the mirror of a client array by its capability. Null means the array is not followed, and
// the caller must check for it.
ArrayPointer* ArrayOf(GLenum capability) {
    switch (capability) {
    case GL_VERTEX_ARRAY:
        return &gState.vertex;
    case GL_TEXTURE_COORD_ARRAY:
        // GL keeps one texture coordinate array per client texture unit, and just unit 0's is
        // mirrored. The vertex and colour arrays do not depend on the unit, so their cases need no
        // such test.
        return gState.clientActiveTexture == GL_TEXTURE0 ? &gState.texCoord : nullptr;
    case GL_COLOR_ARRAY:
        return &gState.colour;
    }
    return nullptr;
}

} // namespace

// Returns a copy, so a cost is the difference of two readings: 150 calls after and 120 before make
// 30. This program's own calls to the wrapped functions count as well, so the readings belong
// close around the drawing.
Counts Now() {
    return gCounts;
}

void StartCapture() {
    // Drops whatever an earlier capture left, its uncopied count included. gState is kept, since
    // GL's settings carry over into the capture.
    gCapture = Capture();
    gCapturing = true;
}

Capture StopCapture() {
    gCapturing = false;
    // Moves the vertices out rather than copying them; StartCapture resets gCapture before it is
    // filled again.
    return std::move(gCapture);
}

} // namespace gl_calls

using gl_calls::gCounts;
using gl_calls::gState;

// The entry point's own address in libGL, looked up on its first call.
#define ZRHUD_REAL(name, parameters)                                                               \
    static const auto real = reinterpret_cast<void(*) parameters>(gl_calls::Real(#name))

extern "C" {

// The calls a capture follows or copies.
void glActiveTexture(GLenum texture) {
    ZRHUD_REAL(glActiveTexture, (GLenum));
    ++gCounts.calls;
    // Followed because glBindTexture acts on whichever unit is active.
    gState.activeTexture = texture;
    real(texture);
}
void glClientActiveTexture(GLenum texture) {
    ZRHUD_REAL(glClientActiveTexture, (GLenum));
    ++gCounts.calls;
    // A separate selector from glActiveTexture's: it picks the unit whose coordinate array
    // glTexCoordPointer and the client state calls change.
    gState.clientActiveTexture = texture;
    real(texture);
}
void glBindTexture(GLenum target, GLuint texture) {
    ZRHUD_REAL(glBindTexture, (GLenum, GLuint));
    ++gCounts.calls;
    // Binding texture 7 while unit 1 is active leaves unit 0's texture as it was, so the mirror
    // must not change either.
    if (target == GL_TEXTURE_2D && gState.activeTexture == GL_TEXTURE0) {
        gState.textureOfUnit0 = texture;
    }
    real(target, texture);
}
void glBindBuffer(GLenum target, GLuint buffer) {
    ZRHUD_REAL(glBindBuffer, (GLenum, GLuint));
    ++gCounts.calls;
    // Element buffers pass through unrecorded, as draws by index are not copied anyway.
    if (target == GL_ARRAY_BUFFER) {
        gState.arrayBuffer = buffer;
    }
    real(target, buffer);
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    ZRHUD_REAL(glVertexPointer, (GLint, GLenum, GLsizei, const GLvoid*));
    ++gCounts.calls;
    // Stored as given, with stride 0 left for Element to resolve. No vertex is read yet, because
    // GL reads client arrays at the draw.
    gState.vertex = {size, type, stride, pointer};
    real(size, type, stride, pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    ZRHUD_REAL(glTexCoordPointer, (GLint, GLenum, GLsizei, const GLvoid*));
    ++gCounts.calls;
    // Coordinates for another unit must not replace those that Copy pairs with unit 0's texture.
    if (gState.clientActiveTexture == GL_TEXTURE0) {
        gState.texCoord = {size, type, stride, pointer};
    }
    real(size, type, stride, pointer);
}
void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    ZRHUD_REAL(glColorPointer, (GLint, GLenum, GLsizei, const GLvoid*));
    ++gCounts.calls;
    // Kept even for a layout that cannot be copied, such as four unsigned bytes; the refusal is
    // left to Copy at the draw.
    gState.colour = {size, type, stride, pointer};
    real(size, type, stride, pointer);
}
void glEnableClientState(GLenum capability) {
    ZRHUD_REAL(glEnableClientState, (GLenum));
    ++gCounts.calls;
    // Switching on records nothing: an array counts as in use once its pointer is set. One
    // switched off and on again with no new pointer stays null here, so a captured draw then goes
    // to uncopied.
    real(capability);
}
void glDisableClientState(GLenum capability) {
    ZRHUD_REAL(glDisableClientState, (GLenum));
    ++gCounts.calls;
    // An array switched off is not drawn from.
    if (gl_calls::ArrayPointer* array = gl_calls::ArrayOf(capability)) {
        // Size, type and stride can stay, since the null pointer alone makes Copy refuse the draw.
        array->pointer = nullptr;
    }
    real(capability);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ZRHUD_REAL(glDrawArrays, (GLenum, GLint, GLsizei));
    ++gCounts.calls;
    ++gCounts.draws;
    if (gl_calls::gCapturing) {
        gl_calls::Copy(mode, first, count);
    }
    real(mode, first, count);
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
    ZRHUD_REAL(glDrawElements, (GLenum, GLsizei, GLenum, const GLvoid*));
    ++gCounts.calls;
    ++gCounts.draws;
    if (gl_calls::gCapturing) {
        // The indices are not followed, so the draw is marked as absent from the capture but still
        // reaches GL.
        ++gl_calls::gCapture.uncopied;
    }
    real(mode, count, type, indices);
}
void glBegin(GLenum mode) {
    ZRHUD_REAL(glBegin, (GLenum));
    ++gCounts.calls;
    // One glBegin stands for one draw; glEnd and the counted vertex calls add to calls alone.
    ++gCounts.draws;
    if (gl_calls::gCapturing) {
        ++gl_calls::gCapture.uncopied;
    }
    real(mode);
}

} // extern "C"

// The calls that are only counted: every other GL entry point the plug-in imports (nm -D
// --undefined-only libzrhudshader.so) or the peer's backend calls. One the plug-in comes to
// import that is missing here goes to libGL uncounted.
#define ZRHUD_COUNTED(result, name, parameters, arguments)                                         \
    extern "C" result name parameters {                                                            \
        static const auto real = reinterpret_cast<result(*) parameters>(gl_calls::Real(#name));    \
        ++gCounts.calls;                                                                           \
        return real arguments;                                                                     \
    }

// clang-format off
ZRHUD_COUNTED(void, glActiveShaderProgram, (GLuint pipeline, GLuint program), (pipeline, program))
ZRHUD_COUNTED(void, glBindProgramPipeline, (GLuint pipeline), (pipeline))
ZRHUD_COUNTED(void, glBindSampler, (GLuint unit, GLuint sampler), (unit, sampler))
ZRHUD_COUNTED(void, glBindVertexArray, (GLuint array), (array))
ZRHUD_COUNTED(void, glBlendEquation, (GLenum mode), (mode))
ZRHUD_COUNTED(void, glBlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))
ZRHUD_COUNTED(void, glBlendEquationSeparatei, (GLuint buf, GLenum modeRGB, GLenum modeAlpha), (buf, modeRGB, modeAlpha))
ZRHUD_COUNTED(void, glBlendEquationi, (GLuint buf, GLenum mode), (buf, mode))
ZRHUD_COUNTED(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
ZRHUD_COUNTED(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
ZRHUD_COUNTED(void, glBlendFuncSeparatei, (GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha), (buf, srcRGB, dstRGB, srcAlpha, dstAlpha))
ZRHUD_COUNTED(void, glClampColor, (GLenum target, GLenum clamp), (target, clamp))
ZRHUD_COUNTED(void, glClipControl, (GLenum origin, GLenum depth), (origin, depth))
ZRHUD_COUNTED(void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue))
ZRHUD_COUNTED(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
ZRHUD_COUNTED(void, glColor4fv, (const GLfloat *v), (v))
ZRHUD_COUNTED(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))
ZRHUD_COUNTED(void, glColorMaski, (GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a), (index, r, g, b, a))
ZRHUD_COUNTED(void, glDeleteProgramPipelines, (GLsizei n, const GLuint *pipelines), (n, pipelines))
ZRHUD_COUNTED(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures))
ZRHUD_COUNTED(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays), (n, arrays))
ZRHUD_COUNTED(void, glDisable, (GLenum cap), (cap))
ZRHUD_COUNTED(void, glDisableVertexAttribArray, (GLuint index), (index))
ZRHUD_COUNTED(void, glDisablei, (GLenum target, GLuint index), (target, index))
ZRHUD_COUNTED(void, glEnable, (GLenum cap), (cap))
ZRHUD_COUNTED(void, glEnableVertexAttribArray, (GLuint index), (index))
ZRHUD_COUNTED(void, glEnablei, (GLenum target, GLuint index), (target, index))
ZRHUD_COUNTED(void, glEnd, (void), ())
ZRHUD_COUNTED(void, glGenProgramPipelines, (GLsizei n, GLuint *pipelines), (n, pipelines))
ZRHUD_COUNTED(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures))
ZRHUD_COUNTED(void, glGenVertexArrays, (GLsizei n, GLuint *arrays), (n, arrays))
ZRHUD_COUNTED(void, glGetBooleanv, (GLenum pname, GLboolean *params), (pname, params))
ZRHUD_COUNTED(void, glGetFloatv, (GLenum pname, GLfloat *params), (pname, params))
ZRHUD_COUNTED(void, glGetIntegerv, (GLenum pname, GLint *params), (pname, params))
ZRHUD_COUNTED(void, glGetObjectLabel, (GLenum identifier, GLuint name, GLsizei bufSize, GLsizei *length, GLchar *label), (identifier, name, bufSize, length, label))
ZRHUD_COUNTED(void, glGetPointerv, (GLenum pname, GLvoid **params), (pname, params))
ZRHUD_COUNTED(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params))
ZRHUD_COUNTED(const GLubyte *, glGetString, (GLenum name), (name))
ZRHUD_COUNTED(const GLubyte *, glGetStringi, (GLenum name, GLuint index), (name, index))
ZRHUD_COUNTED(void, glGetTexEnviv, (GLenum target, GLenum pname, GLint *params), (target, pname, params))
ZRHUD_COUNTED(void, glGetVertexAttribiv, (GLuint index, GLenum pname, GLint *params), (index, pname, params))
ZRHUD_COUNTED(GLboolean, glIsEnabled, (GLenum cap), (cap))
ZRHUD_COUNTED(GLboolean, glIsProgram, (GLuint program), (program))
ZRHUD_COUNTED(GLboolean, glIsVertexArray, (GLuint array), (array))
ZRHUD_COUNTED(void, glLineWidth, (GLfloat width), (width))
ZRHUD_COUNTED(void, glLoadIdentity, (void), ())
ZRHUD_COUNTED(void, glLoadMatrixf, (const GLfloat *m), (m))
ZRHUD_COUNTED(void, glMatrixMode, (GLenum mode), (mode))
ZRHUD_COUNTED(void, glObjectLabel, (GLenum identifier, GLuint name, GLsizei length, const GLchar *label), (identifier, name, length, label))
ZRHUD_COUNTED(void, glOrtho, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val), (left, right, bottom, top, near_val, far_val))
ZRHUD_COUNTED(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
ZRHUD_COUNTED(void, glPixelTransferf, (GLenum pname, GLfloat param), (pname, param))
ZRHUD_COUNTED(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))
ZRHUD_COUNTED(void, glPopAttrib, (void), ())
ZRHUD_COUNTED(void, glPopMatrix, (void), ())
ZRHUD_COUNTED(void, glPushAttrib, (GLbitfield mask), (mask))
ZRHUD_COUNTED(void, glPushMatrix, (void), ())
ZRHUD_COUNTED(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
ZRHUD_COUNTED(void, glShadeModel, (GLenum mode), (mode))
ZRHUD_COUNTED(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
ZRHUD_COUNTED(void, glTexCoord4fv, (const GLfloat *v), (v))
ZRHUD_COUNTED(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZRHUD_COUNTED(void, glTexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalFormat, width, height, border, format, type, pixels))
ZRHUD_COUNTED(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZRHUD_COUNTED(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels))
ZRHUD_COUNTED(void, glUseProgram, (GLuint program), (program))
ZRHUD_COUNTED(void, glVertex2i, (GLint x, GLint y), (x, y))
ZRHUD_COUNTED(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
// clang-format on
