// A pass lays out again only the texts that changed, and sends the GL only the vertices that
// changed: a HUD drawn pass after pass, through text, frame, place, colour, viewport, new glyphs
// and items switched on and off, shows each time what a HUD made fresh for that state shows on
// its first pass.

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

} // namespace
