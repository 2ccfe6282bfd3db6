#pragma once
// The handlers of one host event and their dispatch.

#include <vector>

#include <fbhost/fbhost.h>

namespace ORSDK2015 {

// The raw event that handlers receive; the FBEvent classes read it.
class KEventBase {
public:
    FBConnectionAction action = FBConnectionAction();
    int srcIndex = 0;
    FBConnectionType connectionType = kFBConnectionTypeNone;
    FBPlug* srcPlug = nullptr;
    FBPlug* dstPlug = nullptr;
    FBPlug* newPlug = nullptr;
    FBGlobalEvalCallbackTiming timing = fbhost::kFBGlobalEvalCallbackBeforeDAG;
};

class EventHandlers {
public:
    // Adding a pair that is already registered changes nothing.
    void Add(ICallback* owner, FBCallback callback);
    // A removed handler is never called again, even by a dispatch under way.
    void Remove(ICallback* owner, FBCallback callback);
    // Calls every handler registered when the dispatch starts, in order.
    void Raise(KEventBase& event);
    // Live handlers of owner; of every owner for null.
    int Count(const ICallback* owner) const;

private:
    struct Handler {
        ICallback* owner;
        FBCallback callback;
        bool removed;
    };
    std::vector<Handler> mHandlers;
    int mDispatching = 0;
};

} // namespace ORSDK2015
