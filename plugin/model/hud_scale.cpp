#include "hud_scale.h"

#include <algorithm>
#include <cmath>

namespace {

const double kLayoutHeight = 1080.0;     // the height the HUD's pixel layout is made for
const double kLeastFollowingScale = 0.4; // below it the label font is hard to read
const double kGreatestScale = 10.0;

} // namespace

double EffectiveHudScale(double hudScale, int viewportHeight) {
    if (!std::isfinite(hudScale)) {
        return 1.0;
    }
    const double scale =
        hudScale > 0.0 ? hudScale : std::max(kLeastFollowingScale, viewportHeight / kLayoutHeight);
    return std::min(scale, kGreatestScale);
}
