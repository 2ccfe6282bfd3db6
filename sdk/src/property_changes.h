#pragma once
// How a property's change reaches the host's change observer.

#include <fbhost/fbhost.h>

namespace ORSDK2015 {

// One write or list change being made: takes the value before, when the observer wants this
// property's changes, and tells the observer once the change is made, if it changed anything.
class ChangeWatch {
public:
    explicit ChangeWatch(FBProperty& property);
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;
    void Report();

private:
    FBProperty& mProperty;
    fbhost::PropertyChangeObserver* mObserver;
    fbhost::HeldValue mBefore;
};

} // namespace ORSDK2015
