#include "compose/frame_snapshot.h"

#include <cstring>

namespace {

// Bit for bit, so that a NaN read from a property equals itself.
bool Same(const double* a, const double* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(double)) == 0;
}

bool SameItem(const FrameSnapshot::Item& a, const FrameSnapshot::Item& b) {
    if (a.shown != b.shown) {
        return false;
    }
    return !a.shown ||
           (a.x == b.x && a.y == b.y && a.whole == b.whole && Same(&a.number, &b.number, 1) &&
            std::memcmp(a.fields, b.fields, sizeof(a.fields)) == 0 && a.text == b.text &&
            a.label == b.label && a.drifts == b.drifts && a.drift == b.drift);
}

bool SameMarker(const FrameSnapshot::Marker& a, const FrameSnapshot::Marker& b) {
    return a.shown == b.shown && (!a.shown || (a.frame == b.frame && a.name == b.name));
}

} // namespace

bool operator==(const FrameSnapshot& a, const FrameSnapshot& b) {
    const bool scalars =
        a.width == b.width && a.height == b.height && a.recording == b.recording &&
        a.bloop == b.bloop && a.start == b.start && a.end == b.end && a.current == b.current &&
        a.reticleGateOpen == b.reticleGateOpen && Same(a.maskColor, b.maskColor, 4) &&
        Same(a.fontColor, b.fontColor, 4) && Same(a.reticleColor, b.reticleColor, 4) &&
        Same(&a.aspect, &b.aspect, 1) && a.showLabels == b.showLabels &&
        a.showTimeline == b.showTimeline && a.showReticle == b.showReticle &&
        a.saving == b.saving && a.standby == b.standby && a.timelineOffset == b.timelineOffset &&
        a.inFrame == b.inFrame && a.outFrame == b.outFrame && a.reticleSize == b.reticleSize &&
        a.statusOffset == b.statusOffset && Same(&a.scale, &b.scale, 1) &&
        a.keepOnScreen == b.keepOnScreen && Same(a.driftColor, b.driftColor, 4);
    if (!scalars) {
        return false;
    }
    for (int i = 0; i < kTextItemCount; ++i) {
        if (!SameItem(a.items[i], b.items[i])) {
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!SameMarker(a.markers[i], b.markers[i])) {
            return false;
        }
    }
    return !a.saving || a.saveMessage == b.saveMessage;
}
