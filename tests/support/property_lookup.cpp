#include "property_lookup.h"

#include <cstdio>
#include <cstdlib>

#include <fbhost/fbhost.h>

using namespace ORSDK2015;

namespace testing_support {

FBProperty& Property(FBComponent& component, const std::string& name) {
    FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    if (!property) {
        std::fprintf(stderr, "no property %s\n", name.c_str());
        std::abort();
    }
    return *property;
}

FBPropertyAnimatable& Animatable(FBComponent& component, const std::string& name) {
    FBProperty& property = Property(component, name);
    if (!fbhost::IsAnimatable(property)) {
        std::fprintf(stderr, "%s is not animatable\n", name.c_str());
        std::abort();
    }
    return static_cast<FBPropertyAnimatable&>(property);
}

} // namespace testing_support
