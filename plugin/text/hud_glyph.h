#pragma once
// One character's glyph of a HudFont, as FTGL makes one for each character it meets: its
// advance and box for FTGL's layout, and its image, which characters of the same glyph share.
// Drawing it adds its quad to the draw list, the image placed in the atlas first if it is not
// there.

#include <FTGL/ftgl.h>

#include "text/glyph_images.h"
#include "text/laid_out_text.h"

class HudGlyph : public FTGlyph {
public:
    // The glyph FTGL loaded into slot, drawn from image through images; laying is the font's
    // text being laid out, if any, which notes where each character went.
    HudGlyph(FT_GlyphSlot slot, GlyphImages& images, GlyphImage& image, DrawList& list,
             LaidOutText* const& laying);

    // Adds the glyph's quad at the pen to the list unless it lies wholly out of view; returns
    // the glyph's advance. The pen and the vertices before the quad are noted in the text
    // being laid out.
    const FTPoint& Render(const FTPoint& pen, int renderMode) override;

private:
    GlyphImages& mImages;
    GlyphImage& mImage;
    DrawList& mList;
    LaidOutText* const& mLaying;
    FTPoint mAdvance;
};
