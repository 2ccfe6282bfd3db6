#include "property_changes.h"

#include <cstring>

#include "host_state.h"
#include "property_data.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

ChangeWatch::ChangeWatch(FBProperty& property)
    : mProperty(property), mObserver(TheHostState().changeObserver) {
    if (mObserver && !mObserver->Observes(property)) {
        mObserver = nullptr;
    }
    if (mObserver) {
        mBefore = fbhost::HeldValueOf(property);
    }
}

void ChangeWatch::Report() {
    // Handlers run during the change may have replaced or removed the observer; one that is no
    // longer set is not called.
    if (!mObserver || TheHostState().changeObserver != mObserver) {
        return;
    }
    fbhost::PropertyChange change{&mProperty, mBefore, fbhost::HeldValueOf(mProperty),
                                  TheHostState().notificationDepth > 0};
    if (change.before != change.after) {
        mObserver->Changed(change);
    }
}

} // namespace ORSDK2015

namespace fbhost {

HeldValue HeldValueOf(FBProperty& property) {
    HeldValue value;
    const FBPropertyData* data = FBPropertyData::Of(property);
    if (!data) {
        return value;
    }
    if (data->isList) {
        value.entries = data->Rare().list;
    } else if (data->type == kFBPT_charptr && !data->getHandler) {
        value.text = data->Rare().text;
    } else if (data->getHandler) {
        alignas(8) unsigned char raw[kMaxRawSize] = {};
        data->getHandler(data->owner ? data->owner->GetHIObject() : nullptr, raw);
        if (data->type == kFBPT_charptr) {
            const char* text = nullptr;
            std::memcpy(&text, raw, sizeof(text));
            value.text = text ? text : "";
        } else {
            value.raw.assign(raw, raw + RawSize(data->type));
        }
    } else {
        value.raw.assign(data->raw, data->raw + RawSize(data->type));
    }
    return value;
}

bool SetHeldValue(FBProperty& property, const HeldValue& value) {
    const FBPropertyData* data = FBPropertyData::Of(property);
    if (!data) {
        return false;
    }
    if (data->isList) {
        FBPropertyBasicList& list = static_cast<FBPropertyBasicList&>(property);
        if (data->Rare().list == value.entries) {
            return true;
        }
        list.RemoveAll();
        bool all = true;
        for (FBComponent* entry : value.entries) {
            all = list.Add(entry) >= 0 && all;
        }
        return all;
    }
    if (data->type == kFBPT_charptr) {
        const char* text = value.text.c_str();
        return property.SetData(&text);
    }
    if (static_cast<int>(value.raw.size()) != RawSize(data->type)) {
        return false;
    }
    alignas(8) unsigned char raw[kMaxRawSize] = {};
    std::memcpy(raw, value.raw.data(), value.raw.size());
    return property.SetData(raw);
}

void SetPropertyChangeObserver(PropertyChangeObserver* observer) {
    TheHostState().changeObserver = observer;
}

} // namespace fbhost
