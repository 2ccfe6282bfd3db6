#pragma once
// Composes the HUD of one pass into a draw list, on the CPU: the bloop light, the frame mask,
// the timeline, the reticle, the text items and the status word, and over all of them, while
// saving, the veil and its message, in that order, back to front.

#include <string>

#include <FTGL/ftgl.h>

#include "compose/draw_list.h"
#include "compose/frame_snapshot.h"
#include "text/hud_font.h"
#include "text/laid_out_text.h"
#include "text/scaled_fonts.h"

// The fonts a pass draws with, and what it keeps of its texts between passes.
struct HudText {
    HudFont* value = nullptr;   // the items' values and the status word
    HudFont* label = nullptr;   // the items' labels and the marker names
    HudFont* message = nullptr; // the save message
    // The same faces at the other sizes a scale or a shrunk save message asks for; without
    // them every pass is drawn at the fonts' own sizes.
    ScaledFonts* sizes = nullptr;

    // The pass's texts as they were last laid out, the n-th text of the pass in the n-th: a
    // pass that draws what the one before drew lays nothing out again.
    static const int kLaidOutTexts = 32;
    LaidOutText laidOut[kLaidOutTexts];

    // A text's box as last measured, drawn from the origin with the spacing.
    struct Measured {
        const HudFont* font = nullptr;
        int generation = 0;
        std::string text;
        FTPoint spacing;
        FTBBox box;
        std::string valid;
    };
    // The marker names' and the save message's, which centre them.
    static const int kMeasuredTexts = 5;
    Measured measured[kMeasuredTexts];
    // The placed items' values and labels, two a place, which Keep On Screen moves in.
    Measured placedBoxes[2 * (kTextItemCount + 1)];

    // The room for an item's value as written, its end cut off past it.
    static const int kValueBytes = 256;
    // Each item's number as last written with one decimal, which printf makes slowly.
    struct Tenths {
        bool written = false;
        double number = 0;
        char text[kValueBytes];
    };
    Tenths tenths[kTextItemCount];
};

// Composes what snapshot shows into list (begun anew and ended), placing what is new in the
// list's atlas; an atlas that fills on the way starts over, and the pass is composed again in
// it.
void ComposeHud(const FrameSnapshot& snapshot, HudText& text, DrawList& list);

// Lays the save message out in list as a pass of a viewport of that size would, so that its
// glyphs in view are in the atlas; list no longer holds what it held.
void LayOutSaveMessage(const char* message, int width, int height, HudText& text, DrawList& list);
