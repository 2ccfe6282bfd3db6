#include "composed_pass.h"

#include <GL/gl.h>

#include "gl/renderer.h"

namespace testing_support {

FrameSnapshot NothingShown(int width, int height) {
    FrameSnapshot snapshot;
    snapshot.width = width;
    snapshot.height = height;
    snapshot.aspect = 2.35;
    snapshot.statusOffset = 100000;
    return snapshot;
}

ComposedPass::~ComposedPass() {
    mObjects.Release();
}

void ComposedPass::Compose(const FrameSnapshot& snapshot) {
    ComposeHud(snapshot, text, list);
}

Framebuffer ComposedPass::Draw(hostkit::Host& host, const FrameSnapshot& snapshot) {
    Compose(snapshot);
    host.BeginFrame();
    ContextObjects* objects = mObjects.Current();
    if (objects) {
        RenderDrawList(*objects, list, snapshot.width, snapshot.height);
    }
    glFinish();
    return host.Context().ReadPixels();
}

bool SameList(const DrawList& a, const DrawList& b) {
    const auto& av = a.Vertices();
    const auto& bv = b.Vertices();
    const auto& ac = a.Commands();
    const auto& bc = b.Commands();
    if (av.size() != bv.size() || ac.size() != bc.size()) {
        return false;
    }
    for (std::size_t i = 0; i < av.size(); ++i) {
        const DrawList::Vertex& p = av[i];
        const DrawList::Vertex& q = bv[i];
        if (p.x != q.x || p.y != q.y || p.s != q.s || p.t != q.t || p.r != q.r || p.g != q.g ||
            p.b != q.b || p.a != q.a) {
            return false;
        }
    }
    for (std::size_t i = 0; i < ac.size(); ++i) {
        if (ac[i].texture != bc[i].texture || ac[i].primitive != bc[i].primitive ||
            ac[i].first != bc[i].first || ac[i].count != bc[i].count) {
            return false;
        }
    }
    return true;
}

} // namespace testing_support
