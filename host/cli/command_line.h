#pragma once
// The command line of zrhud-host, parsed into what each command needs. Its options are one table
// (command_line.cpp): name, value, commands, help line and what each sets; --help lists it.

#include <string>
#include <utility>
#include <vector>

namespace cli {

enum class Command { Help, Props, Render, Demo, View };

struct Invocation {
    Command command = Command::Help;
    std::string pluginPath;
    std::vector<std::pair<std::string, std::string>> shaderSettings; // --set, in order
    std::vector<std::pair<std::string, std::string>> cameraSettings; // --camera, in order
    std::string outputPath;                                          // -o
    std::string scenePath;  // --scene: loaded before anything else
    std::string savePath;   // --save: written after everything else
    bool sizeGiven = false; // else each command's own size
    int width = 1920;
    int height = 1080;
    // The transport stays as the host (or the loaded scene) has it unless these are given.
    bool frameGiven = false;
    int frame = 0;
    bool rangeGiven = false;
    int rangeStart = 0;
    int rangeEnd = 300;
    bool recording = false;
    bool playing = false;
    int passes = 1;
    bool noCamera = false;
    std::string screenshotPath; // view --screenshot
    int screenshotAfter = 0;    // view --after: 0 when not given
};

// False with a one-line reason when the arguments do not make a valid invocation.
bool Parse(const std::vector<std::string>& arguments, Invocation* invocation, std::string* error);

std::string HelpText();

} // namespace cli
