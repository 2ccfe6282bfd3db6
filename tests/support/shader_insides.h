#pragma once
// The shader's insides, for the few tests that have no way yet to see through the host what
// they check: the glyphs its fonts hold, the atlas they are drawn from and the list a pass
// composes. Every other test meets the shader as the host does, by its properties and pictures.

#include "compose/compose_hud.h"
#include "compose/draw_list.h"
#include "gl/context_objects.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"
#include "zrhudshader_shader.h"

struct ShaderInsides {
    static ZRHUDShader& Of(FBShader& shader) { return static_cast<ZRHUDShader&>(shader); }
    static HudFont*& ValueFont(FBShader& shader) { return Of(shader).mValueFont; }
    static HudFont*& LabelFont(FBShader& shader) { return Of(shader).mLabelFont; }
    static HudFont*& MessageFont(FBShader& shader) { return Of(shader).mMessageFont; }
    static GlyphAtlas& Atlas(FBShader& shader) { return *Of(shader).mAtlas; }
    static DrawList& List(FBShader& shader) { return *Of(shader).mDrawList; }
    // The fonts the passes compose with, and whether the list holds a composed pass.
    static HudText& Text(FBShader& shader) { return *Of(shader).mText; }
    static bool& Composed(FBShader& shader) { return Of(shader).mComposed; }
    static unsigned char* ValueFontData(FBShader& shader) { return Of(shader).mValueFontData; }
    static unsigned char* ArialFontData(FBShader& shader) { return Of(shader).mArialFontData; }
    // The reticle image's alpha, which the atlas holds at its corner, and its side.
    static unsigned char* ReticleAlpha(FBShader& shader) { return Of(shader).mReticleAlpha; }
    static int ReticleSide(FBShader& shader) { return Of(shader).mReticleSide; }
    // The atlas's texture in the current context; 0 where the shader has made none there.
    static unsigned int AtlasTexture(FBShader& shader) {
        ContextObjectsList* contexts = Of(shader).mContextObjects;
        const ContextObjects* objects = contexts ? contexts->Existing() : nullptr;
        return objects ? objects->atlasTexture : 0;
    }
};
