#pragma once
// Every GL call the plug-in and the peer's backend make passes through this program on its
// way to the driver: the plug-in, loaded with dlopen, finds its GL entry points in the global
// scope, where the program's own definitions (exported by gl_calls.list) come before libGL's.
// Each definition counts the call and forwards it to libGL's. While a capture is on, the
// vertex arrays drawn with glDrawArrays are copied, with the texture bound for them: what the
// floor replays. Arrays in client memory are followed through the calls that set them; those
// of a bound vertex array object, all in one buffer, are read from the GL at the draw.

#include <vector>

namespace gl_calls {

struct Counts {
    long calls = 0; // every GL call
    long draws = 0; // glDrawArrays, glDrawElements and glBegin
};
// The counts since the process started.
Counts Now();

// One vertex as the HUD lays its arrays out: position, texture coordinates, colour.
struct Vertex {
    float x, y, s, t, r, g, b, a;
};
struct Draw {
    unsigned int texture = 0; // bound to unit 0's 2-D target
    unsigned int mode = 0;
    std::vector<Vertex> vertices;
};
struct Capture {
    std::vector<Draw> draws;
    // Draws that could not be copied: immediate mode, indices, arrays in a buffer of the
    // default vertex array object, in several buffers, or of another layout.
    int uncopied = 0;
};
void StartCapture();
Capture StopCapture();

} // namespace gl_calls
