#pragma once
// The HUD's settings as a host sees them: properties found on the shader by their display
// names, read through the host's generic property calls. The benchmark knows the shader only
// as an FBShader with properties, never its class.

#include <string>

#include <fbsdk/fbsdk.h>

namespace hud_properties {

// The component's property of that display name. One that is missing ends the process with
// its name: the benchmark would measure something else than the HUD it means.
ORSDK2015::FBProperty& Find(ORSDK2015::FBComponent& component, const std::string& name);

// The property's value in its own kind.
bool Bool(ORSDK2015::FBProperty& property);
int Int(ORSDK2015::FBProperty& property);
double Number(ORSDK2015::FBProperty& property);
// A text property's value; "" when it has none. Valid until the text changes.
const char* Text(ORSDK2015::FBProperty& property);
struct Rgba {
    double r, g, b, a;
};
Rgba Color(ORSDK2015::FBProperty& property);

// Sets the property from text as the host's command line does; a value the property refuses
// ends the process with the property's name and the reason.
void Set(ORSDK2015::FBComponent& component, const std::string& name, const std::string& value);

} // namespace hud_properties
