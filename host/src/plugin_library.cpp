/*
 * Loads one shared library at a time and tracks which registrations came with it. Registrations
 * live in one list shared by the host, so the library's own are those past the count noted before
 * loading. Unloading, a failed load and the destructor all cut the list back to that count.
 */
#include "hostkit/plugin_library.h"

#include <dlfcn.h>

#include "hostkit/message_text.h"

namespace hostkit {

PluginLibrary::~PluginLibrary() {
    Unload();
}

bool PluginLibrary::Load(const std::string& path, std::string* error) {
    Unload();
    // Counted before dlopen, because static constructors in the library run inside it and may
    // register before LIBRARY_INIT is called.
    mFirstRegistration = fbhost::Registrations().size();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // The loader's reason begins with the path, which the message quotes already.
        std::string reason = dlerror();
        if (reason.rfind(path + ": ", 0) == 0) {
            reason.erase(0, path.size() + 2);
        }
        *error = "cannot load " + QuotedPath(path) + ": " + EscapedPath(reason);
        fbhost::DropRegistrationsAfter(mFirstRegistration);
        return false;
    }
    // Set before the lookup: Symbol reads mHandle, and Unload does nothing without it.
    mHandle = handle;
    using LibraryInit = bool (*)();
    auto init = reinterpret_cast<LibraryInit>(Symbol("LIBRARY_INIT"));
    if (!init) {
        *error = "cannot load " + QuotedPath(path) + ": it has no LIBRARY_INIT";
        Unload();
        return false;
    }
    if (!init()) {
        *error = "cannot load " + QuotedPath(path) + ": its LIBRARY_INIT failed";
        Unload();
        return false;
    }
    return true;
}

void PluginLibrary::Unload() {
    if (!mHandle) {
        return;
    }
    // Dropped while the library is still mapped, since registrations may refer to its code.
    fbhost::DropRegistrationsAfter(mFirstRegistration);
    dlclose(mHandle);
    mHandle = nullptr;
}

std::vector<fbhost::Registration> PluginLibrary::Registrations() const {
    const std::vector<fbhost::Registration>& all = fbhost::Registrations();
    if (!mHandle || all.size() <= mFirstRegistration) {
        return {};
    }
    return std::vector<fbhost::Registration>(all.begin() + static_cast<long>(mFirstRegistration),
                                             all.end());
}

void* PluginLibrary::Symbol(const char* name) const {
    return mHandle ? dlsym(mHandle, name) : nullptr;
}

} // namespace hostkit
