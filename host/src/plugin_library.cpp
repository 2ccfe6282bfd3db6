#include "hostkit/plugin_library.h"

#include <dlfcn.h>

namespace hostkit {

PluginLibrary::~PluginLibrary() {
    Unload();
}

bool PluginLibrary::Load(const std::string& path, std::string* error) {
    Unload();
    mFirstRegistration = fbhost::Registrations().size();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = dlerror();
        fbhost::DropRegistrationsAfter(mFirstRegistration);
        return false;
    }
    mHandle = handle;
    using LibraryInit = bool (*)();
    auto init = reinterpret_cast<LibraryInit>(Symbol("LIBRARY_INIT"));
    if (!init) {
        *error = path + " has no LIBRARY_INIT";
        Unload();
        return false;
    }
    if (!init()) {
        *error = path + ": LIBRARY_INIT failed";
        Unload();
        return false;
    }
    return true;
}

void PluginLibrary::Unload() {
    if (!mHandle) {
        return;
    }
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
