#pragma once
// One font's glyph coverage in one GL_ALPHA texture that holds only the glyphs placed in it.
// It starts small and doubles a side whenever a glyph finds no room; a copy of the texels is
// kept so that growing keeps every glyph where it was, in texels, and so that each GL context
// the atlas is drawn in gets a texture of its own made from it.

#include <vector>

struct GlFeatures;

class GlyphAtlas {
public:
    // No side grows past maxSize (nor past what the driver allows).
    explicit GlyphAtlas(int maxSize = kMaxSize) : mMaxSize(maxSize) {}
    // Deletes no texture: see Release.
    ~GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    enum Placement { kPlaced, kFull, kTooLarge };
    // Copies a glyph's coverage (rows top-down, pitch bytes apart, as FreeType renders them)
    // into free space and says where its top-left texel went. kFull when it finds no room even
    // at the largest size, kTooLarge when it could not fit an empty atlas of that size either
    // (the atlas does not grow for it); nothing changes then. With the GL context current the
    // first time, which says how large the driver allows.
    Placement Place(const unsigned char* rows, int width, int height, int pitch, int* x, int* y);

    // Makes the current GL context's texture (the context of those features) hold every placed
    // glyph, texels read as they are whatever the host's unpacking, and leaves it bound to
    // GL_TEXTURE_2D.
    void Bind(const GlFeatures& features);
    // Deletes the texture of the current context (of those features; none with null) and
    // forgets every context's: the textures of other contexts are left to those contexts' end.
    void Release(const GlFeatures* current);

    // Forgets every glyph and goes back to nothing; the textures are kept, to be made anew at
    // the next Bind in each context.
    void Clear();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The largest side this atlas may have, once it has placed a glyph; before then the limit
    // it was given.
    int Limit() const { return mLimit > 0 ? mLimit : mMaxSize; }

    static constexpr int kStartSize = 64;
    // By default no side grows past this, so an atlas takes at most 16 MiB whatever it is asked
    // to hold.
    static constexpr int kMaxSize = 4096;

private:
    struct Shelf {
        int y, height, used;
    };
    // The texture of one GL context, and what it holds.
    struct ContextTexture {
        int context; // GlFeatures::context
        unsigned int name;
        int width, height; // 0 until made
        // Rows placed since it was last uploaded: [dirtyTop, dirtyBottom).
        int dirtyTop, dirtyBottom;
    };
    bool FindRoom(int width, int height, int* x, int* y);
    bool Grow();
    void Upload(const GlFeatures& features, ContextTexture& texture);

    int mMaxSize;
    std::vector<unsigned char> mTexels; // mWidth x mHeight, row 0 the texture's first row
    std::vector<Shelf> mShelves;
    int mWidth = 0;
    int mHeight = 0;
    int mLimit = 0;
    std::vector<ContextTexture> mTextures;
};
