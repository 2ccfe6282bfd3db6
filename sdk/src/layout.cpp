#include <fbsdk/fblayout.h>

#include "host_state.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

FBVisualComponent::FBVisualComponent(HIObject object) : FBComponent(object) {}
const char* FBVisualComponent::ClassName() {
    return "FBVisualComponent";
}
// Each class answers for its own id and passes the rest to its direct base, so a shader layout is
// also a layout, a visual component and a component. A class that skipped a base here would no
// longer be recognised as that base.
bool FBVisualComponent::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBVisualComponent::GetTypeId() {
    return TypeInfo;
}

FBLayout::FBLayout(HIObject object) : FBVisualComponent(object) {}
FBLayout::~FBLayout() {
    TheHostState().layoutRegions.erase(this);
}
const char* FBLayout::ClassName() {
    return "FBLayout";
}
bool FBLayout::Is(int typeId) {
    return typeId == TypeInfo || FBVisualComponent::Is(typeId);
}
int FBLayout::GetTypeId() {
    return TypeInfo;
}

// Stores position and size as given and computes nothing. Relative names are not checked, so they
// may name a region added later. An empty name, or one already in this layout, is refused and the
// existing regions stay as they are.
bool FBLayout::AddRegion(const char* name, const char* title, int x, FBAttachType xType,
                         const char* xRelative, double xMultiplier, int y, FBAttachType yType,
                         const char* yRelative, double yMultiplier, int w, FBAttachType wType,
                         const char* wRelative, double wMultiplier, int h, FBAttachType hType,
                         const char* hRelative, double hMultiplier) {
    if (!name || !*name) {
        return false;
    }
    std::vector<fbhost::LayoutRegion>& regions = TheHostState().layoutRegions[this];
    for (const fbhost::LayoutRegion& region : regions) {
        if (region.name == name) {
            return false;
        }
    }
    // Building a std::string from a null pointer is undefined, so a null text becomes an empty
    // one.
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    regions.push_back({name,
                       text(title),
                       {x, xType, text(xRelative), xMultiplier},
                       {y, yType, text(yRelative), yMultiplier},
                       {w, wType, text(wRelative), wMultiplier},
                       {h, hType, text(hRelative), hMultiplier},
                       nullptr});
    return true;
}

// Only the address is kept: the region does not own the control, and a second call replaces the
// first. A null or unknown region name gives false.
bool FBLayout::SetControl(const char* region, FBVisualComponent& control) {
    for (fbhost::LayoutRegion& candidate : TheHostState().layoutRegions[this]) {
        if (region && candidate.name == region) {
            candidate.control = &control;
            return true;
        }
    }
    return false;
}

FBShaderLayout::FBShaderLayout(FBShader* shader, HIObject object) : FBLayout(object) {
    // The property must be bound before the assignment, as the value is stored in its record.
    BindStored(Shader, this, "Shader");
    Shader = shader;
}
const char* FBShaderLayout::ClassName() {
    return "FBShaderLayout";
}
bool FBShaderLayout::Is(int typeId) {
    return typeId == TypeInfo || FBLayout::Is(typeId);
}
int FBShaderLayout::GetTypeId() {
    return TypeInfo;
}

FBWidgetHolder::FBWidgetHolder(HIObject object) : FBVisualComponent(object) {}
FBWidgetHolder::~FBWidgetHolder() {
    TheHostState().holderCreators.erase(this);
}
const char* FBWidgetHolder::ClassName() {
    return "FBWidgetHolder";
}
bool FBWidgetHolder::Is(int typeId) {
    return typeId == TypeInfo || FBVisualComponent::Is(typeId);
}
int FBWidgetHolder::GetTypeId() {
    return TypeInfo;
}

// A second call replaces the creator; a null one reads the same as none, and BuildHolderWidget
// then gives null.
void FBWidgetHolder::SetCreator(FBWidgetHolderCreator creator) {
    TheHostState().holderCreators[this] = creator;
}

} // namespace ORSDK2015

namespace fbhost {

const std::vector<LayoutRegion>& Regions(const FBLayout& layout) {
    // Shared by layouts without an entry, so the reference returned stays valid. Looking up with
    // find, unlike the index operator, adds no entry for a layout that is only read.
    static const std::vector<LayoutRegion> none;
    const auto& all = TheHostState().layoutRegions;
    const auto found = all.find(&layout);
    return found == all.end() ? none : found->second;
}

FBWidgetHolderCreator CreatorOf(const FBWidgetHolder& holder) {
    const auto& all = TheHostState().holderCreators;
    const auto found = all.find(&holder);
    return found == all.end() ? nullptr : found->second;
}

} // namespace fbhost
