// Whether a timecode item has drifted from the scene's timecode, and the signed frame
// difference the HUD shows for it.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "model/timecode_drift.h"

namespace {

const TimecodeRate k24 = {24, false};
const TimecodeRate k25 = {25, false};
const TimecodeRate k30 = {30, false};
const TimecodeRate k2997Drop = {30, true};
const TimecodeRate k5994Drop = {60, true};

TEST(TimecodeDrift, FrameNumbersCountDropFrameAsTheClockDoes) {
    const struct {
        TimecodeFields timecode;
        TimecodeRate rate;
        long long expected;
    } cases[] = {
        {{0, 0, 0, 0}, k30, 0},
        {{1, 2, 3, 4}, k25, (3600 + 120 + 3) * 25 + 4},
        {{0, 0, 59, 29}, k2997Drop, 1799},
        // 00:00:59;29 is followed by 00:01:00;02: two numbers are dropped.
        {{0, 1, 0, 2}, k2997Drop, 1800},
        {{0, 9, 59, 29}, k2997Drop, 17981},
        // Not in every tenth minute: 00:10:00;00 follows 00:09:59;29.
        {{0, 10, 0, 0}, k2997Drop, 17982},
        // An hour of 29.97 frames a second.
        {{1, 0, 0, 0}, k2997Drop, 107892},
        {{0, 1, 0, 4}, k5994Drop, 3600},
        {{0, 0, 0, -3}, k30, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.timecode.hour) + ":" + std::to_string(c.timecode.minute) +
                     ":" + std::to_string(c.timecode.second) + ":" +
                     std::to_string(c.timecode.frame) + " at " +
                     std::to_string(c.rate.framesPerSecond) + (c.rate.dropFrame ? " drop" : ""));
        EXPECT_EQ(FrameNumberOf(c.timecode, c.rate), c.expected);
    }
}

TEST(TimecodeDrift, FlaggedOnlyPastTheToleranceWhenBoundAndOn) {
    const TimecodeFields scene = {14, 32, 7, 18};
    const struct {
        const char* what;
        TimecodeFields item;
        bool bound;
        TimecodeRate rate;
        int tolerance;
        bool drifts;
        const char* text;
    } cases[] = {
        {"in step", {14, 32, 7, 18}, true, k24, 0, false, "0"},
        {"ahead by the tolerance", {14, 32, 7, 21}, true, k24, 3, false, "+3"},
        {"ahead by one more", {14, 32, 7, 22}, true, k24, 3, true, "+4"},
        {"behind by the tolerance", {14, 32, 7, 6}, true, k24, 12, false, "-12"},
        {"behind by one more", {14, 32, 7, 5}, true, k24, 12, true, "-13"},
        {"behind across a second", {14, 32, 6, 20}, true, k24, 1, true, "-22"},
        {"any frame at tolerance 0", {14, 32, 7, 19}, true, k30, 0, true, "+1"},
        {"off at -1", {15, 0, 0, 0}, true, k30, -1, false, "+50172"},
        {"off below -1", {14, 32, 7, 10}, true, k30, INT_MIN, false, "-8"},
        {"unbound, however far", {0, 0, 0, 0}, false, k30, 0, false, "-1569828"},
        {"25 a second", {14, 32, 8, 18}, true, k25, 24, true, "+25"},
        // Across the start of a minute the drop-frame count is two frames shorter.
        {"drop-frame at the tolerance", {14, 33, 0, 2}, true, k2997Drop, 1572, false, "+1572"},
        {"drop-frame past it", {14, 33, 0, 2}, true, k2997Drop, 1571, true, "+1572"},
        {"the same without dropping", {14, 33, 0, 2}, true, k30, 1573, true, "+1574"},
        {"no frames a second", {15, 0, 0, 0}, true, {0, false}, 0, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TimecodeDrift drift = CompareWithScene(c.item, c.bound, scene, c.rate, c.tolerance);
        EXPECT_EQ(drift.drifts, c.drifts);
        EXPECT_STREQ(drift.text, c.text);
    }
}

TEST(TimecodeDrift, TheLargestFieldsGiveAWholeText) {
    const TimecodeDrift drift =
        CompareWithScene({INT_MAX, INT_MAX, INT_MAX, INT_MAX}, true,
                         {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, k5994Drop, 0);
    EXPECT_TRUE(drift.drifts);
    EXPECT_GT(drift.frames, 0);
    EXPECT_EQ(std::string(drift.text), "+" + std::to_string(drift.frames));
}

} // namespace
