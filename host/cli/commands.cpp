#include "commands.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include <hostkit/host.h>
#include <hostkit/message_text.h>
#include <hostkit/png_file.h>
#include <hostkit/property_text.h>
#include <hostkit/scene_file.h>
#include <hostkit/whole_file.h>

#include "run_viewer.h"

namespace cli {

using namespace ORSDK2015;

namespace {

const int kDone = 0;
const int kFailed = 1;
const int kBadArguments = 2;

void Complain(const std::string& message) {
    std::cerr << "zrhud-host: " << message << "\n";
}

std::string PluginPathOf(const Invocation& invocation) {
    return invocation.pluginPath.empty() ? hostkit::DefaultPluginPath() : invocation.pluginPath;
}

// Starts the host, loads the scene file when one is given, and takes the scene's HUD shader or
// creates one; null, the reason said, on failure.
FBShader* StartWithShader(hostkit::Host& host, const Invocation& invocation) {
    std::string error;
    // Loading comes after a successful start, and || stops at the first failure, so error holds
    // the reason of the step that failed.
    if (!host.Start(PluginPathOf(invocation), &error) ||
        (!invocation.scenePath.empty() &&
         !hostkit::LoadScene(host, invocation.scenePath, &error))) {
        Complain(error);
        return nullptr;
    }
    // Looked up after loading, so a shader from the scene file is preferred to a new one.
    FBShader* shader = host.FindShader();
    if (!shader) {
        shader = host.CreateShader();
    }
    if (!shader) {
        Complain("the plug-in could not create its shader");
    }
    return shader;
}

// Writes what the command made, as the last thing it does: the picture when there is one and
// the scene when --save asks for it. Neither file replaces its target before both are written,
// so a refusal of either writes nothing.
int WriteOutputs(hostkit::Host& host, const Invocation& invocation,
                 const hostkit::Framebuffer* picture) {
    // Both contents are built in memory first, so an encoding failure returns before the write is
    // tried. A null picture means that the command draws none; without --save the list is then
    // empty.
    std::vector<hostkit::FileToWrite> files;
    std::string error;
    if (picture) {
        std::string png;
        if (!hostkit::EncodePng(picture->ToImage(), &png, &error)) {
            Complain("cannot write " + hostkit::QuotedPath(invocation.outputPath) + ": " + error);
            return kFailed;
        }
        files.push_back({invocation.outputPath, png});
    }
    if (!invocation.savePath.empty()) {
        std::string scene;
        if (!hostkit::SceneText(host, &scene, &error)) {
            Complain("cannot save " + hostkit::QuotedPath(invocation.savePath) + ": " + error);
            return kFailed;
        }
        files.push_back({invocation.savePath, scene});
    }
    if (!hostkit::WriteWholeFiles(files, &error)) {
        Complain(error);
        return kFailed;
    }
    return kDone;
}

// Applies the settings in order and stops at the first that fails; earlier ones stay applied, so
// callers return without writing anything. With createMissing, a new property is made from the
// name and the value's text, and then gets its value by the same call as an existing one.
bool ApplySettings(FBComponent& component, const char* what,
                   const std::vector<std::pair<std::string, std::string>>& settings,
                   bool createMissing, std::string* error) {
    for (const auto& setting : settings) {
        FBProperty* property = component.PropertyList.Find(setting.first.c_str(), true);
        if (!property && createMissing) {
            property = hostkit::CreatePropertyForText(component, setting.first, setting.second);
        }
        // Also reached when creation gave no property.
        if (!property) {
            *error =
                std::string("the ") + what + " has no property " + hostkit::Quoted(setting.first);
            return false;
        }
        if (!hostkit::SetPropertyFromText(*property, setting.second, error)) {
            return false;
        }
    }
    return true;
}

} // namespace

int RunProps(const Invocation& invocation) {
    hostkit::HostOptions options;
    options.width = 640;
    options.height = 360;
    hostkit::Host host(options);
    std::string error;
    FBShader* shader = StartWithShader(host, invocation);
    if (!shader) {
        return kFailed;
    }
    if (!ApplySettings(*shader, "shader", invocation.shaderSettings, false, &error)) {
        Complain(error);
        return kBadArguments;
    }
    // Printed once the scene is saved: a refused save prints nothing a script could take.
    std::ostringstream lines;
    for (int i = 0; i < fbhost::PropertyCount(*shader); ++i) {
        FBProperty* property = fbhost::PropertyAt(*shader, i);
        lines << fbhost::PropertyName(*property) << '\t' << property->GetPropertyType() << '\t'
              << hostkit::FormatPropertyValue(*property) << '\n';
    }
    const int status = WriteOutputs(host, invocation, nullptr);
    if (status == kDone) {
        std::cout << lines.str();
    }
    return status;
}

int RunRender(const Invocation& invocation) {
    hostkit::HostOptions options;
    options.width = invocation.width;
    options.height = invocation.height;
    hostkit::Host host(options);
    std::string error;
    FBShader* shader = StartWithShader(host, invocation);
    if (!shader) {
        return kFailed;
    }
    // The test below skips the camera settings when there is no camera, so without this refusal
    // --camera would be dropped silently.
    if (!host.Camera() && !invocation.cameraSettings.empty()) {
        Complain("the scene has no camera for --camera");
        return kBadArguments;
    }
    if (!ApplySettings(*shader, "shader", invocation.shaderSettings, false, &error) ||
        (host.Camera() &&
         !ApplySettings(*host.Camera(), "camera", invocation.cameraSettings, true, &error))) {
        Complain(error);
        return kBadArguments;
    }
    // Cleared before the first pass, so that the whole run draws without a current camera.
    if (invocation.noCamera) {
        fbhost::Renderer().CurrentCamera = nullptr;
    }
    if (invocation.frameGiven) {
        host.SetFrame(invocation.frame);
    }
    if (invocation.rangeGiven) {
        host.SetRange(invocation.rangeStart, invocation.rangeEnd);
    }
    // The transport starts once the shader exists, so a recording asked for here has just
    // started and flashes the bloop light.
    host.SetRecording(invocation.recording);
    host.SetPlaying(invocation.playing);

    // Each pass replaces the picture before it, so the last is what gets written; Parse guarantees
    // at least one.
    hostkit::Framebuffer pixels;
    for (int pass = 0; pass < invocation.passes; ++pass) {
        pixels = host.DrawPass();
    }
    return WriteOutputs(host, invocation, &pixels);
}

int RunDemo(const Invocation& invocation) {
    hostkit::Host host;
    std::string error;
    FBShader* shader = StartWithShader(host, invocation);
    if (!shader) {
        return kFailed;
    }
    // Texts in the same form as --set. The names must be found among the shader's properties, as
    // nothing is created here. The marker frames lie within the range 0 to 300 set below, and the
    // current frame 137 falls between marker 2 at 120 and marker 3 at 165, inside the In and Out
    // frames 60 and 210.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"Show Slate", "true"},
        {"Slate", "042B3"},
        {"Slate Offset", "1450"},
        {"FPS Offset", "1620"},
        {"Show Camera Name", "true"},
        {"Camera Name Offset", "200"},
        {"Interoccular Offset", "400"},
        {"Show Interoccular", "true"},
        {"Interoccular", "64.5"},
        {"Convergence Offset", "540"},
        {"Show Convergence", "true"},
        {"Convergence", "3.2"},
        {"FQN Offset", "680"},
        {"FQN", "042_00B_003_0B03_X1_PC001_AV001"},
        {"Show FPS", "true"},
        {"Show Value 1", "true"},
        {"Value 1", "12.5"},
        {"Value 1 Label", "LENS DIST"},
        {"Value 1 Offset Y", "160"},
        {"Show Value 2", "true"},
        {"Value 2", "-3.25"},
        {"Value 2 Label", "TILT"},
        {"Value 2 Offset Y", "160"},
        {"Show Reticle", "true"},
        {"In Frame", "60"},
        {"Out Frame", "210"},
        {"Show Marker 1", "true"},
        {"Marker 1 Name", "ACTION"},
        {"Marker 1 Frame", "60"},
        {"Show Marker 2", "true"},
        {"Marker 2 Name", "JUMP"},
        {"Marker 2 Frame", "120"},
        {"Show Marker 3", "true"},
        {"Marker 3 Name", "LAND"},
        {"Marker 3 Frame", "165"},
        {"Show Marker 4", "true"},
        {"Marker 4 Name", "CUT"},
        {"Marker 4 Frame", "210"},
        {"Character Hour", "14"},
        {"Character Minute", "32"},
        {"Character Second", "7"},
        {"Character Frame", "18"},
        {"Camera Hour", "14"},
        {"Camera Minute", "32"},
        {"Camera Second", "7"},
        {"Camera Frame", "21"},
    };
    if (!ApplySettings(*shader, "shader", settings, false, &error)) {
        Complain(error);
        return kFailed;
    }
    host.SetRange(0, 300);
    host.SetFrame(137);
    // A second of drawing measures the viewer's rate; then the recording starts and the
    // captured pass is its first, with the bloop light.
    hostkit::Framebuffer pixels;
    // These 30 pictures are thrown away; the 31st pass, after the transport starts, is the one
    // written.
    for (int pass = 0; pass < 30; ++pass) {
        host.DrawPass();
    }
    host.SetRecording(true);
    host.SetPlaying(true);
    pixels = host.DrawPass();
    const int status = WriteOutputs(host, invocation, &pixels);
    if (status == kDone) {
        // Printed on success alone, so a script can take the path from stdout.
        std::cout << invocation.outputPath << '\n';
    }
    return status;
}

int RunView(const Invocation& invocation) {
    viewer::ViewerOptions options;
    // An empty plug-in path is passed on as it is, not replaced by the default as PluginPathOf
    // does.
    options.pluginPath = invocation.pluginPath;
    options.scenePath = invocation.scenePath;
    // Invocation's own default is 1920x1080, so copying it unasked would override the viewer's
    // default size.
    if (invocation.sizeGiven) {
        options.width = invocation.width;
        options.height = invocation.height;
    }
    options.screenshotPath = invocation.screenshotPath;
    // 0 stands for not given and leaves the viewer's own default.
    if (invocation.screenshotAfter > 0) {
        options.screenshotAfter = invocation.screenshotAfter;
    }
    return viewer::RunViewer(options);
}

} // namespace cli
