#include <cstring>

#include "property_data.h"

namespace ORSDK2015 {

// Never destroyed: properties may go away at exit after the SDK's statics.
const FBPropertyRare& FBPropertyData::NoRare() {
    static const FBPropertyRare* none = new FBPropertyRare;
    return *none;
}

int RawSize(FBPropertyType type) {
    switch (type) {
    case kFBPT_int:
    case kFBPT_enum:
        return sizeof(int);
    case kFBPT_bool:
        return sizeof(bool);
    case kFBPT_double:
        return sizeof(double);
    case kFBPT_charptr:
        return sizeof(const char*);
    case kFBPT_Time:
        return sizeof(FBTime);
    case kFBPT_TimeCode:
        return sizeof(FBTimeCode);
    case kFBPT_object:
        return sizeof(void*);
    case kFBPT_ColorRGBA:
        return sizeof(FBColorAndAlpha);
    default:
        return 0;
    }
}

bool IsNumeric(FBPropertyType type) {
    switch (type) {
    case kFBPT_int:
    case kFBPT_enum:
    case kFBPT_bool:
    case kFBPT_double:
        return true;
    default:
        return false;
    }
}

const char* AnimatableDataTypeName(FBPropertyType type) {
    switch (type) {
    case kFBPT_bool:
        return "Bool";
    case kFBPT_int:
        return "Integer";
    case kFBPT_double:
        return "Number";
    case kFBPT_ColorRGBA:
        return "ColorAndAlpha";
    case kFBPT_TimeCode:
        return "TimeCode";
    // Null makes Init refuse the kind. Enum and int64 end up here although both are numeric.
    default:
        return nullptr;
    }
}

namespace {
template <class T> T Load(const void* raw) {
    T value;
    // Copying bytes puts no alignment demand on the raw pointer.
    std::memcpy(&value, raw, sizeof(T));
    return value;
}
template <class T> void Save(T value, void* raw) {
    std::memcpy(raw, &value, sizeof(T));
}
} // namespace

double NumericValue(FBPropertyType type, const void* raw) {
    switch (type) {
    case kFBPT_int:
    case kFBPT_enum:
        return Load<int>(raw);
    case kFBPT_bool:
        return Load<bool>(raw) ? 1.0 : 0.0;
    case kFBPT_double:
        return Load<double>(raw);
    default:
        return 0.0;
    }
}

void StoreNumeric(FBPropertyType type, double value, void* raw) {
    switch (type) {
    case kFBPT_int:
    case kFBPT_enum:
        Save<int>(static_cast<int>(value), raw);
        break;
    case kFBPT_bool:
        Save<bool>(value != 0.0, raw);
        break;
    case kFBPT_double:
        Save<double>(value, raw);
        break;
    default:
        break;
    }
}

} // namespace ORSDK2015
