/*
 * Makes each reference font on first use and hands the same one back afterwards. The face bytes
 * are kept in members beside the fonts, because FreeType reads a memory face from the caller's
 * buffer for as long as it is open.
 */
#include "reference_fonts.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace testing_support {

std::vector<unsigned char> ReadBundledFace(const std::string& name) {
    std::ifstream file(std::string(ZRHUD_FONT_DIR) + "/" + name, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // Fails the test but does not stop it: the caller still gets the empty vector.
    EXPECT_FALSE(bytes.empty()) << "no face " << name << " in " << ZRHUD_FONT_DIR;
    return bytes;
}

namespace {
std::unique_ptr<FTTextureFont> MakeFont(const std::vector<unsigned char>& face, unsigned int size) {
    auto font = std::make_unique<FTTextureFont>(face.data(), face.size());
    // At 72 dots an inch a point is one pixel, so size 48 means 48 pixels.
    EXPECT_TRUE(font->FaceSize(size, 72));
    return font;
}
} // namespace

FTTextureFont& ReferenceFonts::Value() {
    if (!mValue) {
        mValueFace = ReadBundledFace("OratorStd.otf");
        mValue = MakeFont(mValueFace, 48);
    }
    return *mValue;
}

FTTextureFont& ReferenceFonts::Label() {
    // Label and Message share these bytes; whichever is called first reads them, and they must not
    // be replaced while either font lives.
    if (mArialFace.empty()) {
        mArialFace = ReadBundledFace("Arial.ttf");
    }
    if (!mLabel) {
        mLabel = MakeFont(mArialFace, 16);
    }
    return *mLabel;
}

FTTextureFont& ReferenceFonts::Message() {
    if (mArialFace.empty()) {
        mArialFace = ReadBundledFace("Arial.ttf");
    }
    if (!mMessage) {
        mMessage = MakeFont(mArialFace, 256);
    }
    return *mMessage;
}

} // namespace testing_support
