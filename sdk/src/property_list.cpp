/*
 * Keeps the components of an object list, each at most once and in the order added. Add and
 * RemoveAt raise one connection notice before the change and one after it, all inside a
 * ChangeWatch, while Remove and RemoveAll go through RemoveAt and so behave alike. Handlers run in
 * between and may change the list themselves.
 */
#include <fbsdk/fbcomponent.h>

#include "host_state.h"
#include "property_changes.h"
#include "property_data.h"

namespace ORSDK2015 {

int FBPropertyBasicList::GetCount() const {
    return mData ? static_cast<int>(mData->Rare().list.size()) : 0;
}

FBComponent* FBPropertyBasicList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return mData->Rare().list[index];
}

int FBPropertyBasicList::Find(FBComponent* component) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (mData->Rare().list[i] == component) {
            return i;
        }
    }
    return -1;
}

bool FBPropertyBasicList::Accepts(FBComponent* component) const {
    if (!mData || !component) {
        return false;
    }
    // A component passes when its Is chain reaches the listed class, so derived classes are
    // accepted too.
    const int listedTypeId = mData->Rare().listedTypeId;
    return listedTypeId == 0 || component->Is(listedTypeId);
}

int FBPropertyBasicList::Add(FBComponent* component) {
    if (!Accepts(component)) {
        return -1;
    }
    const int existing = Find(component);
    // A duplicate returns its present index and raises no notices.
    if (existing >= 0) {
        return existing;
    }
    const int index = GetCount();
    ChangeWatch watch(*this);
    RaiseConnection(kFBConnectSrc, component, this, index);
    mData->RareToChange().list.push_back(component);
    RaiseConnection(kFBConnectedSrc, component, this, index);
    watch.Report();
    return index;
}

int FBPropertyBasicList::Remove(FBComponent* component) {
    const int index = Find(component);
    if (index >= 0) {
        // The returned index is where the component stood before the removal, or -1 when it was
        // not listed.
        RemoveAt(index);
    }
    return index;
}

void FBPropertyBasicList::RemoveAt(int index) {
    FBComponent* component = GetAt(index);
    if (!component) {
        return;
    }
    ChangeWatch watch(*this);
    RaiseConnection(kFBDisconnectSrc, component, this, index);
    // A handler may have changed the list meanwhile; remove the entry wherever it is now.
    const int now = Find(component);
    if (now >= 0) {
        std::vector<FBComponent*>& list = mData->RareToChange().list;
        list.erase(list.begin() + now);
        RaiseConnection(kFBDisconnectedSrc, component, this, now);
    }
    watch.Report();
}

void FBPropertyBasicList::RemoveAll() {
    while (GetCount() > 0) {
        // Taking the last entry each time leaves the indexes of the others unchanged.
        RemoveAt(GetCount() - 1);
    }
}

} // namespace ORSDK2015
