#include "scene_format.h"

namespace hostkit {

std::string WordOf(ObjectKind kind) {
    for (const auto& known : kObjectKinds) {
        if (known.kind == kind) {
            return known.word;
        }
    }
    return "object";
}

std::string NameOf(FBComponent& component) {
    return static_cast<const char*>(static_cast<FBString>(component.Name));
}

} // namespace hostkit
