#include <fbsdk/fbproperty.h>

#include <algorithm>
#include <cstring>

#include "host_state.h"
#include "property_changes.h"
#include "property_data.h"
#include "spare_records.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

namespace {

HIObject OwnerHandle(const FBPropertyData* data) {
    return data->owner ? data->owner->GetHIObject() : nullptr;
}

// Numeric kinds mix freely because GetData converts them through double; other kinds need an exact
// match and a raw value to copy.
bool CanCarry(FBPropertyType from, FBPropertyType to) {
    if (IsNumeric(from) && IsNumeric(to)) {
        return true;
    }
    return from == to && RawSize(from) > 0;
}

// True when reading property would, through its sources, read target.
bool ReadsThrough(const FBProperty* property, const FBProperty* target) {
    if (property == target) {
        return true;
    }
    for (const FBProperty* source : FBPropertyData::Of(*property)->Rare().sources) {
        if (ReadsThrough(source, target)) {
            return true;
        }
    }
    return false;
}

void Erase(std::vector<FBProperty*>& properties, FBProperty* property) {
    properties.erase(std::remove(properties.begin(), properties.end(), property), properties.end());
}

// With both clamps on and a range of 0 to 10, 12 gives 10 and -3 gives 0. A limit whose flag is
// off is ignored.
double Clamped(const FBPropertyData* data, double value) {
    const FBPropertyRare& range = data->Rare();
    if (range.minClamp && value < range.min) {
        return range.min;
    }
    if (range.maxClamp && value > range.max) {
        return range.max;
    }
    return value;
}

} // namespace

FBProperty::FBProperty() : mData(nullptr) {}

FBProperty::~FBProperty() {
    if (!mData) {
        return;
    }
    DisconnectAllSrc();
    for (FBProperty* destination : mData->Rare().destinations) {
        Erase(destination->mData->RareToChange().sources, this);
    }
    if (mData->owner) {
        mData->owner->PropertyList.Remove(this);
    }
    // Only object properties are ever listed there.
    if (mData->type == kFBPT_object) {
        TheHostState().componentProperties.erase(mData);
    }
    ReleasePropertyRecord(mData);
}

const char* FBProperty::ClassName() {
    return "FBProperty";
}
bool FBProperty::Is(int typeId) {
    return typeId == TypeInfo || FBPlug::Is(typeId);
}
int FBProperty::GetTypeId() {
    return TypeInfo;
}

FBProperty* FBProperty::CreateInternal(FBComponent* parent, const char* name,
                                       fbExternalGetSetHandler get, fbExternalGetSetHandler set) {
    if (mData) {
        return this;
    }
    mData = TakePropertyRecord();
    mData->self = this;
    mData->owner = parent;
    mData->name = name ? name : "";
    mData->type = GetPropertyType();
    // Only an object property can be a list; asking the type first spares the others a cast.
    mData->isList =
        mData->type == kFBPT_object && dynamic_cast<FBPropertyBasicList*>(this) != nullptr;
    mData->getHandler = get;
    mData->setHandler = set;
    // A component pointer kept by handlers is theirs to clear, not the host's.
    if (mData->type == kFBPT_object && !get && !set) {
        TheHostState().componentProperties.insert(mData);
    }
    return this;
}

FBPropertyType FBProperty::GetPropertyType() const {
    return kFBPT_unknown;
}

// The caller's buffer must hold at least the raw size of this kind, else nothing is written and
// the result is false. Lists have no raw value and are read through FBPropertyBasicList.
bool FBProperty::GetData(void* data, int size, FBEvaluateInfo*) {
    if (!mData || !data || mData->isList) {
        return false;
    }
    const FBPropertyType type = mData->type;
    const int rawSize = RawSize(type);
    if (rawSize == 0 || size < rawSize) {
        return false;
    }
    if (!mData->Rare().sources.empty()) {
        FBProperty* source = mData->Rare().sources.back();
        const FBPropertyType sourceType = source->mData->type;
        // Equal non-numeric kinds are copied straight from the source. Numeric ones take the
        // longer way even when the kinds match, since this property's range may still change the
        // value: a double 3.7 driving an int reads as 3, or as 2 under a maximum of 2.
        if (sourceType == type && !IsNumeric(type)) {
            return source->GetData(data, size);
        }
        alignas(8) unsigned char sourceRaw[kMaxRawSize] = {};
        if (!source->GetData(sourceRaw, kMaxRawSize)) {
            return false;
        }
        // A driven value keeps to this property's range as a written one does.
        StoreNumeric(type, Clamped(mData, NumericValue(sourceType, sourceRaw)), data);
        return true;
    }
    if (mData->getHandler) {
        // The handler fills a zeroed, aligned buffer of full size, and only rawSize bytes of it
        // reach the caller, whose buffer may be smaller.
        alignas(8) unsigned char raw[kMaxRawSize] = {};
        mData->getHandler(OwnerHandle(mData), raw);
        std::memcpy(data, raw, rawSize);
        return true;
    }
    if (type == kFBPT_charptr) {
        // The caller gets a pointer into the stored text, not a copy; it holds only until the text
        // changes or the property goes away.
        const char* text = mData->Rare().text.c_str();
        std::memcpy(data, &text, sizeof(text));
        return true;
    }
    std::memcpy(data, mData->raw, rawSize);
    return true;
}

bool FBProperty::SetData(void* data) {
    if (!mData || !data || mData->isList || fbhost::IsReadOnly(*this)) {
        return false;
    }
    const FBPropertyType type = mData->type;
    const int rawSize = RawSize(type);
    if (rawSize == 0) {
        return false;
    }
    alignas(8) unsigned char raw[kMaxRawSize] = {};
    std::memcpy(raw, data, rawSize);
    if (IsNumeric(type) && (mData->Rare().minClamp || mData->Rare().maxClamp)) {
        StoreNumeric(type, Clamped(mData, NumericValue(type, raw)), raw);
    }
    ChangeWatch watch(*this);
    if (mData->setHandler) {
        mData->setHandler(OwnerHandle(mData), raw);
    } else if (type == kFBPT_charptr) {
        const char* text = nullptr;
        std::memcpy(&text, raw, sizeof(text));
        mData->RareToChange().text = text ? text : "";
    } else {
        std::memcpy(mData->raw, raw, rawSize);
    }
    watch.Report();
    return true;
}

// The value already stored is not clamped here; the range takes effect at the next write or driven
// read.
void FBProperty::SetMinMax(double min, double max, bool minClamp, bool maxClamp) {
    if (!mData) {
        return;
    }
    FBPropertyRare& range = mData->RareToChange();
    range.min = min;
    range.max = max;
    range.minClamp = minClamp;
    range.maxClamp = maxClamp;
}

bool FBProperty::ConnectSrc(FBPlug* source, FBConnectionType) {
    FBProperty* from = dynamic_cast<FBProperty*>(source);
    if (!mData || !from || !from->mData || mData->isList || from->mData->isList) {
        return false;
    }
    // If A already reads B, connecting A as a source of B is refused, as is connecting a property
    // to itself; otherwise GetData would call itself without end.
    if (!CanCarry(from->mData->type, mData->type) || ReadsThrough(from, this)) {
        return false;
    }
    std::vector<FBProperty*>& sources = mData->RareToChange().sources;
    std::vector<FBProperty*>& destinations = from->mData->RareToChange().destinations;
    // Erasing first keeps each pair single and moves a source that is connected again to the end,
    // where it becomes the one that gives the value.
    Erase(sources, from);
    Erase(destinations, this);
    sources.push_back(from);
    destinations.push_back(this);
    return true;
}

bool FBProperty::DisconnectAllSrc() {
    if (!mData) {
        return false;
    }
    // Leaving early keeps RareToChange from taking a rare part for a property that never had
    // connections.
    if (mData->Rare().sources.empty()) {
        return true;
    }
    std::vector<FBProperty*>& sources = mData->RareToChange().sources;
    for (FBProperty* source : sources) {
        Erase(source->mData->RareToChange().destinations, this);
    }
    sources.clear();
    return true;
}

int FBProperty::GetSrcCount() {
    return mData ? static_cast<int>(mData->Rare().sources.size()) : 0;
}

FBPropertyString::operator FBString() const {
    // The text stays null when GetData fails, for instance on an unbound property, and FBString is
    // then built from that null.
    const char* text = nullptr;
    const_cast<FBPropertyString*>(this)->GetData(&text, sizeof(text));
    return FBString(text);
}

FBPropertyString& FBPropertyString::operator=(const char* text) {
    // SetData expects the address of the value, which for a text is the address of the pointer;
    // the characters are copied into the record.
    SetData(&text);
    return *this;
}

// Refuses a property that is already bound, a null parent, or a type name other than the one for
// this kind. The default must point to four doubles for a colour and to at least one for the other
// kinds.
bool FBPropertyAnimatable::Init(FBComponent* parent, const char* name, const char* dataTypeName,
                                const double* defaultValue) {
    const char* expected = AnimatableDataTypeName(GetPropertyType());
    if (mData || !parent || !expected || !dataTypeName ||
        std::strcmp(expected, dataTypeName) != 0) {
        return false;
    }
    CreateInternal(parent, name, nullptr, nullptr);
    mData->animatable = true;
    // The literal is kept rather than the caller's pointer, so the caller's text need not outlive
    // the call.
    mData->dataTypeName = expected;
    if (defaultValue) {
        switch (mData->type) {
        case kFBPT_ColorRGBA:
            std::memcpy(mData->raw, defaultValue, 4 * sizeof(double));
            break;
        case kFBPT_TimeCode: {
            // Only the first of the three doubles comes from the default; the other two start at
            // zero.
            const double timecode[3] = {defaultValue[0], 0.0, 0.0};
            std::memcpy(mData->raw, timecode, sizeof(timecode));
            break;
        }
        default:
            StoreNumeric(mData->type, defaultValue[0], mData->raw);
            break;
        }
    }
    parent->PropertyAdd(this);
    return true;
}

void FBPropertyAnimatable::SetAnimated(bool animated) {
    if (mData) {
        mData->animated = animated;
    }
}

void FBPropertyEvent::Add(ICallback* owner, FBCallback handler) {
    // The handlers live in the host event, not in the property, so they stay when this property
    // goes away.
    if (mData && mData->event && owner && handler) {
        mData->event->Add(owner, handler);
    }
}

void FBPropertyEvent::Remove(ICallback* owner, FBCallback handler) {
    if (mData && mData->event) {
        mData->event->Remove(owner, handler);
    }
}

} // namespace ORSDK2015

namespace fbhost {

const char* PropertyName(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    if (!data) {
        return "";
    }
    return data->fixedName ? data->fixedName : data->name.c_str();
}

FBComponent* PropertyOwner(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    return data ? data->owner : nullptr;
}

PropertyRange RangeOf(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    if (!data) {
        return {0.0, 0.0, false, false};
    }
    const FBPropertyRare& rare = data->Rare();
    return {rare.min, rare.max, rare.minClamp, rare.maxClamp};
}

bool IsAnimatable(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    return data && data->animatable;
}

bool IsAnimated(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    return data && data->animated;
}

const char* DataTypeNameOf(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    return data ? data->dataTypeName : "";
}

bool IsReadOnly(const FBProperty& property) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    return data && data->getHandler && !data->setHandler;
}

FBProperty* SourceAt(const FBProperty& property, int index) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    if (!data || index < 0 || index >= static_cast<int>(data->Rare().sources.size())) {
        return nullptr;
    }
    return data->Rare().sources[index];
}

} // namespace fbhost
