// host-state: shaders made and drawn over the GL state a host's viewer may leave behind, one
// hostile state at a time and then seeded combinations of them, each at the four moments that
// matter (the shader made and drawn under it; made over the host's own state and drawn under
// it; made under it and drawn over the host's own; new glyphs met under it and then drawn over
// the host's own), on a plain, a multisampled and an sRGB viewer. The HUD's pixels must be
// those a plain viewer shows over the host's own state, and the GL state (errors included) and
// depth buffer after each creation and pass those before them.

#include <algorithm>
#include <string>
#include <vector>

#include <hostkit/framebuffer.h>

#include "cases.h"
#include "gl_state.h"
#include "hostile_states.h"
#include "hud_content.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

namespace {

const int kWidth = 640;
const int kHeight = 360;

std::string Names(const std::vector<int>& hostile) {
    std::string names;
    for (int index : hostile) {
        names += (names.empty() ? "" : " + ") + std::string(HostileStates()[index].name);
    }
    return names.empty() ? "the host's own state" : names;
}

enum Moment { kMadeAndDrawnUnder, kDrawnUnder, kMadeUnderDrawnClean, kNewGlyphsUnder };
const char* const kMoments[] = {"made and drawn under it", "drawn under it",
                                "made under it, drawn clean",
                                "new glyphs met under it, drawn clean"};

// Frames of the host with hostile states applied around a shader's creation and its passes.
class Frames {
public:
    Frames(hostkit::Host& host, const HostObjects& objects, Report& report)
        : mHost(host), mObjects(objects), mReport(report) {}

    // One frame: cleared; the shader made first when *hud is null, under made; its content
    // set (later or not); its pass drawn under drawn; then the host's own state back. The
    // frame's pixels; the failures named after name.
    hostkit::Framebuffer Frame(const std::vector<int>& made, const std::vector<int>& drawn,
                               ZRHUDShader** hud, bool later, const std::string& name) {
        mHost.BeginFrame();
        if (!*hud) {
            mHost.SetRecording(false);
            Apply(made);
            const testing_support::GlState before = testing_support::CaptureGlState();
            *hud = AsHud(mHost.CreateShader());
            Expect(before, name + ": making the shader");
            Unwind();
            if (!*hud) {
                mReport.Fail(name + ": the shader was not made");
                mHost.EndFrame();
                return hostkit::Framebuffer();
            }
            mHost.SetRecording(true);
            mHost.SetPlaying(true);
        }
        ShowEverything(mHost, **hud, later, mReport);
        Apply(drawn);
        const std::vector<float> depthBefore = mHost.Context().ReadDepth();
        const testing_support::GlState before = testing_support::CaptureGlState();
        mHost.DrawShaders();
        Expect(before, name + ": the pass");
        if (mHost.Context().ReadDepth() != depthBefore) {
            mReport.Fail(name + ": the pass wrote the depth buffer");
        }
        Unwind();
        mHost.EndFrame();
        glFinish();
        return mHost.Context().ReadPixels();
    }

    void Compare(const hostkit::Framebuffer& drawn, const hostkit::Framebuffer& reference,
                 const std::string& name) {
        const int different = DifferentPixels(drawn, reference);
        if (different != 0) {
            mReport.Fail(name + ": " + std::to_string(different) + " pixels differ from the " +
                         "HUD over the host's own state on a plain viewer");
        }
    }

    // A new shader through moment, under the hostile states; its pictures compared with those
    // of the content over the host's own state (references[later]).
    void Through(Moment moment, const std::vector<int>& hostile,
                 const hostkit::Framebuffer references[2], const std::string& name) {
        ZRHUDShader* hud = nullptr;
        const std::vector<int> clean;
        const std::string named = name + " (" + kMoments[moment] + ")";
        switch (moment) {
        case kMadeAndDrawnUnder:
            Compare(Frame(hostile, hostile, &hud, false, named), references[0], named);
            break;
        case kDrawnUnder:
            Frame(clean, clean, &hud, false, named);
            Compare(Frame(clean, hostile, &hud, false, named), references[0], named);
            break;
        case kMadeUnderDrawnClean:
            Compare(Frame(hostile, clean, &hud, false, named), references[0], named);
            break;
        case kNewGlyphsUnder:
            Frame(clean, clean, &hud, false, named);
            Compare(Frame(clean, hostile, &hud, true, named), references[1], named);
            Compare(Frame(clean, clean, &hud, true, named + ", then"), references[1], named);
            break;
        }
        mHost.DestroyShader(hud);
    }

private:
    // The validator's own saves first, then the states (those that fill stacks last).
    void Apply(const std::vector<int>& hostile) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
            glMatrixMode(mode);
            glPushMatrix();
        }
        for (GLenum depth :
             {GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH, GL_MODELVIEW_STACK_DEPTH,
              GL_PROJECTION_STACK_DEPTH, GL_TEXTURE_STACK_DEPTH}) {
            mDepths.push_back(0);
            glGetIntegerv(depth, &mDepths.back());
        }
        std::vector<int> order = hostile;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) {
            return !HostileStates()[a].fillsStacks && HostileStates()[b].fillsStacks;
        });
        for (int index : order) {
            HostileStates()[index].apply(mObjects);
        }
        // A hostile state may itself raise an error: that one is the host's, read here, so
        // that only the shader's own would show.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // Back to the host's own state: the stacks down to the validator's saves, what they do not
    // hold set back, and the saves popped.
    void Unwind() {
        glActiveTexture(GL_TEXTURE0);
        const GLenum modes[][2] = {{GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH},
                                   {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                                   {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH}};
        for (int i = 0; i < 3; ++i) {
            glMatrixMode(modes[i][0]);
            for (GLint d = Depth(modes[i][1]); d > mDepths[2 + i]; --d) {
                glPopMatrix();
            }
        }
        for (GLint d = Depth(GL_CLIENT_ATTRIB_STACK_DEPTH); d > mDepths[1]; --d) {
            glPopClientAttrib();
        }
        for (GLint d = Depth(GL_ATTRIB_STACK_DEPTH); d > mDepths[0]; --d) {
            glPopAttrib();
        }
        mDepths.clear();
        ResetUnstackedState(mObjects);
        for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
            glMatrixMode(mode);
            glPopMatrix();
        }
        glMatrixMode(GL_MODELVIEW);
        glPopClientAttrib();
        glPopAttrib();
        if (glGetError() != GL_NO_ERROR) {
            mReport.Fail("the validator's own state handling raised an error");
        }
    }

    static GLint Depth(GLenum what) {
        GLint depth = 0;
        glGetIntegerv(what, &depth);
        return depth;
    }

    void Expect(const testing_support::GlState& before, const std::string& what) {
        const std::string changed =
            testing_support::Differences(before, testing_support::CaptureGlState());
        if (!changed.empty()) {
            mReport.Fail(what + " changed GL state: " + changed);
        }
    }

    hostkit::Host& mHost;
    const HostObjects& mObjects;
    Report& mReport;
    std::vector<GLint> mDepths;
};

struct Viewer {
    const char* name;
    hostkit::FramebufferFormat format;
    // Creation and uploads do not depend on the framebuffer: only the plain viewer takes the
    // moments that draw clean.
    bool everyMoment;
};

const Viewer kViewers[] = {{"a plain viewer", {0, false}, true},
                           {"a multisampled viewer", {4, false}, false},
                           {"an sRGB viewer", {0, true}, false}};

} // namespace

void HostState(const Run& run, Report& report) {
    Random random(run.seed);
    hostkit::Framebuffer references[2];
    int drawn = 0;
    for (const Viewer& viewer : kViewers) {
        auto host = StartHost(kWidth, kHeight, hostkit::DefaultPluginPath(), report, viewer.format);
        if (!host) {
            return;
        }
        const HostObjects objects = MakeHostObjects();
        Frames frames(*host, objects, report);
        const std::vector<int> clean;
        // The host's own state: on the plain viewer the references, on the others the same.
        for (int later = 0; later < 2; ++later) {
            ZRHUDShader* hud = nullptr;
            const std::string name = std::string("the host's own state on ") + viewer.name;
            if (later) {
                frames.Frame(clean, clean, &hud, false, name);
            }
            const hostkit::Framebuffer own = frames.Frame(clean, clean, &hud, later, name);
            host->DestroyShader(hud);
            if (&viewer == &kViewers[0]) {
                references[later] = own;
            } else {
                frames.Compare(own, references[later], name);
            }
        }
        const int moments = viewer.everyMoment ? 4 : 2;
        for (int i = 0; i < static_cast<int>(HostileStates().size()); ++i) {
            for (int moment = 0; moment < moments; ++moment) {
                frames.Through(static_cast<Moment>(moment), {i}, references,
                               Names({i}) + " on " + viewer.name);
                ++drawn;
            }
        }
        for (int combination = run.Count(viewer.everyMoment ? 8 : 3, 150); combination > 0;
             --combination) {
            std::vector<int> hostile;
            for (int n = 2 + random.Below(3); n > 0; --n) {
                hostile.push_back(random.Below(static_cast<int>(HostileStates().size())));
            }
            const Moment moment = static_cast<Moment>(random.Below(moments));
            frames.Through(moment, hostile, references, Names(hostile) + " on " + viewer.name);
            ++drawn;
        }
        DeleteHostObjects(objects);
    }
    report.Figure(std::to_string(HostileStates().size()) + " hostile states, " +
                  std::to_string(drawn) + " shaders through the moments over them and their " +
                  "combinations, on three viewers");
}

} // namespace validator
