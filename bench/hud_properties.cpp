#include "hud_properties.h"

#include <cstdio>
#include <cstdlib>

#include <hostkit/property_text.h>

using namespace ORSDK2015;

namespace hud_properties {

FBProperty& Find(FBComponent& component, const std::string& name) {
    FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    if (!property) {
        std::fprintf(stderr, "zrhud-bench: the HUD has no property \"%s\"\n", name.c_str());
        std::exit(1);
    }
    return *property;
}

bool Bool(FBProperty& property) {
    // Each reader's local starts at false, zero or null, which is what comes back if GetData
    // leaves it unwritten.
    bool value = false;
    property.GetData(&value, sizeof(value));
    return value;
}

int Int(FBProperty& property) {
    int value = 0;
    property.GetData(&value, sizeof(value));
    return value;
}

double Number(FBProperty& property) {
    double value = 0;
    property.GetData(&value, sizeof(value));
    return value;
}

const char* Text(FBProperty& property) {
    const char* text = nullptr;
    // Null becomes "", so callers can append or print the result without a check.
    property.GetData(&text, sizeof(text));
    return text ? text : "";
}

Rgba Color(FBProperty& property) {
    double rgba[4] = {0, 0, 0, 0};
    property.GetData(rgba, sizeof(rgba));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void Set(FBComponent& component, const std::string& name, const std::string& value) {
    std::string error;
    if (!hostkit::SetPropertyFromText(Find(component, name), value, &error)) {
        std::fprintf(stderr, "zrhud-bench: \"%s\" refuses %s: %s\n", name.c_str(), value.c_str(),
                     error.c_str());
        std::exit(1);
    }
}

} // namespace hud_properties
