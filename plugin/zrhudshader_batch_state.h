#pragma once
// The vertex arrays draw batches draw from, set once for the whole of a pass: positions,
// texture coordinates and colours from client memory, with every other array off; where the
// context has vertex array objects, in its default one (the only kind that takes pointers into
// client memory). The host's arrays there are read first and set back exactly by End; an object
// of its own that the host had bound is bound again. Texturing and blending are the caller's.

#include <vector>

struct GlFeatures;

struct BatchStateBackup {
    // One of the three arrays the batches point at, as the host had it.
    struct Array {
        unsigned char enabled;
        int size, type, stride, buffer;
        void* pointer;
    };
    // An array the pass switched off: a conventional one, unit's texture coordinates or a
    // generic attribute.
    struct Off {
        unsigned int array; // GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY ..., or 0 for a generic one
        int index;          // the unit, or the generic attribute
    };
    int vertexArray = 0;
    int arrayBuffer = 0;
    int clientTexture = 0;
    Array positions, coordinates, colors;
    std::vector<Off> switchedOff;
};

// With the GL context current, of those features. The backup keeps room for what it saves, so
// that only the first use allocates.
void BeginBatchDrawing(const GlFeatures& features, BatchStateBackup* backup);
void EndBatchDrawing(const BatchStateBackup& backup);
