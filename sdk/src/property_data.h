#pragma once
// The host's storage behind a bound property.

#include <string>
#include <vector>

#include <fbhost/fbhost.h>

namespace ORSDK2015 {

class EventHandlers;

// Room for the largest raw value, a colour of four doubles.
constexpr int kMaxRawSize = 32;

// What few properties have: a text value, an object list's entries, a range, connections. Kept
// apart and made on first need, so that the many properties without them stay small: a scene
// may hold hundreds of thousands.
struct FBPropertyRare {
    std::string text;               // the value of a text property
    std::vector<FBComponent*> list; // the entries of an object list
    int listedTypeId = 0;           // the class a list takes (0: any component)

    double min = 0.0;
    double max = 0.0;
    bool minClamp = false;
    bool maxClamp = false;

    std::vector<FBProperty*> sources;      // newest last; the newest one gives the value
    std::vector<FBProperty*> destinations; // properties that read through this one
};

struct FBPropertyData {
    // The record behind a property; null while it is unbound.
    static FBPropertyData* Of(const FBProperty& property) { return property.mData; }
    // Its published properties, in order.
    static int CountOf(const FBPropertyManager& list) { return list.mCount; }
    static FBProperty* At(const FBPropertyManager& list, int index) {
        if (index < 0 || index >= list.mCount) {
            return nullptr;
        }
        return index < FBPropertyManager::kInPlace
                   ? list.mInPlace[index]
                   : list.mMore[index - FBPropertyManager::kInPlace];
    }

    FBProperty* self = nullptr;
    FBComponent* owner = nullptr;
    std::string name;
    const char* fixedName = nullptr; // a literal name, not copied (the SDK's own properties)
    FBPropertyType type = kFBPT_unknown;
    bool isList = false;
    bool listed = false; // in its owner's property list

    bool animatable = false;
    bool animated = false;
    const char* dataTypeName = ""; // one of the literals AnimatableDataTypeName gives

    fbExternalGetSetHandler getHandler = nullptr;
    fbExternalGetSetHandler setHandler = nullptr;
    EventHandlers* event = nullptr; // the host event an event property stands for

    alignas(8) unsigned char raw[kMaxRawSize] = {};

    // The rare part as it is: empty values when it was never made.
    const FBPropertyRare& Rare() const { return rare ? *rare : NoRare(); }
    // The rare part to change, taken on first use from the spare ones (spare_records.h).
    FBPropertyRare& RareToChange();

    // Taken and given back with the record (spare_records.h); null until first needed.
    FBPropertyRare* rare = nullptr;

private:
    static const FBPropertyRare& NoRare();
};

// Size of the raw value of a kind; 0 for kinds without one.
int RawSize(FBPropertyType type);
bool IsNumeric(FBPropertyType type);
// Converts a raw numeric value of one kind into another.
double NumericValue(FBPropertyType type, const void* raw);
void StoreNumeric(FBPropertyType type, double value, void* raw);
// The data-type name an animatable property of this kind carries; null for a kind that cannot
// be animatable.
const char* AnimatableDataTypeName(FBPropertyType type);

} // namespace ORSDK2015
