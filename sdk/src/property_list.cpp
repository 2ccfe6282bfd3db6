#include <fbsdk/fbcomponent.h>

#include "host_state.h"
#include "property_changes.h"
#include "property_data.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

namespace {

// The list's entries; none while it is unbound.
const std::vector<FBComponent*>& Entries(const FBPropertyBasicList& list) {
    static const std::vector<FBComponent*> none;
    const FBPropertyData* data = FBPropertyData::Of(list);
    return data ? data->Rare().list : none;
}

void RemoveEntryAt(FBPropertyBasicList& list, int index) {
    FBComponent* component = list.GetAt(index);
    if (!component) {
        return;
    }
    ChangeWatch watch(list);
    RaiseConnection(fbhost::kFBDisconnectSrc, component, &list, index);
    // A handler may have changed the list meanwhile; remove the entry wherever it is now.
    const int now = fbhost::IndexIn(list, component);
    if (now >= 0) {
        std::vector<FBComponent*>& entries = FBPropertyData::Of(list)->RareToChange().list;
        entries.erase(entries.begin() + now);
        RaiseConnection(kFBDisconnectedSrc, component, &list, now);
    }
    watch.Report();
}

} // namespace

int FBPropertyBasicList::GetCount() const {
    return static_cast<int>(Entries(*this).size());
}

FBComponent* FBPropertyBasicList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return Entries(*this)[index];
}

int FBPropertyBasicList::Add(FBComponent* component) {
    if (!fbhost::Accepts(*this, component)) {
        return -1;
    }
    const int existing = fbhost::IndexIn(*this, component);
    if (existing >= 0) {
        return existing;
    }
    const int index = GetCount();
    ChangeWatch watch(*this);
    RaiseConnection(fbhost::kFBConnectSrc, component, this, index);
    FBPropertyData::Of(*this)->RareToChange().list.push_back(component);
    RaiseConnection(kFBConnectedSrc, component, this, index);
    watch.Report();
    return index;
}

void FBPropertyBasicList::RemoveAll() {
    while (GetCount() > 0) {
        RemoveEntryAt(*this, GetCount() - 1);
    }
}

} // namespace ORSDK2015

namespace fbhost {

int IndexIn(const FBPropertyBasicList& list, const FBComponent* component) {
    const std::vector<FBComponent*>& entries = Entries(list);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == component) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Accepts(const FBPropertyBasicList& list, FBComponent* component) {
    const FBPropertyData* data = FBPropertyData::Of(list);
    if (!data || !component) {
        return false;
    }
    const int listedTypeId = data->Rare().listedTypeId;
    return listedTypeId == 0 || component->Is(listedTypeId);
}

int RemoveFrom(FBPropertyBasicList& list, FBComponent* component) {
    const int index = IndexIn(list, component);
    if (index >= 0) {
        RemoveEntryAt(list, index);
    }
    return index;
}

void RemoveAt(FBPropertyBasicList& list, int index) {
    RemoveEntryAt(list, index);
}

} // namespace fbhost
