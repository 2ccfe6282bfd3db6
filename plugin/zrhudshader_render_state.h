#pragma once
// The overlay pass's own GL state. The host's viewer may leave anything behind: a depth test
// against nearer geometry, wireframe, a bound program of any kind, another active texture unit
// and textures on others, a sampler, clip planes, coverage and sRGB states of a multisampled or
// sRGB framebuffer, stacks at their limit ... The pass reads what it would change, sets a
// complete state of its own for everything it draws, and puts back exactly what it changed, so
// that the HUD looks the same over any host state and leaves the host's state and depth buffer
// as they were. Nothing goes through the attribute or matrix stacks, which the host may have
// filled: what differs from the pass's state is read and set again by hand.

#include <vector>

struct ContextObjects;

// What a pass changed of the host's state, with the host's values.
struct HostRenderState {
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
};

// Reads the host's state and sets the pass's: a pixel frame (one unit a viewport pixel, origin
// bottom-left, y up) with the projection matrix current; texture unit 0 active, alone, with its
// 2-D texture modulated by the colour; alpha blending; no program; every test and stage that
// could hide, clip, tint or reshape a fragment off. With objects' context current; every change
// is put back by EndRenderState.
void BeginRenderState(ContextObjects& objects, int width, int height);
void EndRenderState(ContextObjects& objects);
