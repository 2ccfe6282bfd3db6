#pragma once
// The GL state that draw batches draw with, set once for the whole of a pass: 2-D texturing
// modulated by the vertex colours, and vertex, texture-coordinate and colour arrays from client
// memory. Blending is the caller's. End puts back everything Begin changed.

struct BatchStateBackup {
    int texture = 0;
    int textureEnvMode = 0;
    int arrayBuffer = 0;
    int vertexArray = 0;
    unsigned char texturing = 0;
};

// With the GL context current.
void BeginBatchDrawing(BatchStateBackup* backup);
void EndBatchDrawing(const BatchStateBackup& backup);
