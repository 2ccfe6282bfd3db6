#include "hud_host.h"

#include <gtest/gtest.h>

#include "compose/text_items.h"

using namespace ORSDK2015;

namespace testing_support {

// Options not given here keep their defaults.
std::unique_ptr<hostkit::Host> StartHost(int width, int height, bool drawScene,
                                         const std::string& pluginPath) {
    hostkit::HostOptions options;
    options.width = width;
    options.height = height;
    options.drawScene = drawScene;
    return StartHost(options, pluginPath);
}

std::unique_ptr<hostkit::Host> StartHost(const hostkit::HostOptions& options,
                                         const std::string& pluginPath) {
    auto host = std::make_unique<hostkit::Host>(options);
    std::string error;
    const std::string path = pluginPath.empty() ? hostkit::DefaultPluginPath() : pluginPath;
    // A failed start is recorded, yet the host is still returned.
    EXPECT_TRUE(host->Start(path, &error)) << error;
    return host;
}

FBShader* CreateHud(hostkit::Host& host) {
    FBShader* shader = host.CreateShader();
    EXPECT_NE(shader, nullptr);
    // The test module links none of the plug-in's code: the header's layout is all it needs.
    return static_cast<FBShader*>(shader);
}

// A failed assertion leaves only this function, so a caller such as HideEverything goes on to its
// next property.
void Set(FBComponent& component, const std::string& name, const std::string& value) {
    FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    ASSERT_NE(property, nullptr) << "no property " << name;
    std::string error;
    ASSERT_TRUE(hostkit::SetPropertyFromText(*property, value, &error)) << error;
}

std::string Get(FBComponent& component, const std::string& name) {
    // A fatal assertion cannot be used in a function returning a value, so a missing property is
    // recorded and gives an empty string.
    FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    EXPECT_NE(property, nullptr) << "no property " << name;
    return property ? hostkit::FormatPropertyValue(*property) : std::string();
}

void HideEverything(FBShader& hud) {
    for (const TextItem& item : kTextItems) {
        Set(hud, item.show, "false");
    }
    for (const char* name : {"Show Timeline", "Show Reticle", "Saving"}) {
        Set(hud, name, "false");
    }
    Set(hud, "Mask Color", "0,0,0,0");
    // The status word is always drawn; out of the picture it draws nothing that is seen.
    Set(hud, "Status Offset", "100000");
}

hostkit::Rgba Background() {
    // glClearColor(0.23, 0.25, 0.28) in 8 bits.
    return {59, 64, 71, 255};
}

std::string NoArialPluginPath() {
    return ZRHUD_NOARIAL_PLUGIN_PATH;
}

} // namespace testing_support
