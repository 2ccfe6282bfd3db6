#pragma once
// What one GL context has: its version, its limits and the optional parts of the fixed-function
// pipeline that could shape a fragment of the HUD or spoil an upload. Read once for each
// context the HUD meets, so that the pass owns every such state the context has, from the GL's
// own limits, and asks nothing of a part the context lacks (which would raise an error).

#include <vector>

struct GlFeatures {
    // The context these were read in: a number no other context of the process gets, a context
    // made at the address of one that has ended included.
    int context = 0;
    // major * 10 + minor: 45 for a 4.5 context.
    int version = 0;
    // The units a draw without a program takes textures from (GL_MAX_TEXTURE_UNITS), and
    // those with texture-coordinate arrays (GL_MAX_TEXTURE_COORDS).
    int textureUnits = 1;
    int textureCoordinateUnits = 1;
    // Generic vertex attributes (GL_MAX_VERTEX_ATTRIBS).
    int vertexAttributes = 0;
    // The largest side of a texture (GL_MAX_TEXTURE_SIZE).
    int maxTextureSize = 0;
    // What glEnable switches on a texture unit: 1D and 2D, and 3D, cube maps and rectangles
    // where the GL has them.
    std::vector<unsigned int> textureTargets;
    // Capabilities that would hide, clip, tint or reshape what the pass draws, each one the
    // context has, its clip planes among them: all off while the pass draws.
    std::vector<unsigned int> offWhileDrawing;
    // Those that only change the picture of a multisampled framebuffer.
    std::vector<unsigned int> offWhenMultisampled;
    // The imaging subset's pixel-transfer stages (colour tables, convolution, histogram), which
    // would change or swallow the texels of an upload.
    std::vector<unsigned int> offWhileUploading;
    // The occlusion query targets, which share one slot: a query can be begun on the first only
    // while none of them runs.
    std::vector<unsigned int> occlusionQueries;

    bool programs = false;         // GLSL (glUseProgram)
    bool programPipelines = false; // separate shader objects (glBindProgramPipeline)
    bool samplers = false;         // sampler objects, which override a texture's filtering
    bool vertexArrayObjects = false;
    bool timerQueries = false;       // GL_TIME_ELAPSED
    bool unpackBuffers = false;      // pixel unpack buffers
    bool clipControl = false;        // glClipControl, which can turn the picture upside down
    bool vertexColorClamp = false;   // glClampColor(GL_CLAMP_VERTEX_COLOR)
    bool indexedBlendEnable = false; // blending and colour masks of each draw buffer
    bool indexedBlendFunctions = false;
    bool indexedScissor = false; // a scissor test of each viewport
    bool imaging = false;        // the imaging subset: colour matrix, tables, convolution
};

// The current context's, numbered anew; with a context current.
GlFeatures ReadGlFeatures();
