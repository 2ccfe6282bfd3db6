#pragma once
// A plug-in library loaded as the host loads one: every symbol resolved at load, the library's
// static initialisation registering its classes, then LIBRARY_INIT.

#include <cstddef>
#include <string>
#include <vector>

#include <fbhost/fbhost.h>

namespace hostkit {

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary(); // unloads
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // False with a reason when the library cannot be loaded or its LIBRARY_INIT is missing or
    // answers false; nothing stays loaded or registered then.
    bool Load(const std::string& path, std::string* error);
    // Forgets the library's registrations and unloads it. Objects it created must be gone.
    void Unload();
    bool IsLoaded() const { return mHandle != nullptr; }

    // The registrations the library made while it loaded.
    std::vector<fbhost::Registration> Registrations() const;
    // An exported symbol, or null.
    void* Symbol(const char* name) const;

private:
    void* mHandle = nullptr;
    std::size_t mFirstRegistration = 0;
};

} // namespace hostkit
