#include "validator_host.h"

#include <cstdio>
#include <unistd.h>

#include <hostkit/property_text.h>

namespace validator {

std::unique_ptr<hostkit::Host> StartHost(int width, int height, const std::string& pluginPath,
                                         Report& report, hostkit::FramebufferFormat format) {
    hostkit::HostOptions options;
    options.width = width;
    options.height = height;
    options.framebuffer = format;
    options.drawScene = false;
    auto host = std::make_unique<hostkit::Host>(options);
    std::string error;
    if (!host->Start(pluginPath, &error)) {
        report.Fail("the host does not start: " + error);
        return nullptr;
    }
    return host;
}

void Set(ORSDK2015::FBComponent& component, const std::string& name, const std::string& value,
         Report& report) {
    ORSDK2015::FBProperty* property = component.PropertyList.Find(name.c_str(), true);
    std::string error = "no property " + name;
    if (!property || !hostkit::SetPropertyFromText(*property, value, &error)) {
        report.Fail("setting " + name + ": " + error);
    }
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    // statm counts in pages: 25600 resident pages of 4096 bytes give 100.0 MiB. A file that cannot
    // be opened or parsed gives 0.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

std::string NoArialPluginPath() {
    return ZRHUD_NOARIAL_PLUGIN_PATH;
}

} // namespace validator
