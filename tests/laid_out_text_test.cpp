// A pass lays out again only the texts that changed, and sends the GL only the vertices that
// changed: a HUD drawn pass after pass, through text, frame, place, colour, viewport, new glyphs
// and items switched on and off, shows each time what a HUD made fresh for that state shows on
// its first pass.

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "hud_scene.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

class LaidOutTextTest : public HudScene {
protected:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    // One pass of hud in a viewport of width x height at the bottom left of the host's.
    Framebuffer DrawIn(int width, int height) {
        host->BeginFrame();
        glViewport(0, 0, width, height);
        host->DrawShaders();
        host->EndFrame();
        return host->Context().ReadPixels();
    }

    // What a HUD made now, given every setting so far, draws on its first pass; hud is left out of
    // that pass and drawn again after it.
    Framebuffer Fresh(const Settings& settings, int width, int height) {
        FBShader* kept = hud;
        Set(*kept, "Enable", "false");
        hud = CreateHud(*host);
        HideEverything(*hud);
        for (const auto& setting : settings) {
            Set(*hud, setting.first, setting.second);
        }
        const Framebuffer pixels = DrawIn(width, height);
        host->DestroyShader(hud);
        hud = kept;
        Set(*hud, "Enable", "true");
        return pixels;
    }
};

TEST_F(LaidOutTextTest, EveryPassShowsWhatAFreshHudShowsForTheSameState) {
    Start(640, 360);
    const struct Step {
        const char* what;
        Settings settings;
        int frame;
        int width, height;
    } steps[] = {
        {"the first pass",
         {{"Show Scene Frame", "true"},
          {"Show FQN", "true"},
          {"Show Labels", "true"},
          {"FQN", "Take_001"}},
         10,
         640,
         360},
        {"the same again", {}, 10, 640, 360},
        {"a text of the same length", {{"FQN", "Take_002"}}, 10, 640, 360},
        {"a new frame", {}, 1234, 640, 360},
        {"another colour", {{"Font Color", "0.5,1,0.25,1"}}, 1234, 640, 360},
        {"the colour the texts were kept in", {{"Font Color", "1,1,1,1"}}, 1234, 640, 360},
        {"new glyphs that grow the atlas",
         {{"Show Slate", "true"}, {"Slate", "ÀÉÎÕÜ abcdefghijklmnopqrstuvwxyz ÆØß¿¡"}},
         1234,
         640,
         360},
        {"in another colour, the texts kept before the atlas grew",
         {{"Font Color", "1,0.5,0.25,0.75"}},
         1234,
         640,
         360},
        {"the timeline and a new frame, whose cursor moves and whose digits change",
         {{"Show Timeline", "true"}},
         1235,
         640,
         360},
        {"the next frame", {}, 1236, 640, 360},
        {"a smaller viewport", {}, 1234, 300, 200},
        {"the labels off, so every later text moves up a place",
         {{"Show Labels", "false"}},
         1234,
         300,
         200},
        {"the labels on again", {{"Show Labels", "true"}}, 1234, 640, 360},
        {"a text moved", {{"FQN Offset", "420"}}, 1234, 640, 360},
        {"a value and a long label that the right edge cuts",
         {{"Show Value 1", "true"},
          {"Value 1 Offset X", "150"},
          {"Value 1 Label", "A LABEL LONGER THAN THE VIEWPORT IS WIDE"}},
         1234,
         200,
         360},
        {"the same texts in a wider viewport", {}, 1234, 640, 360},
    };
    Settings sofar;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const auto& setting : step.settings) {
            Set(*hud, setting.first, setting.second);
            sofar.push_back(setting);
        }
        host->SetFrame(step.frame);
        const Framebuffer kept = DrawIn(step.width, step.height);
        host->SetFrame(step.frame);
        const Framebuffer fresh = Fresh(sofar, step.width, step.height);
        ASSERT_GT(CountDrawn(fresh), 0);
        EXPECT_TRUE(SamePicture(kept, fresh));
    }
}

// Random runs of the changes a stage makes between passes: texts edited at their end or
// replaced, items, the timeline and Keep On Screen switched, colours, offsets across the edge,
// frames one on or anywhere, the viewport resized. After every change the pass shows what a fresh
// HUD shows.
TEST_F(LaidOutTextTest, SeededRunsOfChangesShowWhatAFreshHudShows) {
    Start(640, 360);
    const char* const texts[] = {"FQN", "Slate", "Value 1 Label"};
    const char* const shows[] = {"Show FQN",     "Show Slate",          "Show Scene Frame",
                                 "Show Labels",  "Show Scene Timecode", "Show Timeline",
                                 "Show Value 1", "Keep On Screen"};
    const char* const colours[] = {"1,1,1,1", "0.5,1,0.25,1", "1,0.5,0.25,0.75"};
    const char* const offsets[] = {"20", "300", "590"};
    const char* const numbers[] = {"0", "2.35", "65.25", "-12.5"};
    // Arial, the labels' face, kerns some pairs of Greek capitals (Ά then Τ).
    const std::string alphabet[] = {
        "0", "1", "7", ":", "_", "A", "x", "\xC3\x89", "\xE2\x82\xAC", "\xCE\x86", "\xCE\xA4"};
    const int viewports[][2] = {{640, 360}, {300, 200}, {200, 360}};
    for (const unsigned seed : {20270104u, 11u, 4242u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        auto pick = [&random](std::size_t count) { return static_cast<int>(random() % count); };
        Settings sofar;
        std::string current[3] = {"", "", ""};
        int frame = 100;
        int viewport = 0;
        auto set = [&](const std::string& name, const std::string& value) {
            Set(*hud, name, value);
            sofar.emplace_back(name, value);
        };
        set("Show FQN", "true");
        set("Show Scene Frame", "true");
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            for (int change = pick(2); change >= 0; --change) {
                switch (pick(7)) {
                case 0:
                case 1: {
                    // A text edited from somewhere along it on, as a take or slate number is.
                    const int which = pick(std::size(texts));
                    std::string& text = current[which];
                    text.resize(static_cast<std::size_t>(pick(text.size() + 1)));
                    for (int add = pick(4); add >= 0; --add) {
                        text += alphabet[pick(std::size(alphabet))];
                    }
                    set(texts[which], text);
                    break;
                }
                case 2:
                    set(shows[pick(std::size(shows))], pick(2) ? "true" : "false");
                    break;
                case 3:
                    set("Font Color", colours[pick(std::size(colours))]);
                    break;
                case 4:
                    set("FQN Offset", offsets[pick(std::size(offsets))]);
                    break;
                case 5:
                    set("Value 1", numbers[pick(std::size(numbers))]);
                    break;
                default:
                    viewport = pick(std::size(viewports));
                    break;
                }
            }
            frame = pick(4) ? frame + 1 : pick(5000);
            const int width = viewports[viewport][0];
            const int height = viewports[viewport][1];
            host->SetFrame(frame);
            const Framebuffer kept = DrawIn(width, height);
            host->SetFrame(frame);
            const Framebuffer fresh = Fresh(sofar, width, height);
            ASSERT_TRUE(SamePicture(kept, fresh));
        }
        // The next seed starts from a HUD of its own.
        host->DestroyShader(hud);
        hud = CreateHud(*host);
        HideEverything(*hud);
    }
}

} // namespace
