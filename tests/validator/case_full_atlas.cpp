// full-atlas: texts of many distinct characters, most of them missing from the faces and most
// far out of view, then a text met later: the later text shows, and the atlases hold only what
// is in view (the characters a face lacks share its one box: tests/hud_font_test.cpp).

#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "cases.h"
#include "hud_frames.h"
#include "random_values.h"
#include "validator_host.h"
#include "textures.h"

namespace validator {

namespace {

const int kWidth = 640;
const int kHeight = 360;

void AppendUtf8(unsigned int code, std::string* text) {
    if (code < 0x80) {
        *text += static_cast<char>(code);
    } else if (code < 0x800) {
        *text += static_cast<char>(0xC0 | (code >> 6));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += static_cast<char>(0xE0 | (code >> 12));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *text += static_cast<char>(0xF0 | (code >> 18));
        *text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// count distinct characters from first on, in a seeded order.
std::string Distinct(Random& random, unsigned int first, int count) {
    std::vector<unsigned int> codes;
    for (int i = 0; i < count; ++i) {
        codes.push_back(first + static_cast<unsigned int>(i));
    }
    for (int i = count - 1; i > 0; --i) {
        std::swap(codes[static_cast<std::size_t>(i)],
                  codes[static_cast<std::size_t>(random.Below(i + 1))]);
    }
    std::string text;
    for (unsigned int code : codes) {
        AppendUtf8(code, &text);
    }
    return text;
}

hostkit::Framebuffer Pass(hostkit::Host& host) {
    host.BeginFrame();
    host.DrawShaders();
    host.EndFrame();
    glFinish();
    return host.Context().ReadPixels();
}

} // namespace

void FullAtlas(const Run& run, Report& report) {
    Random random(run.seed);
    // What the HUD's content could not be set to.
    std::vector<std::string> failures;
    auto host = StartHost(kWidth, kHeight, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    // Enough characters that neither face has (beyond the basic plane) for their boxes to fill
    // an atlas of the largest size, one box each; and the Latin and Cyrillic letters both faces
    // have.
    const int missing = run.Count(140000, 190000);
    const std::string boxes = Distinct(random, 0x10000, missing);
    const std::string letters = Distinct(random, 0x0100, 0x0180) + Distinct(random, 0x0400, 0x60);
    // Each step's settings, met in this order; the last shows a text met after the others,
    // with them out of sight.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> settings;
    } steps[] = {
        {"a label of the missing characters", {{"Value 1 Label", boxes}}},
        {"a take name of the letters", {{"FQN", letters + boxes}}},
        {"a save message of the letters", {{"Saving", "true"}, {"Save Message", letters}}},
        {"a slate met later, the other texts hidden",
         {{"Saving", "false"},
          {"Show FQN", "false"},
          {"Show Value 1", "false"},
          {"Slate", "later: qwz 17"}}},
    };

    const std::vector<unsigned int> hostsTextures = testing_support::TextureNames();
    ORSDK2015::FBShader* hud = host->CreateShader();
    // The atlas's copy in the viewer, the one texture the shader makes.
    const std::vector<unsigned int> made = testing_support::NewTextures(hostsTextures);
    if (hud && made.size() != 1) {
        report.Fail("the shader made " + std::to_string(made.size()) + " textures, not its atlas");
        host->DestroyShader(hud);
        return;
    }
    if (!hud) {
        report.Fail("the shader was not made");
        return;
    }
    testing_support::ShowEverything(*host, *hud, false, &failures);
    for (std::size_t step = 0; step < sizeof(steps) / sizeof(steps[0]); ++step) {
        for (const auto& setting : steps[step].settings) {
            Set(*hud, setting.first, setting.second, report);
        }
        const hostkit::Framebuffer drawn = Pass(*host);
        if (glGetError() != GL_NO_ERROR) {
            report.Fail(std::string("a pass after ") + steps[step].what + " left an error");
        }
        // What the shader shows now, shown by one that met only that: the settings of every
        // step so far, each hidden text back at its default.
        ORSDK2015::FBShader* fresh = host->CreateShader();
        if (!fresh) {
            report.Fail("the shader to compare with was not made");
            return;
        }
        testing_support::ShowEverything(*host, *fresh, false, &failures);
        for (std::size_t shown = 0; shown <= step; ++shown) {
            for (const auto& setting : steps[shown].settings) {
                const bool hidden = step == 3 && (std::string(setting.first) == "FQN" ||
                                                  std::string(setting.first) == "Value 1 Label");
                if (!hidden) {
                    Set(*fresh, setting.first, setting.second, report);
                }
            }
        }
        hud->Enable = false;
        const hostkit::Framebuffer reference = Pass(*host);
        hud->Enable = true;
        host->DestroyShader(fresh);
        const int different = testing_support::DifferentPixels(drawn, reference);
        if (different != 0) {
            report.Fail(std::string("after ") + steps[step].what + ", " +
                        std::to_string(different) + " pixels differ from a shader that met only " +
                        "what is shown");
        }
    }
    const testing_support::AlphaTexture atlas = testing_support::ReadAlphaTexture(made[0]);
    // One atlas holds the pass's glyphs, the reticle's 512 x 512 image and the save message's
    // glyphs in view at 256 pixels: a quarter of the largest atlas, which the boxes of what is
    // out of view would fill.
    const int atlasTexels = atlas.width * atlas.height;
    if (atlasTexels > 2048 * 2048) {
        report.Fail("the atlas holds " + std::to_string(atlasTexels) + " texels for " +
                    "what a 640 x 360 view shows");
    }
    for (const std::string& failure : failures) {
        report.Fail(failure);
    }
    report.Figure(std::to_string(missing) + " characters the faces lack; atlas " +
                  std::to_string(atlas.width) + " x " + std::to_string(atlas.height));
    host->DestroyShader(hud);
}

} // namespace validator
