/*
 * Keeps the handlers of one event and calls them in the order they were added, even if they add,
 * remove or raise during the call. Remove marks entries, and the vector is compacted only when no
 * dispatch runs, at once or as the outermost Raise ends, so a running dispatch keeps valid
 * indexes.
 */
#include "event_handlers.h"

#include <algorithm>

namespace ORSDK2015 {

void EventHandlers::Add(ICallback* owner, FBCallback callback) {
    for (const Handler& handler : mHandlers) {
        // A marked entry does not count as registered: a handler removed and added again during a
        // dispatch gets a new entry at the end.
        if (!handler.removed && handler.owner == owner && handler.callback == callback) {
            return;
        }
    }
    mHandlers.push_back({owner, callback, false});
}

void EventHandlers::Remove(ICallback* owner, FBCallback callback) {
    for (Handler& handler : mHandlers) {
        if (handler.owner == owner && handler.callback == callback) {
            handler.removed = true;
        }
    }
    if (mDispatching == 0) {
        mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                       [](const Handler& h) { return h.removed; }),
                        mHandlers.end());
    }
}

void EventHandlers::Raise(KEventBase& event) {
    ++mDispatching;
    // Handlers added from here on lie past this count and wait for a later Raise.
    const std::size_t count = mHandlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a handler may add others and so move the vector.
        const Handler handler = mHandlers[i];
        if (!handler.removed) {
            (handler.owner->*handler.callback)(nullptr, &event);
        }
    }
    if (--mDispatching == 0) {
        mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                       [](const Handler& h) { return h.removed; }),
                        mHandlers.end());
    }
}

int EventHandlers::Count(const ICallback* owner) const {
    return static_cast<int>(
        std::count_if(mHandlers.begin(), mHandlers.end(), [&](const Handler& h) {
            return !h.removed && (owner == nullptr || h.owner == owner);
        }));
}

} // namespace ORSDK2015
