#pragma once
// The HUD's text items, in the order they are drawn: what switches each on, where it stands,
// its label, and how its value is read and written. The composer, the fonts' warm-up and the
// tests all read this one table.

enum class ItemFormat {
    kFrameNumber, // "%05lld"
    kTimecode,    // "%02d:%02d:%02d:%02d"
    kTenths,      // "%0.01f"
    kName,        // the text, cut between characters to what the value buffer holds
    kText,        // the text, unchanged
};

enum class ItemSource {
    kProperty,       // the property named by source
    kTimecodeFields, // the four properties source + " Hour", " Minute", " Second", " Frame"
    kSceneFrame,     // the host's current frame
    kSceneTimecode,  // the host's current time
    kFocalLength,    // the current camera's focal length
    kCameraName,     // the current camera's name
    kFrameRate,      // the viewer's redraw rate
};

enum class ItemRow {
    kBottom, // the value's baseline 24 pixels above the bottom edge
    kTop,    // 48 pixels below the top edge
    kFree,   // at the y of the property offsetY names
};

struct TextItem {
    const char* show;   // the switch's display name
    const char* offset; // the display name of the value's x
    // The label; null where the text of the property labelProperty names is the label.
    const char* label;
    ItemFormat format;
    ItemSource source;
    const char* sourceName; // for kProperty and kTimecodeFields; else null
    ItemRow row;
    const char* offsetY;       // for kFree; else null
    const char* labelProperty; // where label is null
};

const int kTextItemCount = 13;
extern const TextItem kTextItems[kTextItemCount];

// The rows' heights: the bottom row's baseline above the bottom edge, the top row's below the
// top edge.
const int kBottomRowY = 24;
const int kTopRowBelowEdge = 48;
