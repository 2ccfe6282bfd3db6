#pragma once
// The HUD's settings as a host sees them: properties found on the shader by their display
// names, read through the host's generic property calls. The benchmark knows the shader only
// as an FBShader with properties, never its class.

#include <string>

#include <fbsdk/fbsdk.h>

namespace hud_properties {

using namespace ORSDK2015;

// The component's property of that display name. One that is missing ends the process with
// its name: the benchmark would measure something else than the HUD it means.
FBProperty& Find(FBComponent& component, const std::string& name);

// The property's value in its own kind.
bool Bool(FBProperty& property);
int Int(FBProperty& property);
double Number(FBProperty& property);
// A text property's value; "" when it has none. Valid until the text changes.
const char* Text(FBProperty& property);
struct Rgba {
    double r, g, b, a;
};
Rgba Color(FBProperty& property);

// Sets the property from text as the host's command line does; a value the property refuses
// ends the process with the property's name and the reason.
void Set(FBComponent& component, const std::string& name, const std::string& value);

} // namespace hud_properties
