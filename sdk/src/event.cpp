#include <fbsdk/fbevent.h>

#include "event_handlers.h"
#include "host_state.h"

namespace ORSDK2015 {

namespace {
// Binding makes the record that the assignment then fills, so it comes first.
template <class T> void Hold(FBPropertyBase<T>& property, const char* name, T value) {
    BindNamed(property, nullptr, name, nullptr, nullptr);
    property = value;
}
} // namespace

FBEventConnectionNotify::FBEventConnectionNotify(HKEvent event) : FBEvent(event) {
    // Stands in for a null event, which therefore reads as kFBSelect with index 0 and null plugs.
    static const KEventBase none;
    const KEventBase& raw = event ? *event : none;
    Hold(Action, "Action", raw.action);
    Hold(SrcIndex, "SrcIndex", raw.srcIndex);
    Hold(ConnectionType, "ConnectionType", raw.connectionType);
    Hold(SrcPlug, "SrcPlug", raw.srcPlug);
    Hold(DstPlug, "DstPlug", raw.dstPlug);
    Hold(NewPlug, "NewPlug", raw.newPlug);
}

FBEventEvalGlobalCallback::FBEventEvalGlobalCallback(HKEvent event) : FBEvent(event) {}

FBGlobalEvalCallbackTiming FBEventEvalGlobalCallback::GetTiming() const {
    return mEvent ? mEvent->timing : fbhost::kFBGlobalEvalCallbackBeforeDAG;
}

} // namespace ORSDK2015
