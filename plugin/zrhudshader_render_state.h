#pragma once
// The overlay pass's own GL state. The host's viewer may leave anything behind (a depth test
// against nearer geometry, wireframe, a bound program, a scissor box, odd pixel unpacking ...);
// the pass backs up what it changes, sets a complete state of its own for everything it draws,
// and restores the host's exactly, so the HUD looks the same over any host state and leaves the
// host's state and depth buffer as they were.

// What the pass sets back by hand instead of through the attribute stacks.
struct HostRenderState {
    int matrixMode;
    int texture;     // the 2D texture binding
    int textureMode; // the texture environment mode
    int program;     // the bound GLSL program
};

HostRenderState BackupHostState();

// A pixel frame (one unit a viewport pixel, origin bottom-left, y up), the projection matrix
// current, alpha blending on; every push here is popped by RestoreHostState.
void SetupRenderState(int width, int height);

void RestoreHostState(const HostRenderState& host);

// Texel rows read from client memory as tightly packed as FTGL and Qt lay them out, whatever
// unpacking (or unpack buffer) the host left. The caller pushes and pops the client pixel store.
void SetUnpackDefaults();
