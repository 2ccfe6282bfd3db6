#pragma once
// Wrappers of the host's raw events, as handlers receive them. A wrapper is a transient view
// made inside the handler; it and the raw event are valid only during the handler's call.

#include "fbcomponent.h"

namespace ORSDK2015 {

class FBEvent {
public:
    explicit FBEvent(HKEvent event) : mEvent(event) {}

protected:
    HKEvent mEvent;
};

// A change of connections somewhere in the scene.
class FBEventConnectionNotify : public FBEvent {
public:
    explicit FBEventConnectionNotify(HKEvent event);

    FBPropertyBase<FBConnectionAction> Action;
    FBPropertyInt SrcIndex;
    FBPropertyBase<FBConnectionType> ConnectionType;
    FBPropertyBase<FBPlug*> SrcPlug; // what is (dis)connected
    FBPropertyBase<FBPlug*> DstPlug; // what it is (dis)connected to: for a list, the list property
    FBPropertyBase<FBPlug*> NewPlug;
};

// One point of the evaluation pipeline for a rendered frame.
class FBEventEvalGlobalCallback : public FBEvent {
public:
    explicit FBEventEvalGlobalCallback(HKEvent event);
    FBGlobalEvalCallbackTiming GetTiming() const;
};

} // namespace ORSDK2015
