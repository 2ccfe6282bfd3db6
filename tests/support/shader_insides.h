#pragma once
// The shader's insides, for the few tests that have no way yet to see through the host what
// they check: the glyphs its fonts hold and the atlases they are drawn from. Every other test
// meets the shader as the host does, by its properties and pictures.

#include "zrhudshader_batched_font.h"
#include "zrhudshader_draw_batch.h"
#include "zrhudshader_shader.h"

struct ShaderInsides {
    static ZRHUDShader& Of(FBShader& shader) { return static_cast<ZRHUDShader&>(shader); }
    static BatchedFont*& ValueFont(FBShader& shader) { return Of(shader).mValueFont; }
    static BatchedFont*& LabelFont(FBShader& shader) { return Of(shader).mLabelFont; }
    static BatchedFont*& MessageFont(FBShader& shader) { return Of(shader).mMessageFont; }
    static DrawBatch* PassBatch(FBShader& shader) { return Of(shader).mPassBatch; }
    static DrawBatch* MessageBatch(FBShader& shader) { return Of(shader).mMessageBatch; }
    static unsigned char* ValueFontData(FBShader& shader) { return Of(shader).mValueFontData; }
    static unsigned char* ArialFontData(FBShader& shader) { return Of(shader).mArialFontData; }
    // The reticle image in the context the shader was made in.
    static unsigned int& ReticleTexture(FBShader& shader) { return Of(shader).mReticleTexture; }
};
