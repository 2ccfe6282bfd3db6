#include <fbsdk/fbcomponent.h>

#include <cstring>
#include <new>

#include "host_state.h"
#include "property_data.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

FBProperty* FBPropertyManager::Find(const char* name, bool) const {
    if (!name) {
        return nullptr;
    }
    const int inPlace = mCount < kInPlace ? mCount : kInPlace;
    for (int i = 0; i < inPlace; ++i) {
        if (std::strcmp(fbhost::PropertyName(*mInPlace[i]), name) == 0) {
            return mInPlace[i];
        }
    }
    for (FBProperty* property : mMore) {
        if (std::strcmp(fbhost::PropertyName(*property), name) == 0) {
            return property;
        }
    }
    return nullptr;
}

// Only the property's owner lists it (FBComponent::PropertyAdd), so the record's flag tells
// whether it is listed without a search through the list.
int FBPropertyManager::Add(FBProperty* property) {
    if (FBPropertyData::Of(*property)->listed) {
        return IndexOf(property);
    }
    FBPropertyData::Of(*property)->listed = true;
    if (mCount < kInPlace) {
        mInPlace[mCount] = property;
    } else {
        mMore.push_back(property);
    }
    return mCount++;
}

void FBPropertyManager::Remove(FBProperty* property) {
    if (!FBPropertyData::Of(*property)->listed) {
        return;
    }
    const int index = IndexOf(property);
    FBPropertyData::Of(*property)->listed = false;
    if (index < 0) {
        return;
    }
    if (index < kInPlace) {
        for (int next = index + 1; next < kInPlace && next < mCount; ++next) {
            mInPlace[next - 1] = mInPlace[next];
        }
        if (!mMore.empty()) {
            mInPlace[kInPlace - 1] = mMore.front();
            mMore.erase(mMore.begin());
        }
    } else {
        mMore.erase(mMore.begin() + (index - kInPlace));
    }
    --mCount;
}

// Searched from the end: properties mostly go in the reverse order of their coming (a
// component's own last of all), so the one that goes is mostly the last.
int FBPropertyManager::IndexOf(const FBProperty* property) const {
    for (int i = static_cast<int>(mMore.size()) - 1; i >= 0; --i) {
        if (mMore[i] == property) {
            return kInPlace + i;
        }
    }
    for (int i = (mCount < kInPlace ? mCount : kInPlace) - 1; i >= 0; --i) {
        if (mInPlace[i] == property) {
            return i;
        }
    }
    return -1;
}

FBComponent::FBComponent(HIObject object) : FBPlug(object), mAllocated(false) {
    BindStored(Name, this, "Name");
}

FBComponent::~FBComponent() {
    // Derived parts are already destroyed here, so a virtual call on this component during the
    // clean-up reaches FBComponent's version.
    ForgetComponent(this);
    // Newest first, so that each leaves the end of the list.
    for (auto property = mCreatedProperties.rbegin(); property != mCreatedProperties.rend();
         ++property) {
        delete *property;
    }
}

const char* FBComponent::ClassName() {
    return "FBComponent";
}
bool FBComponent::Is(int typeId) {
    return typeId == TypeInfo || FBPlug::Is(typeId);
}
int FBComponent::GetTypeId() {
    return TypeInfo;
}

// FBDestroy runs while the object is still whole. The object must come from new and must not be
// touched after this call.
void FBComponent::FBDelete() {
    FBDestroy();
    delete this;
}

bool FBComponent::FBCreate() {
    return true;
}
void FBComponent::FBDestroy() {}

void* FBComponent::operator new(std::size_t size) {
    void* memory = ::operator new(size);
    // Counted only once the memory is there, so a failed allocation leaves the count alone. If a
    // constructor throws, the language calls the operator delete below and the count balances.
    ++TheHostState().liveAllocations;
    return memory;
}

void FBComponent::operator delete(void* memory) {
    if (memory) {
        --TheHostState().liveAllocations;
        ::operator delete(memory);
    }
}

int FBComponent::PropertyAdd(FBProperty* property) {
    // A property leaves its owner's list when it is destroyed, and no other: listed by another
    // component, it would stay there after it is gone.
    if (!property || !FBPropertyData::Of(*property) || fbhost::PropertyOwner(*property) != this) {
        return -1;
    }
    return PropertyList.Add(property);
}

namespace {

FBProperty* NewPropertyOfType(FBPropertyType type) {
    switch (type) {
    case kFBPT_int:
        return new FBPropertyInt;
    case kFBPT_bool:
        return new FBPropertyBool;
    case kFBPT_double:
        return new FBPropertyDouble;
    case kFBPT_charptr:
        return new FBPropertyString;
    case kFBPT_TimeCode:
        return new FBPropertyBase<FBTimeCode>;
    case kFBPT_ColorRGBA:
        return new FBPropertyBase<FBColorAndAlpha>;
    case kFBPT_object:
        return new FBPropertyListObject;
    default:
        return nullptr;
    }
}

// Text and object lists have no animatable form here, so PropertyCreate gives null when asked for
// one.
FBPropertyAnimatable* NewAnimatableOfType(FBPropertyType type) {
    switch (type) {
    case kFBPT_int:
        return new FBPropertyAnimatableInt;
    case kFBPT_bool:
        return new FBPropertyAnimatableBool;
    case kFBPT_double:
        return new FBPropertyAnimatableDouble;
    case kFBPT_TimeCode:
        return new FBPropertyAnimatableTimeCode;
    case kFBPT_ColorRGBA:
        return new FBPropertyAnimatableColorAndAlpha;
    default:
        return nullptr;
    }
}

} // namespace

FBProperty* FBComponent::PropertyCreate(const char* name, FBPropertyType type,
                                        const char* dataTypeName, bool animatable, bool,
                                        FBProperty*) {
    if (!name || !*name) {
        return nullptr;
    }
    FBProperty* property = nullptr;
    if (animatable) {
        FBPropertyAnimatable* animated = NewAnimatableOfType(type);
        if (!animated) {
            return nullptr;
        }
        const double zero[4] = {0.0, 0.0, 0.0, 0.0};
        const bool named = dataTypeName && *dataTypeName;
        animated->Init(this, name, named ? dataTypeName : AnimatableDataTypeName(type), zero);
        if (!FBPropertyData::Of(*animated)) {
            delete animated;
            return nullptr;
        }
        property = animated;
    } else {
        property = NewPropertyOfType(type);
        if (!property) {
            return nullptr;
        }
        property->CreateInternal(this, name, nullptr, nullptr);
        PropertyAdd(property);
    }
    mCreatedProperties.push_back(property);
    return property;
}

// The handle must belong to a living object, since the cast reads its type. A plug that is no
// component, such as a property, gives null.
FBComponent* FBGetFBComponent(HIObject object, bool) {
    if (!object) {
        return nullptr;
    }
    // Every handle is the address of the plug that made it (see FBPlug).
    return dynamic_cast<FBComponent*>(reinterpret_cast<FBPlug*>(object));
}

} // namespace ORSDK2015

namespace fbhost {

int PropertyCount(const FBComponent& component) {
    return FBPropertyData::CountOf(component.PropertyList);
}

FBProperty* PropertyAt(const FBComponent& component, int index) {
    return FBPropertyData::At(component.PropertyList, index);
}

} // namespace fbhost
