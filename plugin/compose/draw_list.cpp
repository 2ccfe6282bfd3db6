#include "compose/draw_list.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "text/laid_out_text.h"

namespace {

// Lists are made and composed on more than one thread.
std::atomic<long long> revisions(0);

} // namespace

DrawList::DrawList(GlyphAtlas& atlas) : mAtlas(atlas) {
    Revise();
    // Room for a screenful of HUD text, so that steady passes never grow the list.
    mVertices.reserve(4 * 1024);
    mCommands.reserve(8);
}

void DrawList::SetCornerImage(const unsigned char* alpha, int width, int height) {
    mCorner = alpha;
    mCornerWidth = width;
    mCornerHeight = height;
}

void DrawList::Revise() {
    mRevision = ++revisions;
}

void DrawList::End() {
    if (mCount < mVertices.size()) {
        mVertices.resize(mCount);
    }
    mComposing = false;
    mComposedIn = mAtlas.Epoch();
    Revise();
}

void DrawList::Begin(int width, int height) {
    // A composition that did not end has written over the last list: the next is measured
    // against the same one, changed where that one wrote.
    if (!mComposing) {
        mBasedOn = mRevision;
        mChangedFrom = mChangedTo = 0;
    }
    mComposing = true;
    ++mComposition;
    mCount = 0;
    mCommands.clear();
    mOverflowed = false;
    mViewportWidth = static_cast<float>(width);
    mViewportHeight = static_cast<float>(height);
    mComposedIn = -1;
}

// The corner image goes first into an empty atlas.
bool DrawList::PlaceCorner() {
    if (mAtlas.Width() != 0) {
        return true;
    }
    return !mCorner || mAtlas.PlaceAtCorner(mCorner, mCornerWidth, mCornerHeight, mCornerWidth);
}

DrawList::Placement DrawList::Place(const unsigned char* rows, int width, int height, int pitch,
                                    AtlasArea* area) {
    PlaceCorner();
    const int oldWidth = mAtlas.Width();
    const int oldHeight = mAtlas.Height();
    int x = 0, y = 0;
    switch (mAtlas.Place(rows, width, height, pitch, &x, &y)) {
    case GlyphAtlas::kPlaced:
        break;
    case GlyphAtlas::kTooLarge:
        return kNothing;
    case GlyphAtlas::kFull:
        mOverflowed = true;
        return kNoRoom;
    }
    if (oldWidth != 0 && (mAtlas.Width() != oldWidth || mAtlas.Height() != oldHeight)) {
        Rescale(oldWidth, oldHeight);
    }
    area->x = x;
    area->y = y;
    area->width = width;
    area->height = height;
    return kPlaced;
}

// Vertices already added keep their texels when the atlas grows; their coordinates shrink by
// the growth, a power of two, so exactly.
void DrawList::Rescale(int oldWidth, int oldHeight) {
    const float s = static_cast<float>(oldWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(oldHeight) / static_cast<float>(mAtlas.Height());
    for (Vertex& vertex : mVertices) {
        vertex.s *= s;
        vertex.t *= t;
    }
    Changed(0, mVertices.size());
    Revise();
}

void DrawList::Changed(std::size_t from, std::size_t to) {
    if (mChangedFrom == mChangedTo) {
        mChangedFrom = from;
        mChangedTo = to;
        return;
    }
    mChangedFrom = std::min(mChangedFrom, from);
    mChangedTo = std::max(mChangedTo, to);
}

// The next vertex, written only where it differs from the one there.
void DrawList::Put(const Vertex& vertex) {
    if (mCount == mVertices.size()) {
        mVertices.push_back(vertex);
        Changed(mCount, mCount + 1);
    } else if (std::memcmp(&mVertices[mCount], &vertex, sizeof(Vertex)) != 0) {
        mVertices[mCount] = vertex;
        Changed(mCount, mCount + 1);
    }
    ++mCount;
}

void DrawList::SetColor(const float rgba[4]) {
    for (int i = 0; i < 4; ++i) {
        mColor[i] = rgba[i];
    }
}

void DrawList::SetColor(float r, float g, float b, float a) {
    const float rgba[4] = {r, g, b, a};
    SetColor(rgba);
}

bool DrawList::MayShow(float left, float bottom, float right, float top) const {
    return !(right <= 0 || left >= mViewportWidth || top <= 0 || bottom >= mViewportHeight);
}

// A glyph quad is whole pixels mapped a texel to a pixel, so a part of it beyond the
// viewport's edge (itself on a pixel edge) is cut off by whole texels: the pixels left sample
// the texels they sampled, and the rasteriser clips nothing.
void DrawList::AddGlyph(float left, float top, const AtlasArea& area) {
    float right = left + static_cast<float>(area.width);
    float bottom = top - static_cast<float>(area.height);
    if (!MayShow(left, bottom, right, top)) {
        return;
    }
    float s0 = static_cast<float>(area.x);
    float s1 = static_cast<float>(area.x + area.width);
    float t0 = static_cast<float>(area.y);
    float t1 = static_cast<float>(area.y + area.height);
    if (left < 0) {
        s0 -= left;
        left = 0;
    }
    if (right > mViewportWidth) {
        s1 -= right - mViewportWidth;
        right = mViewportWidth;
    }
    if (top > mViewportHeight) {
        t0 += top - mViewportHeight;
        top = mViewportHeight;
    }
    if (bottom < 0) {
        t1 += bottom;
        bottom = 0;
    }
    // The atlas's sides are powers of two: multiplying by the inverse divides exactly.
    const float perWidth = 1.0f / static_cast<float>(mAtlas.Width());
    const float perHeight = 1.0f / static_cast<float>(mAtlas.Height());
    s0 *= perWidth;
    s1 *= perWidth;
    t0 *= perHeight;
    t1 *= perHeight;
    CountQuadVertices(4);
    const float* c = mColor;
    // Corners in FTGL's order: top-left, bottom-left, bottom-right, top-right.
    Put({left, top, s0, t0, c[0], c[1], c[2], c[3]});
    Put({left, bottom, s0, t1, c[0], c[1], c[2], c[3]});
    Put({right, bottom, s1, t1, c[0], c[1], c[2], c[3]});
    Put({right, top, s1, t0, c[0], c[1], c[2], c[3]});
}

void DrawList::StopKeeping(LaidOutText& text) {
    const auto from = mVertices.begin() + static_cast<std::ptrdiff_t>(mKeptFrom);
    text.vertices.assign(from, from + static_cast<std::ptrdiff_t>(mCount - mKeptFrom));
    text.atlasWidth = mAtlas.Width();
    text.atlasHeight = mAtlas.Height();
    text.listedIn = mComposition;
    text.listedAt = mKeptFrom;
}

void DrawList::AddKept(LaidOutText& text) {
    AddKept(text, text.vertices.size());
}

void DrawList::AddKept(LaidOutText& text, std::size_t count) {
    count = std::min(count, text.vertices.size());
    if (count == 0) {
        return;
    }
    const std::size_t first = mCount;
    CountQuadVertices(static_cast<int>(count));
    // The atlas may have grown since, by powers of two: the coordinates shrink exactly.
    const bool grown = text.atlasWidth != mAtlas.Width() || text.atlasHeight != mAtlas.Height();
    const float s = static_cast<float>(text.atlasWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(text.atlasHeight) / static_cast<float>(mAtlas.Height());
    const float* c = mColor;
    const Vertex& kept = text.vertices.front();
    const bool recoloured = kept.r != c[0] || kept.g != c[1] || kept.b != c[2] || kept.a != c[3];
    // Added as it was kept, where it was in the last composition: those vertices are still
    // there. Added otherwise, the list holds other vertices than the text's.
    const bool asKept = !grown && !recoloured;
    const bool inPlace = asKept && text.listedIn == mComposition - 1 && text.listedAt == first &&
                         first + count <= mVertices.size();
    text.listedIn = asKept ? mComposition : -1;
    text.listedAt = first;
    if (inPlace) {
        mCount += count;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Vertex vertex = text.vertices[i];
        if (grown) {
            vertex.s *= s;
            vertex.t *= t;
        }
        if (recoloured) {
            vertex.r = c[0];
            vertex.g = c[1];
            vertex.b = c[2];
            vertex.a = c[3];
        }
        Put(vertex);
    }
}

// The next count vertices are corners of quads: they join the last command when it draws
// quads.
void DrawList::CountQuadVertices(int count) {
    if (mCommands.empty() || mCommands.back().primitive != kQuads) {
        mCommands.push_back({0, kQuads, static_cast<int>(mCount), 0});
    }
    mCommands.back().count += count;
}

void DrawList::Add(float x, float y, float s, float t) {
    CountQuadVertices(1);
    const float* c = mColor;
    Put({x, y, s, t, c[0], c[1], c[2], c[3]});
}

// A block of full coverage, so that a flat shape modulated by it keeps its colour exactly. Its
// middle lies between texels of the block, so filtering reads nothing else.
bool DrawList::PlaceWhite() {
    if (mWhiteEpoch == mAtlas.Epoch() && mAtlas.Width() != 0) {
        return true;
    }
    const int side = 4;
    const unsigned char white[side * side] = {255, 255, 255, 255, 255, 255, 255, 255,
                                              255, 255, 255, 255, 255, 255, 255, 255};
    if (Place(white, side, side, side, &mWhite) != kPlaced) {
        return false;
    }
    mWhiteEpoch = mAtlas.Epoch();
    return true;
}

void DrawList::AddShape(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!PlaceWhite()) {
        return;
    }
    const float s =
        static_cast<float>(mWhite.x + mWhite.width / 2) / static_cast<float>(mAtlas.Width());
    const float t =
        static_cast<float>(mWhite.y + mWhite.height / 2) / static_cast<float>(mAtlas.Height());
    Add(static_cast<float>(x0), static_cast<float>(y0), s, t);
    Add(static_cast<float>(x1), static_cast<float>(y1), s, t);
    Add(static_cast<float>(x2), static_cast<float>(y2), s, t);
    Add(static_cast<float>(x3), static_cast<float>(y3), s, t);
}

void DrawList::AddRect(int left, int bottom, int right, int top) {
    AddShape(left, top, left, bottom, right, bottom, right, top);
}

void DrawList::AddLineLoop(const int* corners, int count) {
    if (count <= 0 || !PlaceWhite()) {
        return;
    }
    const float s =
        static_cast<float>(mWhite.x + mWhite.width / 2) / static_cast<float>(mAtlas.Width());
    const float t =
        static_cast<float>(mWhite.y + mWhite.height / 2) / static_cast<float>(mAtlas.Height());
    mCommands.push_back({0, kLineLoop, static_cast<int>(mCount), 0});
    for (int corner = 0; corner < count; ++corner) {
        const float* c = mColor;
        Put({static_cast<float>(corners[2 * corner]), static_cast<float>(corners[2 * corner + 1]),
             s, t, c[0], c[1], c[2], c[3]});
        mCommands.back().count += 1;
    }
}

void DrawList::AddCornerImage(int left, int bottom, int right, int top) {
    if (!mCorner || !PlaceCorner() || mAtlas.Width() == 0) {
        return;
    }
    const float s = static_cast<float>(mCornerWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(mCornerHeight) / static_cast<float>(mAtlas.Height());
    const float l = static_cast<float>(left), b = static_cast<float>(bottom),
                r = static_cast<float>(right), u = static_cast<float>(top);
    Add(l, u, 0, 0);
    Add(l, b, 0, t);
    Add(r, b, s, t);
    Add(r, u, s, 0);
}

int DrawList::Quads() const {
    int quads = 0;
    for (const Command& command : mCommands) {
        if (command.primitive == kQuads) {
            quads += command.count / 4;
        }
    }
    return quads;
}
