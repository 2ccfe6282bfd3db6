/*
 * Reads the colour and the depth of a viewer's picture back into memory. ReadPixels and ReadDepth
 * make the context current and pass on to the Bound variants, which make nothing current
 * themselves and read whatever framebuffer is bound. Those size a tightly packed buffer from Width
 * and Height and hold a PlainReading across glReadPixels, so that GL fills just that buffer.
 */
#include "hostkit/viewer_context.h"

#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace hostkit {

namespace {

// Pixels read as they are stored, whatever packing, pack buffer or pixel transfer the host has
// left (a read back in the middle of its drawing included), which are set back after. Set by
// hand, not pushed: the host's attribute stacks may be full.
class PlainReading {
public:
    PlainReading() {
        // The pack buffer goes first: while one is bound, glReadPixels takes its pointer as an
        // offset into that buffer and not as memory.
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &mPackBuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        for (Store& store : mStores) {
            glGetIntegerv(store.name, &store.value);
            glPixelStorei(store.name, store.plain);
        }
        for (Transfer& transfer : mTransfers) {
            glGetFloatv(transfer.name, &transfer.value);
            glPixelTransferf(transfer.name, transfer.plain);
        }
    }
    ~PlainReading() {
        for (const Transfer& transfer : mTransfers) {
            glPixelTransferf(transfer.name, transfer.value);
        }
        for (const Store& store : mStores) {
            glPixelStorei(store.name, store.value);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(mPackBuffer));
    }
    PlainReading(const PlainReading&) = delete;
    PlainReading& operator=(const PlainReading&) = delete;

private:
    struct Store {
        GLenum name;
        GLint plain;
        GLint value;
    };
    struct Transfer {
        GLenum name;
        GLfloat plain;
        GLfloat value;
    };
    GLint mPackBuffer = 0;
    // Alignment 1 leaves no padding between rows. Under an alignment of 8, a row of 3 RGBA pixels,
    // 12 bytes, would take 16, and the read would run past the vector.
    Store mStores[6] = {{GL_PACK_ALIGNMENT, 1, 0},  {GL_PACK_ROW_LENGTH, 0, 0},
                        {GL_PACK_SKIP_ROWS, 0, 0},  {GL_PACK_SKIP_PIXELS, 0, 0},
                        {GL_PACK_SWAP_BYTES, 0, 0}, {GL_PACK_LSB_FIRST, 0, 0}};
    Transfer mTransfers[11] = {
        {GL_MAP_COLOR, 0, 0},   {GL_RED_SCALE, 1, 0},   {GL_GREEN_SCALE, 1, 0},
        {GL_BLUE_SCALE, 1, 0},  {GL_ALPHA_SCALE, 1, 0}, {GL_RED_BIAS, 0, 0},
        {GL_GREEN_BIAS, 0, 0},  {GL_BLUE_BIAS, 0, 0},   {GL_ALPHA_BIAS, 0, 0},
        {GL_DEPTH_SCALE, 1, 0}, {GL_DEPTH_BIAS, 0, 0}};
};

} // namespace

Framebuffer ViewerContext::ReadPixels() {
    MakeCurrent();
    return ReadBoundPixels();
}

std::vector<float> ViewerContext::ReadDepth() {
    MakeCurrent();
    return ReadBoundDepth();
}

Framebuffer ViewerContext::ReadBoundPixels() {
    const int width = Width();
    const int height = Height();
    // The cast comes first so that the product is not an int: 30000 x 30000 x 4 is 3.6 billion,
    // more than a 32-bit int holds.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    PlainReading plain;
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return Framebuffer(width, height, std::move(rgba));
}

std::vector<float> ViewerContext::ReadBoundDepth() {
    std::vector<float> depth(static_cast<std::size_t>(Width()) * Height());
    PlainReading plain;
    // One float a pixel, the bottom row first, as GL counts rows from the lower left.
    glReadPixels(0, 0, Width(), Height(), GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

} // namespace hostkit
