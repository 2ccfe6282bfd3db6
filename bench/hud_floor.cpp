#include "hud_floor.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <GL/gl.h>

namespace {

int PowerOfTwoFrom(int size) {
    int power = 1;
    while (power < size) {
        power *= 2;
    }
    return power;
}

// One of the pass's textures as RGBA texels, bottom row first as GL holds them; an alpha
// texture's colour is white, which modulates the fragment's colour as the alpha texture does.
struct Texels {
    int width = 0, height = 0;
    bool repeats = true; // wraps at its edges, else clamps
    std::vector<std::uint8_t> rgba;
    std::uint8_t* At(int x, int y) { return &rgba[4 * (static_cast<std::size_t>(y) * width + x)]; }
};

Texels Read(unsigned int texture) {
    Texels texels;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint format = 0, wrapS = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texels.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texels.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    texels.repeats = wrapS == GL_REPEAT;
    texels.rgba.resize(4 * static_cast<std::size_t>(texels.width) * texels.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
    if (format == GL_ALPHA || format == GL_ALPHA8) {
        for (std::size_t i = 0; i < texels.rgba.size(); i += 4) {
            texels.rgba[i] = texels.rgba[i + 1] = texels.rgba[i + 2] = 255;
        }
    }
    return texels;
}

} // namespace

HudFloor::HudFloor(const gl_calls::Capture& capture, int width, int height)
    : mWidth(width), mHeight(height) {
    if (capture.uncopied > 0) {
        mProblem = "the pass drew what the capture could not copy";
        return;
    }
    for (const gl_calls::Draw& draw : capture.draws) {
        if (draw.mode != GL_QUADS || draw.texture == 0) {
            mProblem = "the pass drew other than textured quads";
            return;
        }
    }
    if (capture.draws.empty()) {
        mProblem = "the pass drew nothing";
        return;
    }
    MergeTextures(capture);
}

HudFloor::~HudFloor() {
    if (mTexture) {
        glDeleteTextures(1, &mTexture);
    }
}

// Each texture the pass drew with, a texel of its own wrapping round it, one above the other
// in one texture; the texture coordinates move by whole texels over sides that are powers of
// two, so exactly, and sample the same texels with the same weights.
bool HudFloor::MergeTextures(const gl_calls::Capture& capture) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    std::map<unsigned int, Texels> sources;
    std::map<unsigned int, int> rowOf;
    int merged = 0, widest = 0;
    for (const gl_calls::Draw& draw : capture.draws) {
        if (sources.count(draw.texture)) {
            continue;
        }
        Texels texels = Read(draw.texture);
        rowOf[draw.texture] = merged + 1;
        merged += texels.height + 2;
        widest = std::max(widest, texels.width + 2);
        sources[draw.texture] = std::move(texels);
    }
    const int width = PowerOfTwoFrom(widest);
    const int height = PowerOfTwoFrom(merged);
    std::vector<std::uint8_t> rgba(4 * static_cast<std::size_t>(width) * height, 0);
    for (auto& [texture, texels] : sources) {
        const int row = rowOf[texture];
        for (int y = -1; y <= texels.height; ++y) {
            for (int x = -1; x <= texels.width; ++x) {
                // The border as the texture's own wrap would read it.
                auto fold = [&](int at, int size) {
                    return at < 0       ? (texels.repeats ? size - 1 : 0)
                           : at >= size ? (texels.repeats ? 0 : size - 1)
                                        : at;
                };
                const std::uint8_t* from = texels.At(fold(x, texels.width), fold(y, texels.height));
                std::copy(from, from + 4,
                          &rgba[4 * (static_cast<std::size_t>(row + y) * width + 1 + x)]);
            }
        }
    }
    for (const gl_calls::Draw& draw : capture.draws) {
        const Texels& texels = sources[draw.texture];
        const float row = static_cast<float>(rowOf[draw.texture]);
        for (gl_calls::Vertex vertex : draw.vertices) {
            vertex.s = (vertex.s * texels.width + 1.0f) / width;
            vertex.t = (vertex.t * texels.height + row) / height;
            mVertices.push_back(vertex);
        }
    }
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return true;
}

void HudFloor::Draw() {
    if (!mProblem.empty()) {
        return;
    }
    // A pixel-exact projection over a host that leaves identity matrices, the default texture
    // environment (modulate) and everything else off.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, mWidth, 0, mHeight, -1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const gl_calls::Vertex* first = mVertices.data();
    glVertexPointer(2, GL_FLOAT, sizeof(gl_calls::Vertex), &first->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(gl_calls::Vertex), &first->s);
    glColorPointer(4, GL_FLOAT, sizeof(gl_calls::Vertex), &first->r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mVertices.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
