#include "zrhudshader_glyph_atlas.h"

#include <algorithm>
#include <cstring>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// An empty texel row and column around every glyph: a sample that strays past a glyph's edge
// reads nothing, as it does in FTGL's own atlas.
const int kPadding = 1;

} // namespace

// Defined once here, as C++11 wants for the limits std::min takes by reference.
constexpr int GlyphAtlas::kStartSize;
constexpr int GlyphAtlas::kMaxSize;

GlyphAtlas::~GlyphAtlas() {
    if (mTexture != 0) {
        glDeleteTextures(1, &mTexture);
    }
}

bool GlyphAtlas::Place(const unsigned char* rows, int width, int height, int pitch, int* x,
                       int* y) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (mWidth == 0) {
        GLint driverLimit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverLimit);
        mLimit = driverLimit > 0 ? std::min<int>(driverLimit, kMaxSize) : kMaxSize;
        mWidth = mHeight = std::min(kStartSize, mLimit);
        mTexels.assign(static_cast<std::size_t>(mWidth) * mHeight, 0);
    }
    while (!FindRoom(width, height, x, y)) {
        if (!Grow()) {
            return false;
        }
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(&mTexels[static_cast<std::size_t>(*y + row) * mWidth + *x],
                    rows + static_cast<long>(row) * pitch, static_cast<std::size_t>(width));
    }
    if (mDirtyTop == mDirtyBottom) {
        mDirtyTop = *y;
        mDirtyBottom = *y + height;
    } else {
        mDirtyTop = std::min(mDirtyTop, *y);
        mDirtyBottom = std::max(mDirtyBottom, *y + height);
    }
    return true;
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

void GlyphAtlas::Bind() {
    if (mTexture == 0) {
        glGenTextures(1, &mTexture);
    }
    glBindTexture(GL_TEXTURE_2D, mTexture);
    const bool resized = mTextureWidth != mWidth || mTextureHeight != mHeight;
    if (mWidth > 0 && (resized || mDirtyTop != mDirtyBottom)) {
        Upload();
    }
}

void GlyphAtlas::Upload() {
    GLint unpackBuffer = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mTextureWidth != mWidth || mTextureHeight != mHeight) {
        // Filtering and clamping as FTGL's texture font sets them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, mWidth, mHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     mTexels.data());
        mTextureWidth = mWidth;
        mTextureHeight = mHeight;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mDirtyTop, mWidth, mDirtyBottom - mDirtyTop, GL_ALPHA,
                        GL_UNSIGNED_BYTE, &mTexels[static_cast<std::size_t>(mDirtyTop) * mWidth]);
    }
    mDirtyTop = mDirtyBottom = 0;
    glPopClientAttrib();
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer));
}

void GlyphAtlas::Clear() {
    if (mTexture != 0) {
        glDeleteTextures(1, &mTexture);
        mTexture = 0;
    }
    std::vector<unsigned char>().swap(mTexels);
    mShelves.clear();
    mWidth = mHeight = 0;
    mTextureWidth = mTextureHeight = 0;
    mDirtyTop = mDirtyBottom = 0;
}
