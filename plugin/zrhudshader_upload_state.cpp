/*
 * Puts GL's texel unpacking and pixel transfer into a neutral state for the uploads made during
 * its lifetime, then restores what it found. The constructor reads a setting and, where it differs
 * from the neutral value, notes the host's value in a fixed array before overwriting it; the
 * destructor writes the noted entries back. Both act on the current context, so the one current at
 * construction must be current again at destruction.
 */
#include "zrhudshader_upload_state.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "zrhudshader_gl_features.h"

namespace {

// How texels are read from client memory, besides the alignment: all 0 (off) for rows as they
// lie.
const GLenum kUnpacking[] = {
    GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST,   GL_UNPACK_ROW_LENGTH,  GL_UNPACK_IMAGE_HEIGHT,
    GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_IMAGES,
};

// What pixel transfer does to every texel on its way into a texture; the imaging subset adds
// scales and biases after convolution and after the colour matrix.
struct Transfer {
    GLenum name;
    // The value at which this step leaves a texel unchanged: 1 for a scale, 0 for a bias, a shift
    // or the colour map switch.
    GLfloat plain;
    // Such a setting is asked for only when features.imaging is set; a GL without the subset
    // answers its name with GL_INVALID_ENUM.
    bool imaging;
};
// mTransfers in the header has 27 places, one for each row here, so a row added here needs another
// place there.
const Transfer kTransfer[] = {
    {GL_MAP_COLOR, 0, false},
    {GL_RED_SCALE, 1, false},
    {GL_GREEN_SCALE, 1, false},
    {GL_BLUE_SCALE, 1, false},
    {GL_ALPHA_SCALE, 1, false},
    {GL_RED_BIAS, 0, false},
    {GL_GREEN_BIAS, 0, false},
    {GL_BLUE_BIAS, 0, false},
    {GL_ALPHA_BIAS, 0, false},
    {GL_INDEX_SHIFT, 0, false},
    {GL_INDEX_OFFSET, 0, false},
    {GL_POST_CONVOLUTION_RED_SCALE, 1, true},
    {GL_POST_CONVOLUTION_GREEN_SCALE, 1, true},
    {GL_POST_CONVOLUTION_BLUE_SCALE, 1, true},
    {GL_POST_CONVOLUTION_ALPHA_SCALE, 1, true},
    {GL_POST_CONVOLUTION_RED_BIAS, 0, true},
    {GL_POST_CONVOLUTION_GREEN_BIAS, 0, true},
    {GL_POST_CONVOLUTION_BLUE_BIAS, 0, true},
    {GL_POST_CONVOLUTION_ALPHA_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_RED_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_GREEN_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_BLUE_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_ALPHA_SCALE, 1, true},
    {GL_POST_COLOR_MATRIX_RED_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_GREEN_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_BLUE_BIAS, 0, true},
    {GL_POST_COLOR_MATRIX_ALPHA_BIAS, 0, true},
};

// The diagonal lies at 0, 5, 10 and 15, the multiples of 5. The comparison is exact, so a matrix
// off by a rounding error counts as changed.
bool IsIdentity(const GLfloat m[16]) {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) {
            return false;
        }
    }
    return true;
}

} // namespace

UploadState::UploadState(const GlFeatures& features, int alignment) {
    if (features.unpackBuffers) {
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &mUnpackBuffer);
        // With an unpack buffer bound, GL takes an upload's pointer as an offset into that buffer,
        // not as client memory.
        if (mUnpackBuffer != 0) {
            glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        }
    }
    GLint value = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    if (value != alignment) {
        mStores[mStoreCount++] = {GL_UNPACK_ALIGNMENT, static_cast<double>(value)};
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    // These seven and the alignment can fill the 8 places of mStores exactly.
    for (GLenum store : kUnpacking) {
        glGetIntegerv(store, &value);
        if (value != 0) {
            mStores[mStoreCount++] = {store, static_cast<double>(value)};
            glPixelStorei(store, 0);
        }
    }
    GLfloat transfer = 0;
    for (const Transfer& setting : kTransfer) {
        if (setting.imaging && !features.imaging) {
            continue;
        }
        glGetFloatv(setting.name, &transfer);
        if (transfer != setting.plain) {
            mTransfers[mTransferCount++] = {setting.name, transfer};
            glPixelTransferf(setting.name, setting.plain);
        }
    }
    if (!features.imaging) {
        return;
    }
    for (unsigned int stage : features.offWhileUploading) {
        if (glIsEnabled(stage) && mSwitchedOffCount < 8) {
            mSwitchedOff[mSwitchedOffCount++] = stage;
            glDisable(stage);
        }
    }
    glGetFloatv(GL_COLOR_MATRIX, mColorMatrix);
    if (!IsIdentity(mColorMatrix)) {
        mColorMatrixSet = true;
        // glLoadIdentity works on whichever matrix the mode selects, so the host's mode is kept
        // and put back at once.
        glGetIntegerv(GL_MATRIX_MODE, &mMatrixMode);
        glMatrixMode(GL_COLOR);
        glLoadIdentity();
        glMatrixMode(static_cast<GLenum>(mMatrixMode));
    }
}

// Without the imaging subset mColorMatrix is never filled; mColorMatrixSet then stays false and
// keeps it from being loaded.
UploadState::~UploadState() {
    if (mColorMatrixSet) {
        glMatrixMode(GL_COLOR);
        glLoadMatrixf(mColorMatrix);
        glMatrixMode(static_cast<GLenum>(mMatrixMode));
    }
    for (int i = 0; i < mSwitchedOffCount; ++i) {
        glEnable(mSwitchedOff[i]);
    }
    for (int i = 0; i < mTransferCount; ++i) {
        glPixelTransferf(mTransfers[i].name, static_cast<GLfloat>(mTransfers[i].value));
    }
    for (int i = 0; i < mStoreCount; ++i) {
        glPixelStorei(mStores[i].name, static_cast<GLint>(mStores[i].value));
    }
    if (mUnpackBuffer != 0) {
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(mUnpackBuffer));
    }
}
