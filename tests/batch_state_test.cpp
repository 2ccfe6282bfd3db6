// The HUD is drawn from vertex arrays of its own: whatever arrays, buffers and vertex array
// object the host leaves bound for its own drawing neither change the HUD's picture nor stay
// changed after the pass; a context without vertex array objects is asked nothing of them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "hud_scene.h"
#include "gl/context_objects.h"
#include "gl/features.h"
#include "gl/renderer.h"

using namespace testing_support;

namespace {

// The vertex-array state a host may leave: what is enabled, bound and pointed at.
struct ArrayState {
    GLint arrayBuffer = 0, vertexArray = 0, clientTexture = 0;
    std::vector<GLboolean> enabled;
    std::vector<void*> pointers;
    std::vector<GLint> attributes;

    bool operator==(const ArrayState& o) const {
        return arrayBuffer == o.arrayBuffer && vertexArray == o.vertexArray &&
               clientTexture == o.clientTexture && enabled == o.enabled && pointers == o.pointers &&
               attributes == o.attributes;
    }
};

ArrayState CaptureArrays() {
    ArrayState state;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &state.arrayBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &state.vertexArray);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &state.clientTexture);
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY,
                         GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY}) {
        state.enabled.push_back(glIsEnabled(array));
    }
    for (GLenum pointer : {GL_VERTEX_ARRAY_POINTER, GL_NORMAL_ARRAY_POINTER, GL_COLOR_ARRAY_POINTER,
                           GL_TEXTURE_COORD_ARRAY_POINTER}) {
        void* value = nullptr;
        glGetPointerv(pointer, &value);
        state.pointers.push_back(value);
    }
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        GLint on = 0;
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        state.attributes.push_back(on);
    }
    return state;
}

class BatchState : public HudScene {
public:
    // One pass with the host's arrays set up by hostArrays before the HUD draws.
    Framebuffer DrawOver(void (BatchState::*hostArrays)(), ArrayState* before, ArrayState* after) {
        host->BeginFrame();
        (this->*hostArrays)();
        *before = CaptureArrays();
        host->DrawShaders();
        *after = CaptureArrays();
        host->EndFrame();
        glFinish();
        const Framebuffer pixels = host->Context().ReadPixels();
        Unbind();
        return pixels;
    }

    void NoArrays() {}

    // Arrays a host's own drawing leaves behind, in the context's default vertex array object
    // or in one of its own: a bound buffer, normal, colour and second-unit texture-coordinate
    // arrays, generic attributes, and pointers of its own.
    void HostArrays() {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(junk), junk, GL_STATIC_DRAW);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glEnableClientState(GL_NORMAL_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, reinterpret_cast<void*>(16));
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(3);
        glClientActiveTexture(GL_TEXTURE1);
        glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<void*>(32));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    void HostVertexArrayObject() {
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        HostArrays();
    }
    void Unbind() {
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(3);
        glClientActiveTexture(GL_TEXTURE1);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        if (vertexArray != 0) {
            glDeleteVertexArrays(1, &vertexArray);
            vertexArray = 0;
        }
        if (buffer != 0) {
            glDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }

    GLuint buffer = 0, vertexArray = 0;
    float junk[64] = {};
};

TEST_F(BatchState, TheHostsArraysNeitherChangeTheHudNorStayChanged) {
    Start(640, 200);
    for (const char* item : {"Show Scene Frame", "Show FQN", "Show Labels", "Show Timeline",
                             "Show Marker 1", "Saving"}) {
        Set(*hud, item, "true");
    }
    Set(*hud, "Marker 1 Name", "ACTION");
    Set(*hud, "Marker 1 Frame", "40");
    Set(*hud, "Save Message", "Wait");
    ArrayState before, after;
    const Framebuffer clean = DrawOver(&BatchState::NoArrays, &before, &after);
    EXPECT_TRUE(before == after);
    ASSERT_GT(CountDrawn(clean), 0);
    const struct {
        const char* name;
        void (BatchState::*arrays)();
    } cases[] = {{"the default vertex array object", &BatchState::HostArrays},
                 {"the host's vertex array object", &BatchState::HostVertexArrayObject}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Framebuffer pixels = DrawOver(c.arrays, &before, &after);
        EXPECT_TRUE(SamePicture(pixels, clean));
        EXPECT_TRUE(before == after) << "the host's arrays changed";
        EXPECT_NE(before.arrayBuffer, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Where the context has vertex array objects the pass draws in one of its own, from its own
// buffer, and leaves the host's object as it was; a context without them is asked nothing of
// them: Mesa still serves the calls, so the binding shows whether the pass made any.
TEST_F(BatchState, OnlyAContextWithVertexArrayObjectsHasItsBindingChanged) {
    Start(64, 64);
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // Arrays that a vertex array object of the host's may hold: in a buffer, never in client
    // memory.
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(junk), junk, GL_STATIC_DRAW);
    glVertexPointer(2, GL_FLOAT, 0, nullptr);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    glColorPointer(4, GL_FLOAT, 0, nullptr);
    const ArrayState before = CaptureArrays();
    for (bool vertexArrayObjects : {false, true}) {
        SCOPED_TRACE(vertexArrayObjects ? "with vertex array objects" : "without");
        ContextObjects objects;
        objects.features = ReadGlFeatures();
        objects.features.vertexArrayObjects = vertexArrayObjects;
        SetUpArrays(objects);
        GLint drawingIn = -1, positionsIn = -1;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &drawingIn);
        glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &positionsIn);
        if (vertexArrayObjects) {
            EXPECT_NE(drawingIn, 0);
            EXPECT_NE(drawingIn, static_cast<GLint>(vertexArray));
            EXPECT_EQ(positionsIn, static_cast<GLint>(objects.vertexBuffer));
        } else {
            EXPECT_EQ(drawingIn, static_cast<GLint>(vertexArray));
        }
        RestoreArrays(objects);
        EXPECT_TRUE(CaptureArrays() == before);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (objects.vertexArray != 0) {
            glDeleteVertexArrays(1, &objects.vertexArray);
            glDeleteBuffers(1, &objects.vertexBuffer);
        }
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}

} // namespace
