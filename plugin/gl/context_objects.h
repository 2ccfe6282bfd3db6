#pragma once
// The GL objects one shader draws with in one GL context, and what the pass knows of that
// context. A host may draw the same shader in several viewer panes whose contexts share no
// objects: each context gets its own, made the first time the shader draws there, and each
// context's are deleted only while that context is current (a context that has ended took its
// objects with it).

#include <memory>
#include <vector>

#include "gl/features.h"
#include "gl/renderer.h"

struct ContextObjects {
    const void* context = nullptr;
    GlFeatures features;
    // An empty object that names the context: objects of its kind are never shared between
    // contexts, so a context that has not got it (labelled, where the GL keeps labels) is
    // another one, made where an ended one was. A vertex array object, or where the context has
    // none a query object, which exists once it has been begun and ended.
    unsigned int marker = 0;
    // GL_VERTEX_ARRAY or GL_QUERY: the marker's kind, as the GL's labels name it.
    unsigned int markerKind = 0;
    // The atlas's copy in this context; 0 until first drawn there.
    unsigned int atlasTexture = 0;
    // Keeps a program of the host that is flagged for deletion alive while the pass has it
    // unbound; made when first needed.
    unsigned int holdingPipeline = 0;
    // Where the context has vertex array objects, the pass draws from one of its own, its
    // arrays in a buffer of its own that holds the vertices of the list revision last drawn
    // (0: none), in bytes of room; made on first use.
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    long long bufferRevision = 0;
    long bufferSize = 0;
    // The host's state while a pass changes it.
    GlBackup backup;
};

class ContextObjectsList {
public:
    ContextObjectsList() = default;
    ContextObjectsList(const ContextObjectsList&) = delete;
    ContextObjectsList& operator=(const ContextObjectsList&) = delete;

    // The current context's objects, made on first use there; null with no context current, or
    // while the context has no marker: where it lacks both vertex array objects and queries, or
    // runs a query of every kind the marker could be made with (tried again on the next call).
    ContextObjects* Current();
    // The same, but null where none were made.
    ContextObjects* Existing();
    // Deletes the objects of the current context and forgets every context's: the others' names
    // are left to their contexts' end. Nothing is deleted when the list goes without it.
    void Release();

private:
    std::vector<std::unique_ptr<ContextObjects>> mContexts;
};
