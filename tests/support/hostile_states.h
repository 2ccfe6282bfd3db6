#pragma once
// The GL states a host's viewer may leave for its shaders, one a row: what a less tidy viewer,
// a viewer with several texture units, samplers, programs of every kind, a multisampled or sRGB
// framebuffer, or stacks at their limit leaves behind. Each is made from the GL's own limits.

#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace testing_support {

// What the GL has, read from it.
struct GlLimits {
    GLint textureUnits = 0;    // fixed-function (GL_MAX_TEXTURE_UNITS)
    GLint coordinateUnits = 0; // with texture-coordinate arrays
    GLint imageUnits = 0;      // GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS
    GLint clipPlanes = 0;
    GLint attributeStack = 0;
    GLint clientStack = 0;
    GLint modelviewStack = 0;
    GLint projectionStack = 0;
    GLint textureStack = 0;
};

// GL objects of the host's own that hostile states leave bound.
struct HostObjects {
    GlLimits limits;
    GLuint program = 0;         // a GLSL program drawing everything magenta
    GLuint pipeline = 0;        // a program pipeline whose fragment stage draws magenta
    GLuint separable = 0;       // that stage's program
    GLuint vertexProgram = 0;   // an assembly vertex program putting every vertex off the view
    GLuint fragmentProgram = 0; // an assembly fragment program drawing magenta
    GLuint atiShader = 0;       // an ATI fragment shader drawing magenta
    GLuint sampler = 0;         // a sampler at its defaults: mipmapped minification
    GLuint red = 0;             // a red 2-D texture
    GLuint volume = 0;          // green 3-D, cube-map and rectangle textures
    GLuint cube = 0;
    GLuint rectangle = 0;
    GLuint unpackBuffer = 0; // full of noise
    GLuint arrayBuffer = 0;  // full of noise too
    GLuint vertexArray = 0;  // a vertex array object of the host's, arrays enabled in it
};

// Made in the current context, and deleted there.
HostObjects MakeHostObjects();
void DeleteHostObjects(const HostObjects& objects);

struct Hostile {
    const char* name;
    void (*apply)(const HostObjects& objects);
    // Fills a stack to its limit: applied after the other states of a combination, whose
    // making may use the stacks.
    bool fillsStacks;
};

const std::vector<Hostile>& HostileStates();

// Puts back what no attribute push holds (bindings of programs, pipelines, samplers, vertex
// arrays and buffers, pixel maps, clip control, the sample mask, rasterizer discard ...), once
// the stacks are unwound to where they were before the states were applied.
void ResetUnstackedState(const HostObjects& objects);

} // namespace testing_support
