#pragma once
// The HUD of one pass composed from a snapshot the test writes and drawn by the plug-in's own
// renderer in the host's viewer, without a shader: for what no property can set, such as an
// image of the test's own at the atlas's corner or fonts whose face could not be read.

#include <hostkit/host.h>

#include "compose/compose_hud.h"
#include "compose/draw_list.h"
#include "compose/frame_snapshot.h"
#include "gl/context_objects.h"
#include "pixels.h"
#include "text/glyph_atlas.h"

namespace testing_support {

// A snapshot of a viewport of that size that shows nothing: every item, the timeline, the
// reticle and the veil off, the mask clear, the status word out of the picture.
FrameSnapshot NothingShown(int width, int height);

class ComposedPass {
public:
    ComposedPass() = default;
    // Deletes its GL objects in the current context, the one it drew in.
    ~ComposedPass();
    ComposedPass(const ComposedPass&) = delete;
    ComposedPass& operator=(const ComposedPass&) = delete;

    // Composes snapshot into list.
    void Compose(const FrameSnapshot& snapshot);
    // Composes snapshot and draws it over the host's freshly cleared viewer: the picture.
    Framebuffer Draw(hostkit::Host& host, const FrameSnapshot& snapshot);

    GlyphAtlas atlas;
    DrawList list{atlas};
    HudText text; // no fonts until the test gives some

private:
    ContextObjectsList mObjects;
};

// Two lists that draw the same: the same commands over the same vertices.
bool SameList(const DrawList& a, const DrawList& b);

} // namespace testing_support
