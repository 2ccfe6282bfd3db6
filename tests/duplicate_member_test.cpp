// A scene file with a member named twice, its value an object or a list: refused on its line,
// the scene unchanged, and (in the sanitizer build) nothing leaked on the way, although Qt's
// parser drops the first value.

#include <string>

#include <gtest/gtest.h>

#include <hostkit/scene_file.h>

#include "hud_host.h"

using namespace testing_support;

namespace {

TEST(DuplicateMember, AContainerGivenTwiceIsRefusedAndLeavesTheSceneAlone) {
    auto host = StartHost(16, 16);
    CreateHud(*host);
    std::string scene, error;
    ASSERT_TRUE(hostkit::SceneText(*host, &scene, &error)) << error;
    const std::string::size_type at = scene.find("    \"transport\"");
    ASSERT_NE(at, std::string::npos);
    for (const char* twice : {"    \"transport\": {\"frame\": 1, \"start\": 0, \"stop\": 9},\n",
                              "    \"objects\": [{\"kind\": \"camera\"}],\n"}) {
        SCOPED_TRACE(twice);
        std::string text = scene;
        text.insert(at, twice);
        error.clear();
        EXPECT_FALSE(hostkit::LoadSceneText(*host, text, "twice.json", &error));
        EXPECT_EQ(error.rfind("twice.json:", 0), 0u) << error;
        EXPECT_NE(error.find("once"), std::string::npos) << error;
        std::string after;
        ASSERT_TRUE(hostkit::SceneText(*host, &after, &error)) << error;
        EXPECT_EQ(after, scene);
    }
}

} // namespace
