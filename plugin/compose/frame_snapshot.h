#pragma once
// Everything one pass shows, read once at its start: the shader's properties that the pass
// uses, the current camera, the transport and the viewport. The composer reads nothing else,
// so a pass whose snapshot equals the last one's shows what that one showed.

#include <string>

#include "compose/text_items.h"

struct FrameSnapshot {
    int width = 0;
    int height = 0;

    // The transport: recording, whether the bloop light's flash is drawn on this pass, and the
    // frames of the timeline's range and the cursor.
    bool recording = false;
    bool bloop = false;
    int start = 0;
    int end = 0;
    int current = 0;

    // The current camera's reticle gate lets the reticle show (or there is no gate).
    bool reticleGateOpen = true;

    double maskColor[4] = {};
    double fontColor[4] = {};
    double reticleColor[4] = {};
    double aspect = 0;
    bool showLabels = false;
    bool showTimeline = false;
    bool showReticle = false;
    bool saving = false;
    bool standby = false;
    int timelineOffset = 0;
    int inFrame = 0;
    int outFrame = 0;
    int reticleSize = 0;
    int statusOffset = 0;

    // The factor on every position, offset, size and font size of the pass (1: as laid out).
    double scale = 1.0;
    // Items past the right or bottom edge are moved in, and the save message fits the width.
    bool keepOnScreen = false;
    // The colour of a timecode item that has drifted from the scene's.
    double driftColor[4] = {};

    // A text item as shown: its value in the fields its format reads, the others 0. x and y are
    // the offsets as the properties give them (y only for a free item), before the scale.
    struct Item {
        bool shown = false;
        int x = 0;
        int y = 0;
        // A bound timecode further from the scene's than the tolerance, and by how much ("+3").
        bool drifts = false;
        std::string drift;
        long long whole = 0; // kFrameNumber
        double number = 0;   // kTenths
        int fields[4] = {};  // kTimecode
        std::string text;    // kName, kText
        std::string label;   // where the label is a property's text
    };
    Item items[kTextItemCount];

    struct Marker {
        bool shown = false;
        int frame = 0;
        std::string name;
    };
    Marker markers[4];

    std::string saveMessage;
};

// Whether two snapshots show the same: what is hidden does not count.
bool operator==(const FrameSnapshot& a, const FrameSnapshot& b);
inline bool operator!=(const FrameSnapshot& a, const FrameSnapshot& b) {
    return !(a == b);
}
