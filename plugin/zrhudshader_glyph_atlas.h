#pragma once
// One font's glyph coverage in one GL_ALPHA texture that holds only the glyphs placed in it.
// It starts small and doubles a side whenever a glyph finds no room; a copy of the texels is
// kept so that growing keeps every glyph where it was, in texels.

#include <vector>

class GlyphAtlas {
public:
    GlyphAtlas() = default;
    // Deletes the texture: the GL context that made it is current.
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies a glyph's coverage (rows top-down, pitch bytes apart, as FreeType renders them)
    // into free space and says where its top-left texel went. False when the glyph finds no
    // room even at the largest size; nothing changes then.
    bool Place(const unsigned char* rows, int width, int height, int pitch, int* x, int* y);

    // Makes the texture hold every placed glyph and leaves it bound to GL_TEXTURE_2D; with the
    // GL context current. The unpacking state and buffer are put back as they were.
    void Bind();

    // Forgets every glyph and goes back to the smallest size; the texture is deleted.
    void Clear();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The texture's name, 0 before the first Bind.
    unsigned int Texture() const { return mTexture; }

    static constexpr int kStartSize = 64;
    // No side grows past this (nor past what the driver allows), so an atlas takes at most
    // 16 MiB whatever it is asked to hold.
    static constexpr int kMaxSize = 4096;

private:
    struct Shelf {
        int y, height, used;
    };
    bool FindRoom(int width, int height, int* x, int* y);
    bool Grow();
    void Upload();

    std::vector<unsigned char> mTexels; // mWidth x mHeight, row 0 the texture's first row
    std::vector<Shelf> mShelves;
    int mWidth = 0;
    int mHeight = 0;
    int mLimit = 0;
    unsigned int mTexture = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    // Rows placed since the last upload: [mDirtyTop, mDirtyBottom).
    int mDirtyTop = 0;
    int mDirtyBottom = 0;
};
