#pragma once
// One text as a HUD font last laid it out: what was laid out, where and how, and the glyph
// quads FTGL's layout gave for it. Drawing the same text the same way again adds those quads
// to the list without laying the text out again, which is most of what a pass draws: labels,
// names and status words change seldom, values only when they do.

#include <string>
#include <vector>

#include <FTGL/ftgl.h>

#include "text/glyph_atlas.h"

class HudFont;

struct LaidOutText {
    struct GlyphQuad {
        float left, top;
        AtlasArea area;
    };

    // What the quads were laid out from, the text as it was given; a font of no glyphs
    // (generation 0) matches nothing, nor does an atlas that has started over since (epoch).
    const HudFont* font = nullptr;
    int generation = 0;
    int epoch = -1;
    std::string text;
    FTPoint position;
    FTPoint spacing;
    int viewportWidth = 0;
    int viewportHeight = 0;

    // The quads that lie in the viewport, in the order FTGL laid them out, and the pen after the
    // text.
    std::vector<GlyphQuad> quads;
    FTPoint end;
    // Room for the text mended into valid UTF-8 when it is laid out.
    std::string valid;
};
