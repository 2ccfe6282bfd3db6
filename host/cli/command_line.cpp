#include "command_line.h"

#include <hostkit/property_text.h>

namespace cli {

namespace {

// "A<separator>B" with both parts whole numbers in range.
bool ParsePair(const std::string& text, char separator, long long low, long long high, int* a,
               int* b) {
    const std::string::size_type at = text.find(separator);
    return at != std::string::npos && hostkit::ParseWholeNumber(text.substr(0, at), low, high, a) &&
           hostkit::ParseWholeNumber(text.substr(at + 1), low, high, b);
}

bool ParseSetting(const std::string& text, std::pair<std::string, std::string>* setting) {
    const std::string::size_type at = text.find('=');
    if (at == std::string::npos || at == 0) {
        return false;
    }
    *setting = {text.substr(0, at), text.substr(at + 1)};
    return true;
}

} // namespace

bool Parse(const std::vector<std::string>& arguments, Invocation* invocation, std::string* error) {
    Invocation result;
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" ||
        arguments[0] == "help") {
        *invocation = result;
        return true;
    }
    const std::string& command = arguments[0];
    if (command == "props") {
        result.command = Command::Props;
    } else if (command == "render") {
        result.command = Command::Render;
    } else if (command == "demo") {
        result.command = Command::Demo;
    } else {
        *error = "unknown command '" + command + "' (try --help)";
        return false;
    }
    const bool drawing = result.command != Command::Props;
    const bool scenes = result.command != Command::Demo;
    const bool render = result.command == Command::Render;

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= arguments.size()) {
                *error = option + " needs a value";
                return false;
            }
            *out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            result.command = Command::Help;
            *invocation = result;
            return true;
        } else if (option == "--plugin") {
            if (!value(&result.pluginPath)) {
                return false;
            }
        } else if (option == "--set" && result.command != Command::Demo) {
            std::pair<std::string, std::string> setting;
            if (!value(&text)) {
                return false;
            }
            if (!ParseSetting(text, &setting)) {
                *error = "--set takes NAME=VALUE, got '" + text + "'";
                return false;
            }
            result.shaderSettings.push_back(setting);
        } else if ((option == "--scene" || option == "--save") && scenes) {
            std::string* path = option == "--scene" ? &result.scenePath : &result.savePath;
            if (!value(path)) {
                return false;
            }
            if (path->empty()) {
                *error = option + " needs a file name";
                return false;
            }
        } else if (option == "-o" && drawing) {
            if (!value(&result.outputPath)) {
                return false;
            }
            if (result.outputPath.empty()) {
                *error = "-o needs a file name";
                return false;
            }
        } else if (option == "--size" && render) {
            if (!value(&text)) {
                return false;
            }
            if (!ParsePair(text, 'x', 1, 16384, &result.width, &result.height)) {
                *error = "--size takes WxH with each from 1 to 16384, got '" + text + "'";
                return false;
            }
        } else if (option == "--frame" && render) {
            if (!value(&text)) {
                return false;
            }
            if (!hostkit::ParseWholeNumber(text, -9999999, 9999999, &result.frame)) {
                *error = "--frame takes a whole frame number, got '" + text + "'";
                return false;
            }
            result.frameGiven = true;
        } else if (option == "--range" && render) {
            if (!value(&text)) {
                return false;
            }
            const std::string::size_type colon = text.find(':', 1);
            if (colon == std::string::npos ||
                !hostkit::ParseWholeNumber(text.substr(0, colon), -9999999, 9999999,
                                           &result.rangeStart) ||
                !hostkit::ParseWholeNumber(text.substr(colon + 1), -9999999, 9999999,
                                           &result.rangeEnd) ||
                result.rangeEnd < result.rangeStart) {
                *error = "--range takes S:E, whole frames with E not before S, got '" + text + "'";
                return false;
            }
            result.rangeGiven = true;
        } else if (option == "--recording" && render) {
            result.recording = true;
        } else if (option == "--playing" && render) {
            result.playing = true;
        } else if (option == "--passes" && render) {
            if (!value(&text)) {
                return false;
            }
            if (!hostkit::ParseWholeNumber(text, 1, 100000, &result.passes)) {
                *error = "--passes takes a count from 1 to 100000, got '" + text + "'";
                return false;
            }
        } else if (option == "--camera" && render) {
            std::pair<std::string, std::string> setting;
            if (!value(&text)) {
                return false;
            }
            if (!ParseSetting(text, &setting)) {
                *error = "--camera takes NAME=VALUE, got '" + text + "'";
                return false;
            }
            result.cameraSettings.push_back(setting);
        } else if (option == "--no-camera" && render) {
            result.noCamera = true;
        } else {
            *error = "unknown option '" + option + "' for " + command + " (try --help)";
            return false;
        }
    }
    if (drawing && result.outputPath.empty()) {
        *error = command + " needs -o FILE.png";
        return false;
    }
    if (result.noCamera && !result.cameraSettings.empty()) {
        *error = "--camera and --no-camera cannot be used together";
        return false;
    }
    *invocation = result;
    return true;
}

std::string HelpText() {
    return R"(zrhud-host: our stand-in host for the Zorvane HUD shader plug-in

  zrhud-host props [--scene FILE] [--set NAME=VALUE]... [--save FILE]
      Creates a HUD shader in a fresh scene, applies each --set, and prints every property
      of the shader, one a line: display name, property type number, value (tab-separated).

  zrhud-host render -o FILE.png [options]
      Renders one viewport with the HUD and writes it as an RGBA PNG.
      --size WxH         viewport size (1920x1080)
      --frame N          the host's current frame (0, or the scene's)
      --range S:E        the transport range the timeline spans (0:300, or the scene's)
      --recording        the transport is recording
      --playing          the transport is playing
      --passes N         drawing passes before the capture; the image is the last one's (1)
      --set NAME=VALUE   a shader property (repeatable)
      --camera NAME=VALUE  a property of the current camera, created if it has none of that
                         name: true/false makes a Boolean, a number a Number, else a text
      --no-camera        render with no current camera
      --scene FILE, --save FILE  as below

  zrhud-host demo -o FILE.png
      Renders a demo with every HUD element visible.

  Scene files, for props and render:
      --scene FILE       loads the scene file before anything else: its cameras, devices,
                         HUD shaders, current camera and transport. The other options apply
                         on top of it, --set to its first HUD shader (one is created when it
                         has none). A file that does not load stops the command.
      --save FILE        saves the scene to FILE after everything else

  Common: --plugin PATH loads another build of the plug-in library.

Values: booleans true/false (or 1/0), integers, numbers, texts as they are, colours r,g,b,a,
timecodes hh:mm:ss:ff, object lists as object names joined by ",".
Exit status: 0 done, 1 failed (a file, a scene file or the plug-in), 2 bad arguments.
)";
}

} // namespace cli
