#pragma once
// The coverage of everything a pass draws, in one alpha image that holds only what was placed
// in it: glyphs, the shapes' white block and the reticle's alpha. It starts small and doubles a
// side whenever a glyph finds no room, every glyph staying where it was, in texels. CPU only:
// each GL context the atlas is drawn in keeps a texture copy of it, and the atlas tracks the
// rows each copy has not yet seen.

#include <vector>

// Where an image lies in the atlas, in texels.
struct AtlasArea {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    // No side grows past maxSize (nor past the driver's limit, once it is given).
    explicit GlyphAtlas(int maxSize = kMaxSize) : mMaxSize(maxSize), mLimit(maxSize) {}
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    enum Placement { kPlaced, kFull, kTooLarge };
    // Copies a glyph's coverage (rows top-down, pitch bytes apart, as FreeType renders them)
    // into free space and says where its top-left texel went. kFull when it finds no room even
    // at the largest size, kTooLarge when it could not fit an empty atlas of that size either
    // (the atlas does not grow for it); nothing changes then.
    Placement Place(const unsigned char* rows, int width, int height, int pitch, int* x, int* y);
    // Copies an image into the corner (0, 0) of an empty atlas, with an empty row under it and
    // glyphs only below that: sampled at its edges it reads what its own clamped texture would
    // read, given that its border is clear. False when the atlas is not empty or too small.
    bool PlaceAtCorner(const unsigned char* rows, int width, int height, int pitch);

    // Forgets every glyph and goes back to nothing, in a new epoch: what was placed before is
    // no longer there. Every copy is then made anew.
    void StartOver();
    int Epoch() const { return mEpoch; }

    // The largest side the GL allows (GL_MAX_TEXTURE_SIZE of a context the atlas is drawn in);
    // an atlas already larger starts over.
    void LimitTo(int driverLimit);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Width x Height texels, row 0 the texture's first row.
    const unsigned char* Texels() const { return mTexels.data(); }

    // A copy of the atlas elsewhere (a GL texture), with what it lacks: all of it when its size
    // differs from the atlas's, else the rows [dirtyTop, dirtyBottom).
    struct Copy {
        int reader;
        int width, height;
        int dirtyTop, dirtyBottom;
    };
    // The copy of that reader (a context number), made empty on first use.
    Copy& CopyFor(int reader);
    // The copy holds the atlas as it is now.
    void Seen(Copy& copy) const;

    static constexpr int kStartSize = 64;
    // By default no side grows past this, so an atlas takes at most 16 MiB whatever it is asked
    // to hold.
    static constexpr int kMaxSize = 4096;

private:
    struct Shelf {
        int y, height, used;
    };
    bool FindRoom(int width, int height, int* x, int* y);
    bool Grow();
    void CopyIn(const unsigned char* rows, int width, int height, int pitch, int x, int y);

    int mMaxSize;
    int mLimit;
    int mEpoch = 0;
    std::vector<unsigned char> mTexels;
    std::vector<Shelf> mShelves;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Copy> mCopies;
};
