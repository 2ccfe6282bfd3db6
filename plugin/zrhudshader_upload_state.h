#pragma once
// Texels read from client memory exactly as laid out there, whatever the host has left for its
// own uploads: unpacking (alignment, row length, skips, swapped bytes, an unpack buffer) and
// pixel transfer (scales, biases, colour maps, index shifts, and the imaging subset's colour
// matrix, tables, convolution and histogram where the GL has them). A scope: its constructor
// sets all of it for the uploads that follow, its destructor sets the host's values back. Only
// what differs is touched, and nothing is pushed, so that a full attribute stack is no matter.

struct GlFeatures;

class UploadState {
public:
    // Rows of texels alignment bytes apart (1, 2, 4 or 8), with the context current.
    UploadState(const GlFeatures& features, int alignment);
    ~UploadState();
    UploadState(const UploadState&) = delete;
    UploadState& operator=(const UploadState&) = delete;

private:
    // A setting the scope changed, with the host's value.
    struct Changed {
        unsigned int name;
        double value;
    };
    Changed mStores[8];     // glPixelStorei
    Changed mTransfers[27]; // glPixelTransferf, as many as the table of them
    unsigned int mSwitchedOff[8];
    int mStoreCount = 0;
    int mTransferCount = 0;
    int mSwitchedOffCount = 0;
    int mUnpackBuffer = 0;
    bool mColorMatrixSet = false;
    float mColorMatrix[16];
    int mMatrixMode = 0;
};
