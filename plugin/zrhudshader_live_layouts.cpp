/*
 * Keeps one ordered list of layout pointers it does not own: UICreate adds a layout, its
 * destructor removes it, and CreateQtWidget looks up its layout here.
 */
#include "zrhudshader_live_layouts.h"

#include <algorithm>
#include <vector>

#include "zrhudshader_layout.h"
#include "zrhudshader_widget.h"

namespace {

std::vector<ZRHUDShaderLayout*>& LiveLayouts() {
    static std::vector<ZRHUDShaderLayout*> layouts;
    return layouts;
}

} // namespace

void AddLiveLayout(ZRHUDShaderLayout* layout) {
    std::vector<ZRHUDShaderLayout*>& layouts = LiveLayouts();
    // A layout added twice keeps its first place and a single entry.
    if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end()) {
        layouts.push_back(layout);
    }
}

void RemoveLiveLayout(ZRHUDShaderLayout* layout) {
    std::vector<ZRHUDShaderLayout*>& layouts = LiveLayouts();
    layouts.erase(std::remove(layouts.begin(), layouts.end(), layout), layouts.end());
}

ZRHUDShaderLayout* LayoutForNextPanel() {
    const std::vector<ZRHUDShaderLayout*>& layouts = LiveLayouts();
    for (ZRHUDShaderLayout* layout : layouts) {
        // A QPointer turns null when its panel is destroyed, so with A's panel gone and B's alive,
        // A is returned.
        if (!layout->mPanel) {
            return layout;
        }
    }
    return layouts.empty() ? nullptr : layouts.back();
}
