#pragma once
// Every GL call of a pass, in the shape of Dear ImGui's fixed-function backend: back up what
// the pass changes of the host's state, set up the pass's own, upload the atlas rows the
// context's texture lacks, draw each command of the draw list, restore in reverse order.
//
// The host's viewer may leave anything behind: a depth test against nearer geometry,
// wireframe, a bound program of any kind, another active texture unit and textures on others,
// a sampler, clip planes, coverage and sRGB states of a multisampled or sRGB framebuffer,
// pixel-transfer scales, arrays of its own, stacks at their limit ... The pass reads what it
// would change, sets a complete state of its own, and puts back exactly what it changed, so
// that the HUD looks the same over any host state and leaves the host's state and depth buffer
// as they were. Nothing goes through the attribute or matrix stacks, which the host may have
// filled: what differs from the pass's state is read and set again by hand.

#include <vector>

class DrawList;
struct ContextObjects;
struct GlFeatures;

// What a pass changed of the host's state, with the host's values.
struct GlBackup {
    // A capability the host had on and the pass switched off, on a texture unit or on none
    // (-1); blending and unit 0's 2-D texturing, which the pass switches on, are kept below.
    struct Switched {
        int unit;
        unsigned int capability;
    };
    std::vector<Switched> switched;
    int activeTexture = 0;
    int matrixMode = 0;
    float modelview[16];
    float projection[16];
    float textureMatrix[16];
    bool modelviewSet = false;
    bool textureMatrixSet = false;
    float color[4];
    float textureCoordinates[4];
    int program = 0;
    bool programHeld = false;
    int pipeline = 0;
    // Unit 0's sampler, 2-D texture, 2-D texturing and texture environment.
    int sampler = 0;
    int texture = 0;
    bool texturing = false;
    int textureEnvMode = 0;
    int polygonMode[2];
    float lineWidth = 1;
    unsigned char colorMask[4];
    bool blending = false;
    int blendFunction[4]; // source and destination RGB, source and destination alpha
    int blendEquation[2]; // RGB, alpha
    int clipOrigin = 0;
    int clipDepthMode = 0;
    int vertexColorClamp = 0;

    // The vertex arrays: the three the pass points at, as the host had them, and those it
    // switched off (a conventional one, a unit's texture coordinates or a generic attribute).
    struct Array {
        unsigned char enabled;
        int size, type, stride, buffer;
        void* pointer;
    };
    struct ArrayOff {
        unsigned int array; // GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY ..., or 0 for a generic one
        int index;          // the unit, or the generic attribute
    };
    int vertexArray = 0;
    int arrayBuffer = 0;
    int clientTexture = 0;
    Array positions, coordinates, colors;
    std::vector<ArrayOff> arraysOff;

    // Unpacking and pixel transfer, changed only while the atlas is uploaded: a setting with
    // the host's value.
    struct Setting {
        unsigned int name;
        double value;
    };
    Setting stores[8];     // glPixelStorei
    Setting transfers[27]; // glPixelTransferf, as many as the table of them
    unsigned int uploadStagesOff[8];
    int storeCount = 0;
    int transferCount = 0;
    int uploadStagesOffCount = 0;
    int unpackBuffer = 0;
    bool colorMatrixSet = false;
    float colorMatrix[16];
    int colorMatrixMode = 0;
};

// Draws list over a viewport of width x height pixels in the context of objects, which is
// current; the host's state is as it was afterwards.
void RenderDrawList(ContextObjects& objects, DrawList& list, int width, int height);
// Draws, with the pass's whole state, one quad that covers nothing, so that the driver makes
// ready what a pass needs now instead of in the middle of the first pass.
void WarmDriver(ContextObjects& objects, DrawList& list, int width, int height);

// The vertex arrays a pass draws from, set up and restored by RenderDrawList, here alone for
// the tests: positions, texture coordinates and colours, every other array off. Where the
// context has vertex array objects, the pass's own object, bound in place of the host's, draws
// from the pass's own buffer, and the host's arrays are not touched; elsewhere the context's
// arrays point into client memory, the host's saved and put back. The host's object that was
// bound is bound again.
void SetUpArrays(ContextObjects& objects);
void RestoreArrays(const ContextObjects& objects);
