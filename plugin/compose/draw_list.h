#pragma once
// What a pass draws, composed on the CPU: vertices in back-to-front order, each with its
// colour, and the commands that draw them. Everything samples the one atlas: glyph quads their
// coverage, flat shapes a white block of it, the reticle the image at its corner; so a pass is
// one command unless a line loop must stand for the timeline's outline.
//
// Placing into the atlas goes through the list, which keeps its vertices' texture coordinates
// right when the atlas grows. When the atlas is full the list says so (Overflowed): the
// composer starts the atlas over and composes again.
//
// A list is composed over the one before it, in place: a vertex equal to the one it replaces is
// not written, a kept text at the place it had is not copied again, and the list tells which
// vertices changed since that list (ChangedFrom, ChangedTo), so that a buffer holding it needs
// only those. While a scene plays most of a pass is what it was.

#include <cstddef>
#include <vector>

#include "text/glyph_atlas.h"

struct LaidOutText;

class DrawList {
public:
    struct Vertex {
        float x, y;
        float s, t;
        float r, g, b, a;
    };
    enum Primitive { kQuads, kLineLoop };
    // Draws count vertices from first; texture 0 is the atlas, the only one there is.
    struct Command {
        int texture;
        Primitive primitive;
        int first;
        int count;
    };

    explicit DrawList(GlyphAtlas& atlas);

    // The image placed at the atlas's corner at the start of every epoch (alpha bytes, rows
    // first to last as the texture takes them); the caller keeps them alive.
    void SetCornerImage(const unsigned char* alpha, int width, int height);

    // Starts an empty list for a viewport, in pixels from its bottom-left corner: glyph quads
    // wholly outside it are left out.
    void Begin(int width, int height);
    // The atlas had no room for something the list was asked to place since Begin.
    bool Overflowed() const { return mOverflowed; }
    // The list is still drawn as it was composed: its atlas has not started over since.
    bool Drawable() const { return mComposedIn == mAtlas.Epoch(); }

    enum Placement { kPlaced, kNothing, kNoRoom };
    // Places a rasterised glyph's coverage (rows top-down, pitch bytes apart) in the atlas.
    // kNothing for a glyph of no size, or one larger than the largest atlas; kNoRoom when the
    // atlas is full.
    Placement Place(const unsigned char* rows, int width, int height, int pitch, AtlasArea* area);

    // The colour of the vertices added from now on.
    void SetColor(const float rgba[4]);
    void SetColor(float r, float g, float b, float a);
    // Whether anything from left to right and bottom to top, in pixels, may be in view.
    bool MayShow(float left, float bottom, float right, float top) const;
    // Adds one glyph's quad with its top-left corner at (left, top), in pixels, unless it lies
    // wholly out of view.
    void AddGlyph(float left, float top, const AtlasArea& area);
    // Around a text's layout: the vertices added in between are kept in text, to be added
    // again later without the layout.
    void StartKeeping() { mKeptFrom = mCount; }
    void StopKeeping(LaidOutText& text);
    // Adds again, in the current colour, the vertices a text kept when it was laid out in this
    // viewport and epoch.
    void AddKept(LaidOutText& text);
    // The same for the first count of them, the quads of the start a text kept.
    void AddKept(LaidOutText& text, std::size_t count);
    // Adds a flat quad, corners in order, covering the pixels a GL_QUADS quad of the same
    // corners covers; a triangle is a quad with its last corner given twice.
    void AddShape(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
    // An axis-aligned rectangle of pixels: columns left to right - 1, rows bottom to top - 1.
    void AddRect(int left, int bottom, int right, int top);
    // A flat line loop through count corners (x, y pairs), a command of its own.
    void AddLineLoop(const int* corners, int count);
    // The corner image over the pixels from (left, bottom) to (right, top), its first row at
    // the top edge.
    void AddCornerImage(int left, int bottom, int right, int top);
    // Ends the list: what it draws lies in the atlas of this epoch.
    void End();
    // Changes whenever the vertices may have changed: a number no other list's vertices, nor
    // these as they were before, have had.
    long long Revision() const { return mRevision; }
    // The vertices differ from those of revision BasedOn() only from ChangedFrom() up to
    // ChangedTo() (empty when they are the same); vertices past the end of either list count
    // as changed.
    long long BasedOn() const { return mBasedOn; }
    std::size_t ChangedFrom() const { return mChangedFrom; }
    std::size_t ChangedTo() const { return mChangedTo; }

    // The vertices added since Begin; after End, all that Vertices() holds.
    std::size_t Added() const { return mCount; }
    const std::vector<Vertex>& Vertices() const { return mVertices; }
    const std::vector<Command>& Commands() const { return mCommands; }
    int Quads() const;
    int ViewportWidth() const { return static_cast<int>(mViewportWidth); }
    int ViewportHeight() const { return static_cast<int>(mViewportHeight); }
    GlyphAtlas& Atlas() { return mAtlas; }
    const GlyphAtlas& Atlas() const { return mAtlas; }

private:
    bool PlaceCorner();
    void Rescale(int oldWidth, int oldHeight);
    bool PlaceWhite();
    void CountQuadVertices(int count);
    void Add(float x, float y, float s, float t);
    void Put(const Vertex& vertex);
    void Changed(std::size_t from, std::size_t to);

    void Revise();

    GlyphAtlas& mAtlas;
    long long mRevision = 0;
    // Up to mCount, this composition's vertices; after it, the last list's, until written over.
    std::vector<Vertex> mVertices;
    std::size_t mCount = 0;
    long long mBasedOn = 0;
    std::size_t mChangedFrom = 0;
    std::size_t mChangedTo = 0;
    // Counts compositions; a kept text notes the one it was last added in, and where.
    long long mComposition = 0;
    bool mComposing = false;
    std::vector<Command> mCommands;
    float mColor[4] = {1, 1, 1, 1};
    float mViewportWidth = 0;
    float mViewportHeight = 0;
    bool mOverflowed = false;
    int mComposedIn = -1;
    std::size_t mKeptFrom = 0;
    const unsigned char* mCorner = nullptr;
    int mCornerWidth = 0;
    int mCornerHeight = 0;
    // The white block shapes sample, placed with the first shape of an epoch.
    AtlasArea mWhite;
    int mWhiteEpoch = -1;
};
