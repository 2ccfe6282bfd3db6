#include "scene_format.h"

#include "json_text.h"

namespace hostkit {

// Built from the root down: object 2 and property 5 give the steps objects, 2, properties, 5.
std::string PropertyRecord::Path() const {
    return Below(Below(Below(Below("", "objects"), object), "properties"), index);
}

std::string WordOf(ObjectKind kind) {
    for (const auto& known : kObjectKinds) {
        if (known.kind == kind) {
            return known.word;
        }
    }
    return "object";
}

bool WithinBound(std::size_t count, int most, const std::string& who, const std::string& things,
                 std::string* error) {
    // A count equal to the bound passes; the bound must not be negative.
    if (count <= static_cast<std::size_t>(most)) {
        return true;
    }
    *error = who + " has " + std::to_string(count) + " " + things +
             ", and a scene file holds at most " + std::to_string(most);
    return false;
}

std::string NameOf(ORSDK2015::FBComponent& component) {
    return static_cast<const char*>(static_cast<ORSDK2015::FBString>(component.Name));
}

} // namespace hostkit
