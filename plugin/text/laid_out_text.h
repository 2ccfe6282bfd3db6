#pragma once
// One text as a HUD font last laid it out: what was laid out, where and how, and the finished
// vertices of the glyph quads FTGL's layout gave for it. Drawing the same text the same way
// again copies those vertices into the list without laying the text out again, which is most
// of what a pass draws: labels, names and status words change seldom, values only when they do.
// A text that changed only towards its end (a frame number, a timecode) keeps the quads of the
// start it shares and is laid out from there on.

#include <cstddef>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>

#include "compose/draw_list.h"

class HudFont;

struct LaidOutText {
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

    // The vertices of the quads that lie in the viewport, in the order FTGL laid them out, cut
    // at its edges, their texture coordinates those of an atlas of atlasWidth x atlasHeight;
    // and the pen after the text.
    std::vector<DrawList::Vertex> vertices;
    int atlasWidth = 0;
    int atlasHeight = 0;
    FTPoint end;
    // Where in which composition of the list the vertices were last added.
    long long listedIn = -1;
    std::size_t listedAt = 0;
    // The text as FTGL was given it, valid UTF-8, and where each of its characters was laid
    // out: its first byte, the pen FTGL gave its glyph and how many of the vertices came before
    // it. Empty when a character had no glyph to give its pen.
    struct Character {
        std::size_t offset;
        FTPoint pen;
        std::size_t verticesBefore;
    };
    std::string utf8;
    std::vector<Character> characters;
    // Room for the text mended into valid UTF-8 when it is laid out.
    std::string valid;
};
