// Numbers as the host writes them (the command line, the window's fields): as people write
// them, and reading back exactly.

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include <hostkit/property_text.h>

namespace {

TEST(NumberText, NumbersAreWrittenAsPeopleWriteThemAndReadBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {50, "50"},
        {0.5, "0.5"},
        {2.35, "2.35"},
        {-12, "-12"},
        {0, "0"},
        {1e6, "1000000"},
        {1200, "1200"},
        {0.9019607843137255, "0.9019607843137255"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.00002, "0.00002"},
        {123456789012345.0, "123456789012345"},
        // A long row of zeros keeps its exponent.
        {1e15, "1e+15"},
        {1e-7, "1e-07"},
        {-2.5e300, "-2.5e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = hostkit::FormatNumber(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << "reads back exactly";
    }
}

} // namespace
