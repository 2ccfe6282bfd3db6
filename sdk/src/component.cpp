#include <fbsdk/fbcomponent.h>

#include <cstring>
#include <new>

#include "host_state.h"
#include "property_data.h"

namespace ORSDK2015 {

FBProperty*& FBPropertyManager::At(int index) {
    return index < kInPlace ? mInPlace[index] : mMore[index - kInPlace];
}

FBProperty* FBPropertyManager::operator[](int index) const {
    if (index < 0 || index >= mCount) {
        return nullptr;
    }
    return index < kInPlace ? mInPlace[index] : mMore[index - kInPlace];
}

FBProperty* FBPropertyManager::Find(const char* name, bool) const {
    if (!name) {
        return nullptr;
    }
    for (int i = 0; i < mCount; ++i) {
        FBProperty* property = (*this)[i];
        if (std::strcmp(property->GetName(), name) == 0) {
            return property;
        }
    }
    return nullptr;
}

int FBPropertyManager::Add(FBProperty* property) {
    for (int i = 0; i < mCount; ++i) {
        if (At(i) == property) {
            return i;
        }
    }
    if (mCount < kInPlace) {
        mInPlace[mCount] = property;
    } else {
        mMore.push_back(property);
    }
    return mCount++;
}

void FBPropertyManager::Remove(FBProperty* property) {
    for (int i = 0; i < mCount; ++i) {
        if (At(i) != property) {
            continue;
        }
        for (int next = i + 1; next < mCount; ++next) {
            At(next - 1) = At(next);
        }
        if (mCount > kInPlace) {
            mMore.pop_back();
        }
        --mCount;
        return;
    }
}

FBComponent::FBComponent(HIObject object) : FBPlug(object), mAllocated(false) {
    BindStored(Name, this, "Name");
}

FBComponent::~FBComponent() {
    ForgetComponent(this);
    for (FBProperty* property : mCreatedProperties) {
        delete property;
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
    if (!property || !property->Data()) {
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
        if (!animated->Data()) {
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

FBComponent* FBGetFBComponent(HIObject object, bool) {
    if (!object) {
        return nullptr;
    }
    // Every handle is the address of the plug that made it (see FBPlug).
    return dynamic_cast<FBComponent*>(reinterpret_cast<FBPlug*>(object));
}

} // namespace ORSDK2015
