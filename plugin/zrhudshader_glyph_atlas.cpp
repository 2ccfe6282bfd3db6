#include "zrhudshader_glyph_atlas.h"

#include <algorithm>
#include <cstring>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "zrhudshader_gl_features.h"
#include "zrhudshader_upload_state.h"

namespace {

// An empty texel row and column around every glyph: a sample that strays past a glyph's edge
// reads nothing, as it does in FTGL's own atlas.
const int kPadding = 1;

} // namespace

// Defined once here, as C++11 wants for the limits std::min takes by reference.
constexpr int GlyphAtlas::kStartSize;
constexpr int GlyphAtlas::kMaxSize;

void GlyphAtlas::Release(const GlFeatures* current) {
    for (const ContextTexture& texture : mTextures) {
        if (current && texture.context == current->context) {
            glDeleteTextures(1, &texture.name);
        }
    }
    mTextures.clear();
}

GlyphAtlas::Placement GlyphAtlas::Place(const unsigned char* rows, int width, int height, int pitch,
                                        int* x, int* y) {
    if (width <= 0 || height <= 0) {
        return kTooLarge;
    }
    if (mLimit == 0) {
        GLint driverLimit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverLimit);
        mLimit = driverLimit > 0 ? std::min<int>(driverLimit, mMaxSize) : mMaxSize;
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
    for (int row = 0; row < height; ++row) {
        std::memcpy(&mTexels[static_cast<std::size_t>(*y + row) * mWidth + *x],
                    rows + static_cast<long>(row) * pitch, static_cast<std::size_t>(width));
    }
    for (ContextTexture& texture : mTextures) {
        if (texture.dirtyTop == texture.dirtyBottom) {
            texture.dirtyTop = *y;
            texture.dirtyBottom = *y + height;
        } else {
            texture.dirtyTop = std::min(texture.dirtyTop, *y);
            texture.dirtyBottom = std::max(texture.dirtyBottom, *y + height);
        }
    }
    return kPlaced;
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

void GlyphAtlas::Bind(const GlFeatures& features) {
    ContextTexture* texture = nullptr;
    for (ContextTexture& made : mTextures) {
        if (made.context == features.context) {
            texture = &made;
        }
    }
    if (!texture) {
        mTextures.push_back({features.context, 0, 0, 0, 0, 0});
        texture = &mTextures.back();
        glGenTextures(1, &texture->name);
    }
    glBindTexture(GL_TEXTURE_2D, texture->name);
    const bool resized = texture->width != mWidth || texture->height != mHeight;
    if (mWidth > 0 && (resized || texture->dirtyTop != texture->dirtyBottom)) {
        Upload(features, *texture);
    }
}

void GlyphAtlas::Upload(const GlFeatures& features, ContextTexture& texture) {
    const UploadState plain(features, 1);
    if (texture.width != mWidth || texture.height != mHeight) {
        // Filtering and clamping as FTGL's texture font sets them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, mWidth, mHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     mTexels.data());
        texture.width = mWidth;
        texture.height = mHeight;
    } else {
        const int top = texture.dirtyTop;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, mWidth, texture.dirtyBottom - top, GL_ALPHA,
                        GL_UNSIGNED_BYTE, &mTexels[static_cast<std::size_t>(top) * mWidth]);
    }
    texture.dirtyTop = texture.dirtyBottom = 0;
}

void GlyphAtlas::Clear() {
    std::vector<unsigned char>().swap(mTexels);
    mShelves.clear();
    mWidth = mHeight = 0;
    for (ContextTexture& texture : mTextures) {
        texture.width = texture.height = 0;
        texture.dirtyTop = texture.dirtyBottom = 0;
    }
}
