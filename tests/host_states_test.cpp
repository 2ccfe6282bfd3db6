// The HUD over what a host's viewer may leave: one state of each class a host was found to
// leave behind (texture units, samplers, programs of every kind, fragment stages, uploads,
// multisample coverage and sRGB conversion, full stacks), each at the moment its fault shows
// and on the viewer that shows it. The picture must be a plain viewer's over the host's own
// state, and the host's state, errors and depth buffer as they were. zrhud-validate's
// host-state case takes every state at every moment; these are the ones to read first.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "hostile_states.h"
#include "hud_frames.h"
#include "hud_host.h"

using namespace testing_support;

namespace {

const int kWidth = 480;
const int kHeight = 270;

enum Viewer { kPlain, kMultisampled, kSrgb };

int FindHostile(const std::string& name) {
    for (std::size_t i = 0; i < HostileStates().size(); ++i) {
        if (name == HostileStates()[i].name) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no hostile state named " << name;
    return 0;
}

std::unique_ptr<hostkit::Host> StartViewer(Viewer viewer) {
    hostkit::HostOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.drawScene = false;
    options.framebuffer.samples = viewer == kMultisampled ? 4 : 0;
    options.framebuffer.srgb = viewer == kSrgb;
    return StartHost(options);
}

// The content over the host's own state: the first pass of a shader, and its content later.
void DrawReferences(hostkit::Host& host, HudFrames& frames, hostkit::Framebuffer references[2]) {
    const std::vector<int> clean;
    for (int later = 0; later < 2; ++later) {
        ORSDK2015::FBShader* hud = nullptr;
        if (later) {
            frames.Frame(clean, clean, &hud, false, "reference");
        }
        references[later] = frames.Frame(clean, clean, &hud, later, "reference");
        host.DestroyShader(hud);
    }
}

TEST(HostStates, EachClassGivesThePlainViewersPictureOverTheHostsOwnState) {
    const struct {
        const char* state;
        Moment moment;
        Viewer viewer;
    } kCases[] = {
        {"the last fixed-function texture unit active", kDrawnUnder, kPlain},
        {"a texture unit past the fixed-function ones active", kMadeAndDrawnUnder, kPlain},
        {"a red texture modulating on every other unit", kDrawnUnder, kPlain},
        {"3-D, cube-map and rectangle textures enabled on every unit", kDrawnUnder, kPlain},
        {"a sampler at its defaults bound on unit 0", kDrawnUnder, kPlain},
        {"an assembly vertex program enabled", kDrawnUnder, kPlain},
        {"an assembly fragment program enabled", kDrawnUnder, kPlain},
        {"an ATI fragment shader enabled", kDrawnUnder, kPlain},
        {"a program pipeline bound", kDrawnUnder, kPlain},
        {"a GLSL program bound and flagged for deletion", kMadeAndDrawnUnder, kPlain},
        {"the last clip plane the GL has, keeping nothing", kDrawnUnder, kPlain},
        {"rasterizer discard", kDrawnUnder, kPlain},
        {"colour sum with a green secondary colour", kDrawnUnder, kPlain},
        {"clip origin at the upper left", kDrawnUnder, kPlain},
        {"draw buffer 1 blending and masked otherwise", kDrawnUnder, kPlain},
        {"pixel transfer scales and biases", kMadeUnderDrawnClean, kPlain},
        {"pixel transfer scales and biases", kNewGlyphsUnder, kPlain},
        {"pixel transfer colour maps", kNewGlyphsUnder, kPlain},
        {"the attribute stack full", kMadeAndDrawnUnder, kPlain},
        {"the client attribute stack full", kMadeAndDrawnUnder, kPlain},
        {"the model-view stack full", kMadeAndDrawnUnder, kPlain},
        {"the projection stack full", kMadeAndDrawnUnder, kPlain},
        {"unit 0's texture matrix stack full", kMadeAndDrawnUnder, kPlain},
        {"alpha to coverage", kDrawnUnder, kMultisampled},
        {"sample coverage of a half, inverted", kDrawnUnder, kMultisampled},
        {"a sample mask of one sample", kDrawnUnder, kMultisampled},
        {"sRGB conversion on", kDrawnUnder, kSrgb},
    };
    hostkit::Framebuffer references[2];
    for (Viewer viewer : {kPlain, kMultisampled, kSrgb}) {
        SCOPED_TRACE(viewer == kPlain          ? "plain"
                     : viewer == kMultisampled ? "multisampled"
                                               : "sRGB");
        auto host = StartViewer(viewer);
        const HostObjects objects = MakeHostObjects();
        std::vector<std::string> failures;
        HudFrames frames(*host, objects, &failures);
        if (viewer == kPlain) {
            DrawReferences(*host, frames, references);
        } else {
            // The host's own state on this viewer gives the plain viewer's picture too.
            hostkit::Framebuffer own[2];
            DrawReferences(*host, frames, own);
            frames.Compare(own[0], references[0], "the host's own state");
            frames.Compare(own[1], references[1], "the host's own state, later");
        }
        for (const auto& c : kCases) {
            if (c.viewer == viewer) {
                frames.Through(c.moment, {FindHostile(c.state)}, references, c.state);
            }
        }
        DeleteHostObjects(objects);
        for (const std::string& failure : failures) {
            ADD_FAILURE() << failure;
        }
    }
}

// Unbinding a program flagged for deletion would delete it, and binding it again fail: it is
// bound again, alive and still flagged.
TEST(HostStates, AProgramFlaggedForDeletionIsBoundAliveAndFlaggedAfterThePass) {
    auto host = StartHost(64, 64);
    ORSDK2015::FBShader* hud = CreateHud(*host);
    ASSERT_NE(hud, nullptr);
    const HostObjects objects = MakeHostObjects();
    host->BeginFrame();
    HostileStates()[FindHostile("a GLSL program bound and flagged for deletion")].apply(objects);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    ASSERT_NE(program, 0);
    host->DrawShaders();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint bound = 0, flagged = GL_FALSE;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, program);
    EXPECT_TRUE(glIsProgram(static_cast<GLuint>(program)));
    glGetProgramiv(static_cast<GLuint>(program), GL_DELETE_STATUS, &flagged);
    EXPECT_EQ(flagged, GL_TRUE);
    glUseProgram(0);
    EXPECT_FALSE(glIsProgram(static_cast<GLuint>(program))) << "deleted once the host unbinds it";
    host->EndFrame();
    DeleteHostObjects(objects);
}

} // namespace
