#include "hud_frames.h"

#include <algorithm>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <hostkit/property_text.h>

#include "compose/text_items.h"
#include "gl_state.h"

using namespace ORSDK2015;

namespace testing_support {

// Indexed by Moment, so the texts must keep the order of that enum.
const char* const kMoments[4] = {"made and drawn under it", "drawn under it",
                                 "made under it, drawn clean",
                                 "new glyphs met under it, drawn clean"};

namespace {

void Set(FBComponent& component, const std::string& name, const std::string& value,
         std::vector<std::string>* failures) {
    FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    // Holds the message for a property that is not found, since the test below then skips the
    // conversion.
    std::string error = "no property " + name;
    if (!property || !hostkit::SetPropertyFromText(*property, value, &error)) {
        failures->push_back("setting " + name + ": " + error);
    }
}

} // namespace

void ShowEverything(hostkit::Host& host, FBShader& hud, bool later,
                    std::vector<std::string>* failures) {
    for (const TextItem& item : kTextItems) {
        Set(hud, item.show, "true", failures);
    }
    for (const char* name : {"Show Reticle", "Show Marker 1", "Show Marker 2"}) {
        Set(hud, name, "true", failures);
    }
    Set(hud, "Font Color", "1,0.9,0.8,0.8", failures);
    Set(hud, "Marker 1 Name", "ACTION", failures);
    Set(hud, "Marker 1 Frame", "40", failures);
    Set(hud, "Marker 2 Name", later ? "QUIET \xc3\x86\xc3\x98" : "CUT", failures);
    Set(hud, "Marker 2 Frame", "250", failures);
    Set(hud, "In Frame", "30", failures);
    Set(hud, "Out Frame", "200", failures);
    Set(hud, "Slate", later ? "W\xc3\x9c\xc3\x8b-9" : "999A1", failures);
    Set(hud, "Value 1 Label", later ? "\xd0\x96\xd0\xa9 \xe6\xbc\xa2" : "Value 1", failures);
    Set(hud, "Saving", later ? "true" : "false", failures);
    Set(hud, "Save Message", later ? "Enregistr\xc3\xa9 !" : "Saving...", failures);
    host.SetFrame(120);
    // Every item inside the viewport, overlapping its neighbours.
    const struct {
        const char* offset;
        const char* x;
    } layout[] = {{"Focal Length Offset", "10"},  {"Camera Name Offset", "100"},
                  {"Interoccular Offset", "190"}, {"Convergence Offset", "280"},
                  {"FQN Offset", "370"},          {"Slate Offset", "460"},
                  {"FPS Offset", "550"},          {"Frame Offset", "10"},
                  {"Scene TC Offset", "130"},     {"Character TC Offset", "250"},
                  {"Camera TC Offset", "370"},    {"Status Offset", "520"},
                  {"Value 1 Offset X", "60"},     {"Value 1 Offset Y", "150"},
                  {"Value 2 Offset X", "330"},    {"Value 2 Offset Y", "200"}};
    for (const auto& item : layout) {
        Set(hud, item.offset, item.x, failures);
    }
}

// The bounds come from a alone, so b must be at least as large.
int DifferentPixels(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Each entry is an unchecked index into HostileStates(). Two entries give "first + second".
std::string Names(const std::vector<int>& hostile) {
    std::string names;
    for (int index : hostile) {
        names += (names.empty() ? "" : " + ") + std::string(HostileStates()[index].name);
    }
    return names.empty() ? "the host's own state" : names;
}

namespace {

// Starts at zero so that a refused query gives a defined depth.
GLint Depth(GLenum what) {
    GLint depth = 0;
    glGetIntegerv(what, &depth);
    return depth;
}

} // namespace

hostkit::Framebuffer HudFrames::Frame(const std::vector<int>& made, const std::vector<int>& drawn,
                                      FBShader** hud, bool later, const std::string& name) {
    mHost.BeginFrame();
    if (!*hud) {
        mHost.SetRecording(false);
        Apply(made);
        const GlState before = CaptureGlState();
        *hud = static_cast<FBShader*>(mHost.CreateShader());
        Expect(before, name + ": making the shader");
        Unwind();
        if (!*hud) {
            mFailures.push_back(name + ": the shader was not made");
            mHost.EndFrame();
            return hostkit::Framebuffer();
        }
        mHost.SetRecording(true);
        mHost.SetPlaying(true);
    }
    ShowEverything(mHost, **hud, later, &mFailures);
    Apply(drawn);
    const std::vector<float> depthBefore = mHost.Context().ReadDepth();
    const GlState before = CaptureGlState();
    mHost.DrawShaders();
    Expect(before, name + ": the pass");
    if (mHost.Context().ReadDepth() != depthBefore) {
        mFailures.push_back(name + ": the pass wrote the depth buffer");
    }
    Unwind();
    mHost.EndFrame();
    glFinish();
    return mHost.Context().ReadPixels();
}

void HudFrames::Compare(const hostkit::Framebuffer& drawn, const hostkit::Framebuffer& reference,
                        const std::string& name) {
    // There is no tolerance: one differing pixel is a failure.
    const int different = DifferentPixels(drawn, reference);
    if (different != 0) {
        mFailures.push_back(name + ": " + std::to_string(different) + " pixels differ from the " +
                            "HUD over the host's own state on a plain viewer");
    }
}

void HudFrames::Through(Moment moment, const std::vector<int>& hostile,
                        const hostkit::Framebuffer references[2], const std::string& name) {
    FBShader* hud = nullptr;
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

// The frames' own saves first, then the states (those that fill stacks last).
void HudFrames::Apply(const std::vector<int>& hostile) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // Modelview comes last, so the states start in that matrix mode.
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
    // Read after the saves, so the saves lie below these depths. The order is relied on by Unwind:
    // 0 attributes, 1 client attributes, 2 modelview, 3 projection, 4 texture.
    for (GLenum depth :
         {GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH, GL_MODELVIEW_STACK_DEPTH,
          GL_PROJECTION_STACK_DEPTH, GL_TEXTURE_STACK_DEPTH}) {
        mDepths.push_back(Depth(depth));
    }
    std::vector<int> order = hostile;
    // Stable, so the given order holds within each group: with A and C filling stacks, A, B, C, D
    // becomes B, D, A, C.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return !HostileStates()[a].fillsStacks && HostileStates()[b].fillsStacks;
    });
    for (int index : order) {
        HostileStates()[index].apply(mObjects);
    }
    // A hostile state may itself raise an error: that one is the host's, read here, so that
    // only the shader's own would show.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Back to the host's own state: the stacks down to the frames' saves, what they do not hold set
// back, and the saves popped.
void HudFrames::Unwind() {
    // Each texture unit has its own texture matrix stack, and a state may leave another unit
    // active.
    glActiveTexture(GL_TEXTURE0);
    const GLenum modes[][2] = {{GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH},
                               {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                               {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH}};
    // The rows follow mDepths[2] to mDepths[4]. If the save took the modelview depth from 1 to 2
    // and a state raised it to 32, this pops 30 times and leaves the save for the last loop.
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
    // Done while the frames' saves are still pushed, so attributes touched here are put back by
    // the final pops.
    ResetUnstackedState(mObjects);
    for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
    if (glGetError() != GL_NO_ERROR) {
        mFailures.push_back("putting the host's own state back raised an error");
    }
}

void HudFrames::Expect(const GlState& before, const std::string& what) {
    const std::string changed = Differences(before, CaptureGlState());
    if (!changed.empty()) {
        mFailures.push_back(what + " changed GL state: " + changed);
    }
}

} // namespace testing_support
