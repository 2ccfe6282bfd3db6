// two-panes: one shader drawn in two viewer panes whose contexts share nothing, as a host's
// viewers may be: the same HUD in both, new glyphs met in either seen in both, no GL error and
// no state changed in either, and destroying the shader in one pane deletes nothing of the
// other's.

#include <string>
#include <vector>

#include <GL/gl.h>

#include <hostkit/gl_context.h>

#include "cases.h"
#include "gl_state.h"
#include "hud_frames.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

namespace {

const int kWidth = 480;
const int kHeight = 270;

// A pass of the host in the pane it draws in now; its state and errors before and after are
// compared.
hostkit::Framebuffer Pass(hostkit::Host& host, const std::string& name, Report& report) {
    host.BeginFrame();
    const testing_support::GlState before = testing_support::CaptureGlState();
    host.DrawShaders();
    const std::string changed =
        testing_support::Differences(before, testing_support::CaptureGlState());
    if (!changed.empty()) {
        report.Fail(name + ": the pass changed GL state: " + changed);
    }
    host.EndFrame();
    glFinish();
    return host.Context().ReadPixels();
}

// Texture names of the host's own in the current context, made before the shader's, so that
// they share numbers with those the shader makes in another context.
std::vector<GLuint> HostTextures() {
    std::vector<GLuint> names(64);
    glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    for (GLuint name : names) {
        glBindTexture(GL_TEXTURE_2D, name);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return names;
}

int Gone(const std::vector<GLuint>& names) {
    int gone = 0;
    for (GLuint name : names) {
        gone += glIsTexture(name) ? 0 : 1;
    }
    return gone;
}

} // namespace

void TwoPanes(const Run& run, Report& report) {
    Random random(run.seed);
    // What the HUD's content could not be set to.
    std::vector<std::string> failures;
    auto host = StartHost(kWidth, kHeight, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    hostkit::GlContext other;
    std::string error;
    if (!other.Create(kWidth, kHeight, &error)) {
        report.Fail("the second pane's context is not made: " + error);
        return;
    }
    const std::vector<GLuint> othersTextures = HostTextures();
    hostkit::ViewerContext* const panes[2] = {nullptr, &other};
    const char* const paneNames[2] = {"the first pane", "the second pane"};

    // What each content looks like: a shader of its own made and drawn in the first pane.
    hostkit::Framebuffer references[2];
    for (int later = 0; later < 2; ++later) {
        host->UseViewer(nullptr);
        ORSDK2015::FBShader* reference = host->CreateShader();
        if (!reference) {
            report.Fail("the reference shader was not made");
            return;
        }
        testing_support::ShowEverything(*host, *reference, later, &failures);
        host->SetRecording(true);
        host->SetPlaying(true);
        references[later] = Pass(*host, "the reference", report);
        host->DestroyShader(reference);
        host->SetRecording(false);
    }

    int passes = 0;
    for (int round = 0; round < run.Count(3, 60); ++round) {
        // Made in either pane, drawn in both in a seeded order, new glyphs met in either.
        const int madeIn = random.Below(2);
        host->UseViewer(panes[madeIn]);
        ORSDK2015::FBShader* hud = host->CreateShader();
        if (!hud) {
            report.Fail("the shader was not made");
            return;
        }
        host->SetRecording(true);
        host->SetPlaying(true);
        bool later = false;
        for (int step = 0; step < 6; ++step) {
            const int pane = step < 2 ? (madeIn + step) % 2 : random.Below(2);
            if (step >= 2 && random.Chance(0.3)) {
                later = !later;
            }
            testing_support::ShowEverything(*host, *hud, later, &failures);
            host->UseViewer(panes[pane]);
            const std::string name = std::string("round ") + std::to_string(round) + ", made in " +
                                     paneNames[madeIn] + ", pass " + std::to_string(step) + " in " +
                                     paneNames[pane] + (later ? ", new texts" : "");
            const int different = testing_support::DifferentPixels(Pass(*host, name, report),
                                                                   references[later ? 1 : 0]);
            if (different != 0) {
                report.Fail(name + ": " + std::to_string(different) +
                            " pixels differ from the HUD in the pane it was made in");
            }
            ++passes;
        }
        // Destroyed with either pane current: nothing of the other pane's goes with it.
        const int destroyedIn = random.Below(2);
        host->UseViewer(panes[destroyedIn]);
        host->DestroyShader(hud);
        host->SetRecording(false);
        for (int pane = 0; pane < 2; ++pane) {
            host->UseViewer(panes[pane]);
            if (glGetError() != GL_NO_ERROR) {
                report.Fail(std::string("destroying the shader left an error in ") +
                            paneNames[pane]);
            }
        }
        host->UseViewer(&other);
        if (Gone(othersTextures) != 0) {
            report.Fail(std::to_string(Gone(othersTextures)) + " textures of the second pane's " +
                        "own were deleted with the shader, destroyed in " + paneNames[destroyedIn]);
        }
    }
    host->UseViewer(&other);
    glDeleteTextures(static_cast<GLsizei>(othersTextures.size()), othersTextures.data());
    host->UseViewer(nullptr);
    for (const std::string& failure : failures) {
        report.Fail(failure);
    }
    report.Figure(std::to_string(passes) + " passes in two panes that share nothing");
}

} // namespace validator
