#include "compose/text_items.h"

// clang-format off
const TextItem kTextItems[kTextItemCount] = {
    {"Show Scene Frame",        "Frame Offset",        "FRAME",        ItemFormat::kFrameNumber, ItemSource::kSceneFrame,     nullptr,        ItemRow::kBottom, nullptr, nullptr},
    {"Show Scene Timecode",     "Scene TC Offset",     "SCENE",        ItemFormat::kTimecode,    ItemSource::kSceneTimecode,  nullptr,        ItemRow::kBottom, nullptr, nullptr},
    {"Show Character Timecode", "Character TC Offset", "CHARACTER",    ItemFormat::kTimecode,    ItemSource::kTimecodeFields, "Character",    ItemRow::kBottom, nullptr, nullptr},
    {"Show Camera Timecode",    "Camera TC Offset",    "CAMERA",       ItemFormat::kTimecode,    ItemSource::kTimecodeFields, "Camera",       ItemRow::kBottom, nullptr, nullptr},
    {"Show Focal Length",       "Focal Length Offset", "FOCAL LENGTH", ItemFormat::kTenths,      ItemSource::kFocalLength,    nullptr,        ItemRow::kTop,    nullptr, nullptr},
    {"Show Camera Name",        "Camera Name Offset",  "CAMERA",       ItemFormat::kName,        ItemSource::kCameraName,     nullptr,        ItemRow::kTop,    nullptr, nullptr},
    {"Show Interoccular",       "Interoccular Offset", "IO",           ItemFormat::kTenths,      ItemSource::kProperty,       "Interoccular", ItemRow::kTop,    nullptr, nullptr},
    {"Show Convergence",        "Convergence Offset",  "CONVERGENCE",  ItemFormat::kTenths,      ItemSource::kProperty,       "Convergence",  ItemRow::kTop,    nullptr, nullptr},
    {"Show FQN",                "FQN Offset",          "FQN",          ItemFormat::kText,        ItemSource::kProperty,       "FQN",          ItemRow::kTop,    nullptr, nullptr},
    {"Show Slate",              "Slate Offset",        "SLATE",        ItemFormat::kText,        ItemSource::kProperty,       "Slate",        ItemRow::kTop,    nullptr, nullptr},
    {"Show FPS",                "FPS Offset",          "FRAMERATE",    ItemFormat::kTenths,      ItemSource::kFrameRate,      nullptr,        ItemRow::kTop,    nullptr, nullptr},
    {"Show Value 1",            "Value 1 Offset X",    nullptr,        ItemFormat::kTenths,      ItemSource::kProperty,       "Value 1",      ItemRow::kFree,   "Value 1 Offset Y", "Value 1 Label"},
    {"Show Value 2",            "Value 2 Offset X",    nullptr,        ItemFormat::kTenths,      ItemSource::kProperty,       "Value 2",      ItemRow::kFree,   "Value 2 Offset Y", "Value 2 Label"},
};
// clang-format on
