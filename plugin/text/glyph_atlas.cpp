#include "text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace {

// An empty texel row and column around every glyph: a sample that strays past a glyph's edge
// reads nothing, as it does in FTGL's own atlas.
const int kPadding = 1;

int PowerOfTwoAtLeast(int value, int start) {
    int side = start;
    while (side < value) {
        side *= 2;
    }
    return side;
}

} // namespace

// Defined once here, as C++11 wants for the limits std::min takes by reference.
constexpr int GlyphAtlas::kStartSize;
constexpr int GlyphAtlas::kMaxSize;

void GlyphAtlas::LimitTo(int driverLimit) {
    if (driverLimit <= 0 || driverLimit >= mLimit) {
        return;
    }
    mLimit = driverLimit;
    if (mWidth > mLimit || mHeight > mLimit) {
        StartOver();
    }
}

GlyphAtlas::Placement GlyphAtlas::Place(const unsigned char* rows, int width, int height, int pitch,
                                        int* x, int* y) {
    if (width <= 0 || height <= 0) {
        return kTooLarge;
    }
    // Refused before the atlas grows for a glyph that no atlas of the largest size could hold.
    if (kPadding + width + kPadding > mLimit || kPadding + height + kPadding > mLimit) {
        return kTooLarge;
    }
    if (mWidth == 0) {
        mWidth = mHeight = std::min(kStartSize, mLimit);
        mTexels.assign(static_cast<std::size_t>(mWidth) * mHeight, 0);
    }
    while (!FindRoom(width, height, x, y)) {
        if (!Grow()) {
            return kFull;
        }
    }
    CopyIn(rows, width, height, pitch, *x, *y);
    return kPlaced;
}

bool GlyphAtlas::PlaceAtCorner(const unsigned char* rows, int width, int height, int pitch) {
    const int atlasWidth = PowerOfTwoAtLeast(width, kStartSize);
    const int atlasHeight = PowerOfTwoAtLeast(height + kPadding, kStartSize);
    if (mWidth != 0 || width <= 0 || height <= 0 || atlasWidth > mLimit || atlasHeight > mLimit) {
        return false;
    }
    mWidth = atlasWidth;
    mHeight = atlasHeight;
    mTexels.assign(static_cast<std::size_t>(mWidth) * mHeight, 0);
    // A shelf as wide as the atlas: glyph shelves start under its empty row.
    mShelves.push_back({0, height, mWidth});
    CopyIn(rows, width, height, pitch, 0, 0);
    return true;
}

void GlyphAtlas::CopyIn(const unsigned char* rows, int width, int height, int pitch, int x, int y) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(&mTexels[static_cast<std::size_t>(y + row) * mWidth + x],
                    rows + static_cast<long>(row) * pitch, static_cast<std::size_t>(width));
    }
    for (Copy& copy : mCopies) {
        if (copy.dirtyTop == copy.dirtyBottom) {
            copy.dirtyTop = y;
            copy.dirtyBottom = y + height;
        } else {
            copy.dirtyTop = std::min(copy.dirtyTop, y);
            copy.dirtyBottom = std::max(copy.dirtyBottom, y + height);
        }
    }
}

// Shelves: rows of glyphs, each as tall as its first glyph; a glyph goes on the lowest shelf
// that is tall enough and wastes least height, else on a new shelf under the last.
bool GlyphAtlas::FindRoom(int width, int height, int* x, int* y) {
    Shelf* best = nullptr;
    for (Shelf& shelf : mShelves) {
        const bool fits = height <= shelf.height && shelf.used + width + kPadding <= mWidth;
        if (fits && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best) {
        *x = best->used;
        *y = best->y;
        best->used += width + kPadding;
        return true;
    }
    const int top =
        mShelves.empty() ? kPadding : mShelves.back().y + mShelves.back().height + kPadding;
    if (top + height + kPadding > mHeight || kPadding + width + kPadding > mWidth) {
        return false;
    }
    mShelves.push_back({top, height, kPadding + width + kPadding});
    *x = kPadding;
    *y = top;
    return true;
}

// Doubles the shorter side (the width first); the texels keep their coordinates.
bool GlyphAtlas::Grow() {
    const int width = mWidth <= mHeight ? mWidth * 2 : mWidth;
    const int height = mWidth <= mHeight ? mHeight : mHeight * 2;
    if (width > mLimit || height > mLimit) {
        return false;
    }
    std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height, 0);
    for (int row = 0; row < mHeight; ++row) {
        std::memcpy(&texels[static_cast<std::size_t>(row) * width],
                    &mTexels[static_cast<std::size_t>(row) * mWidth],
                    static_cast<std::size_t>(mWidth));
    }
    mTexels.swap(texels);
    mWidth = width;
    mHeight = height;
    return true;
}

void GlyphAtlas::StartOver() {
    std::vector<unsigned char>().swap(mTexels);
    mShelves.clear();
    mWidth = mHeight = 0;
    ++mEpoch;
    // Rows the new atlas leaves empty may hold old glyphs in a copy: each is made whole again.
    for (Copy& copy : mCopies) {
        copy.width = copy.height = 0;
    }
}

GlyphAtlas::Copy& GlyphAtlas::CopyFor(int reader) {
    for (Copy& copy : mCopies) {
        if (copy.reader == reader) {
            return copy;
        }
    }
    mCopies.push_back({reader, 0, 0, 0, 0});
    return mCopies.back();
}

void GlyphAtlas::Seen(Copy& copy) const {
    copy.width = mWidth;
    copy.height = mHeight;
    copy.dirtyTop = copy.dirtyBottom = 0;
}
