#pragma once
// The floor: what the HUD's own pass sends the driver, captured (gl_calls), then replayed
// from one array with one draw, one texture and only the state that draw needs. No HUD can
// draw its picture for less; the benchmark checks that the replay gives the HUD's pixels.

#include <string>
#include <vector>

#include "gl_calls.h"

class HudFloor {
public:
    // From a capture of one HUD pass in the current GL context, for a viewport of width x
    // height: the draws' vertices in their order, each draw's texture copied into one texture
    // with room round it, and the texture coordinates moved to match.
    HudFloor(const gl_calls::Capture& capture, int width, int height);
    ~HudFloor();
    HudFloor(const HudFloor&) = delete;
    HudFloor& operator=(const HudFloor&) = delete;

    // Empty when the floor can replay the capture; else why it cannot.
    const std::string& Problem() const { return mProblem; }
    // The replay: one draw over the viewport, the state it sets put back after.
    void Draw();

private:
    bool MergeTextures(const gl_calls::Capture& capture);

    std::vector<gl_calls::Vertex> mVertices;
    unsigned int mTexture = 0;
    int mWidth;
    int mHeight;
    std::string mProblem;
};
