#pragma once
// FTGL's own texture fonts over the HUD's faces at the HUD's sizes, made from the same files the
// plug-in bundles: the expected pictures of text are drawn with them, so the HUD's text must
// look as FTGL's FTTextureFont draws it. Each is made on first use (the message font's atlas
// alone takes 256 MiB) with the test's GL context current.

#include <memory>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>

namespace testing_support {

// The bytes of one of the bundle's faces, "OratorStd.otf" or "Arial.ttf".
std::vector<unsigned char> ReadBundledFace(const std::string& name);

class ReferenceFonts {
public:
    FTTextureFont& Value();   // OratorStd at 48
    FTTextureFont& Label();   // Arial at 16
    FTTextureFont& Message(); // Arial at 256

private:
    std::vector<unsigned char> mValueFace;
    std::vector<unsigned char> mArialFace;
    std::unique_ptr<FTTextureFont> mValue;
    std::unique_ptr<FTTextureFont> mLabel;
    std::unique_ptr<FTTextureFont> mMessage;
};

} // namespace testing_support
