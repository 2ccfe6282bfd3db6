#pragma once
// A host with the plug-in loaded, the way every test meets the shader: created through the
// registered creator with the viewer's GL context current, drawn by the host's drawing pass.

#include <memory>
#include <string>

#include <hostkit/host.h>
#include <hostkit/property_text.h>

#include "property_lookup.h"

namespace testing_support {

// Starts a host (default 1920 x 1080, the host's own scene not drawn so that every pixel of the
// HUD lies on the plain background) and loads the plug-in; the test fails when it cannot.
std::unique_ptr<hostkit::Host> StartHost(int width = 1920, int height = 1080,
                                         bool drawScene = false,
                                         const std::string& pluginPath = "");
std::unique_ptr<hostkit::Host> StartHost(const hostkit::HostOptions& options,
                                         const std::string& pluginPath = "");

// A HUD shader made by the host, or a test failure.
ORSDK2015::FBShader* CreateHud(hostkit::Host& host);

// Sets a property of any component from text, as `zrhud-host --set` does; fails the test on a
// bad name or value.
void Set(ORSDK2015::FBComponent& component, const std::string& name, const std::string& value);
std::string Get(ORSDK2015::FBComponent& component, const std::string& name);

// Switches every HUD item, the timeline and the mask off, so that a test sees only what it
// turns on again.
void HideEverything(ORSDK2015::FBShader& hud);

// The host's background colour as read back.
hostkit::Rgba Background();

// The path of the test variant of the plug-in whose bundle lacks the Arial face.
std::string NoArialPluginPath();

} // namespace testing_support
