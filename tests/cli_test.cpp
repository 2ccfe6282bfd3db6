// zrhud-host's commands as a user runs them.

#include <gtest/gtest.h>

#include <QStringList>

#include "host_program.h"

using namespace testing_support;

namespace {

// Splits the output at each newline. A final newline ends the last line instead of opening an
// empty one, so "a\nb\n" gives two entries, while a blank line in the middle is kept as an empty
// string. Empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find('\n', start);
        // When no newline is left, end is npos and the length is far larger than the text; substr
        // cuts it to what remains, so an unterminated last line is still returned whole.
        lines.push_back(text.substr(start, end - start));
        // Moving to the text's size ends the loop; npos + 1 would wrap to 0 and start again from
        // the first line.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(Cli, PropsListsEveryPropertyTabSeparated) {
    const Outcome run = RunHost({"props"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 86u);
    const std::pair<std::size_t, const char*> expected[] = {
        {3, "Show Labels\t4\ttrue"},
        {17, "Aspect\t6\t2.35"},
        {27, "Character Timecode Source\t11\t"},
        {32, "Character Timecode\t10\t00:00:00:00"},
        {47, "Reticle Color\t17\t1,0,0,0.9"},
        {79, "FPS Offset\t1\t1600"},
        // Those added since, after the first 77.
        {80, "HUD Scale\t6\t1"},
        {81, "Keep On Screen\t4\tfalse"},
        {82, "Timecode Tolerance\t1\t-1"},
        {83, "Drift Color\t17\t1,0.75,0,1"},
        {84, "Last Bloop Frame\t1\t0"},
        {85, "Last Bloop Timecode\t7\t"},
    };
    for (const auto& line : expected) {
        EXPECT_EQ(lines[line.first], line.second) << "line " << line.first;
    }
}

// The printed value need not repeat the text given: Aspect=5 is listed as 3, and Show Labels=0 as
// false.
TEST(Cli, PropsAppliesSettingsInEveryForm) {
    const Outcome run =
        RunHost({"props", "--set", "Aspect=5", "--set", "Show Labels=0", "--set",
                 "Slate=A \"quoted\" slate", "--set", "Font Color=0.5,0.25,1,0.125", "--set",
                 "Camera Timecode=10:20:30:05", "--set", "In Frame=-12", "--set",
                 "Character Timecode Source=Camera", "--set", "Interoccular=6.35"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"Aspect\t6\t3", "Show Labels\t4\tfalse", "Slate\t7\tA \"quoted\" slate",
          "Font Color\t17\t0.5,0.25,1,0.125", "Camera Timecode\t10\t10:20:30:05",
          "In Frame\t1\t-12", "Character Timecode Source\t11\tCamera", "Interoccular\t6\t6.35"}) {
        // The newline added to the search text pins the end of the value, so "Aspect\t6\t3" is not
        // found in a line ending in 3.5. The order of the lines is left to the test above.
        EXPECT_NE(run.out.find(std::string(line) + "\n"), std::string::npos) << line;
    }
}

TEST(Cli, BadArgumentsAreRefusedWithOneLineAndNothingPrinted) {
    const struct {
        QStringList arguments;
        std::string expected;
    } cases[] = {
        {{"props", "--set", "No Such Thing=1"}, "the shader has no property \"No Such Thing\""},
        {{"props", "--set", "Aspect=wide"}, "\"wide\" is not a number for Aspect"},
        {{"props", "--set", "Show Labels=yes"},
         "\"yes\" is not a boolean (true, false, 1 or 0) for Show Labels"},
        {{"props", "--set", "In Frame=1.5"}, "\"1.5\" is not an integer for In Frame"},
        {{"props", "--set", "In Frame=99999999999"},
         "\"99999999999\" is not an integer for In Frame"},
        {{"props", "--set", "Font Color=1,1,1"},
         "\"1,1,1\" is not a colour r,g,b,a for Font Color"},
        {{"props", "--set", "Camera Timecode=10:61:00:00"},
         "\"10:61:00:00\" is not a timecode hh:mm:ss:ff for Camera Timecode"},
        {{"props", "--set", "Last Bloop Frame=3"}, "Last Bloop Frame cannot be set"},
        {{"props", "--set", "Character Timecode Source=Nobody"},
         "the scene has no object named \"Nobody\" for Character Timecode Source"},
        {{"props", "--set", "Aspect"}, "--set takes NAME=VALUE, got 'Aspect'"},
        {{"props", "--set"}, "--set needs a value"},
        {{"props", "--frame", "3"}, "unknown option '--frame' for props (try --help)"},
        {{"nonsense"}, "unknown command 'nonsense' (try --help)"},
        // An option that takes one value, given twice, would leave one of them unused.
        {{"props", "--scene", "a.zrs", "--scene", "b.zrs"},
         "--scene is given twice; it takes one FILE"},
        {{"props", "--save", "a.zrs", "--save", "b.zrs"},
         "--save is given twice; it takes one FILE"},
        {{"props", "--plugin", "a.so", "--plugin", "b.so"},
         "--plugin is given twice; it takes one PATH"},
        // An empty value is no file.
        {{"props", "--plugin", ""}, "--plugin needs a file name"},
        {{"props", "--scene", ""}, "--scene needs a file name"},
        {{"props", "--save", ""}, "--save needs a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = RunHost(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zrhud-host: " + c.expected + "\n");
    }
}

} // namespace
