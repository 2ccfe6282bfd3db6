#pragma once
// Frames of a host around a HUD shader with hostile GL states applied (hostile_states.h): the
// shader made under some, its pass drawn under others, and the host's own state back after
// each; the GL state (errors included) and depth buffer compared around every creation and
// pass. What the validator's host-state case and the suite's tests of host states share.

#include <string>
#include <vector>

#include <hostkit/framebuffer.h>
#include <hostkit/host.h>

#include "gl_state.h"
#include "hostile_states.h"

namespace testing_support {

// Everything the HUD draws: every item, labels, the timeline with markers, the reticle, a
// recording whose bloop light flashes, a translucent font colour; later, new texts (new glyphs,
// characters the faces lack among them) under the save veil with a new message. Settings that
// are refused are added to failures.
void ShowEverything(hostkit::Host& host, ORSDK2015::FBShader& hud, bool later,
                    std::vector<std::string>* failures);

int DifferentPixels(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b);

// The states' names joined, or the host's own state.
std::string Names(const std::vector<int>& hostile);

// When a hostile state is met: the shader made and drawn under it; made over the host's own
// state and drawn under it; made under it and drawn over the host's own; new glyphs met under
// it and then drawn over the host's own.
enum Moment { kMadeAndDrawnUnder, kDrawnUnder, kMadeUnderDrawnClean, kNewGlyphsUnder };
extern const char* const kMoments[4];

class HudFrames {
public:
    // Failures are added to failures, each named.
    HudFrames(hostkit::Host& host, const HostObjects& objects, std::vector<std::string>* failures)
        : mHost(host), mObjects(objects), mFailures(*failures) {}

    // One frame: cleared; the shader made first when *hud is null, under made; its content
    // set (later or not); its pass drawn under drawn; then the host's own state back. The
    // frame's pixels.
    hostkit::Framebuffer Frame(const std::vector<int>& made, const std::vector<int>& drawn,
                               ORSDK2015::FBShader** hud, bool later, const std::string& name);
    // A new shader through the moment under the hostile states, its pictures compared with
    // those of the content over the host's own state on a plain viewer (references[later]).
    void Through(Moment moment, const std::vector<int>& hostile,
                 const hostkit::Framebuffer references[2], const std::string& name);
    void Compare(const hostkit::Framebuffer& drawn, const hostkit::Framebuffer& reference,
                 const std::string& name);

private:
    void Apply(const std::vector<int>& hostile);
    void Unwind();
    void Expect(const GlState& before, const std::string& what);

    hostkit::Host& mHost;
    const HostObjects& mObjects;
    std::vector<std::string>& mFailures;
    std::vector<GLint> mDepths;
};

} // namespace testing_support
