#pragma once
// What the cases share: a host with a plug-in loaded, the HUD shaders it makes, and the
// process's memory as the figures report it.

#include <memory>
#include <string>

#include <hostkit/host.h>

#include "validator.h"

namespace validator {

// A host of that size (its own scene not drawn) with the plug-in loaded; null, with a
// failure reported, when it cannot start.
std::unique_ptr<hostkit::Host> StartHost(int width, int height, const std::string& pluginPath,
                                         Report& report, hostkit::FramebufferFormat format = {});

// Sets a property from text as zrhud-host does; reports a failure when it is refused.
void Set(ORSDK2015::FBComponent& component, const std::string& name, const std::string& value,
         Report& report);

// Resident memory of the process in MiB.
double ResidentMiB();

// The plug-in variant whose bundle lacks the Arial face.
std::string NoArialPluginPath();

} // namespace validator
