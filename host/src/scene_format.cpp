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

const KindInfo& InfoOf(Kind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return kKinds[0];
}

bool KindOf(FBProperty& property, Kind* kind) {
    const bool list = dynamic_cast<FBPropertyBasicList*>(&property) != nullptr;
    for (const KindInfo& info : kKinds) {
        if ((info.kind == Kind::Objects) == list && property.GetPropertyType() == info.type) {
            *kind = info.kind;
            return true;
        }
    }
    return false;
}

std::string NameOf(FBComponent& component) {
    return static_cast<FBString>(component.Name).Buffer();
}

} // namespace hostkit
