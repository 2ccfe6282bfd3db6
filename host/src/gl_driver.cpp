#include "gl_driver.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace hostkit {

namespace {

bool IsGlDriver(const char* path) {
    const char suffix[] = "_dri.so";
    const std::size_t length = std::strlen(path);
    return length >= sizeof(suffix) - 1 &&
           std::strcmp(path + length - (sizeof(suffix) - 1), suffix) == 0;
}

int KeepIfGlDriver(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && IsGlDriver(info->dlpi_name)) {
        // Loaded already: this only adds a reference that is never given back, and the flag.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void KeepGlDriverLoaded() {
    dl_iterate_phdr(KeepIfGlDriver, nullptr);
}

} // namespace hostkit
