/*
 * Adds creators to the host's registration list and passes each accepted one to the registration
 * observer, if one is set. An empty group or entry, or a null creator, is refused; missing
 * description or icon texts become empty strings.
 */
#include <fbsdk/fblibrary.h>

#include "host_state.h"

namespace ORSDK2015 {

bool FBObject_Register(const char* group, const char* entry, const char* description,
                       kFBObjectCreatorFnc creator, bool flag, const char* iconFile) {
    if (!group || !*group || !entry || !*entry || !creator) {
        return false;
    }
    TheHostState().registrations.push_back(
        {group, entry, description ? description : "", creator, flag, iconFile ? iconFile : ""});
    if (TheHostState().registrationObserver) {
        TheHostState().registrationObserver(TheHostState().registrations.back());
    }
    return true;
}

} // namespace ORSDK2015
