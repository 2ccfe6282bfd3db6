/*
 * Turns the argument list into an Invocation, driven by one table of options. Parse picks the
 * command from the first argument, looks up each later option in the table for that command, and
 * lets the row's apply function check the value and store it. Rules that span several options are
 * tested once the loop is done. The help text draws on the same table, so a row with a section and
 * help text reaches both the parser and --help, while the text around the sections is written by
 * hand.
 */
#include "command_line.h"

#include <algorithm>
#include <set>

#include <hostkit/message_text.h>
#include <hostkit/png_file.h>
#include <hostkit/property_text.h>

namespace cli {

namespace {

// The commands an option is for, as bits.
unsigned Bit(Command command) {
    // Render is 2 in the enum, so its bit is 1u << 2 = 4; a row's commands field is the bitwise or
    // of such bits.
    return 1u << static_cast<int>(command);
}
const unsigned kProps = Bit(Command::Props);
const unsigned kRender = Bit(Command::Render);
const unsigned kDemo = Bit(Command::Demo);
const unsigned kView = Bit(Command::View);

// Where --help lists an option; a usage line names those of no section.
enum class Section { None, Render, View, SceneFiles, Common };

// One row of the table. Whether argument is null decides if Parse consumes a second word, and
// repeatable matters just for rows that have an argument. Help may be null only in Section::None,
// because OptionLines reads it without a test.
struct Option {
    const char* name;
    const char* argument; // the value it takes, as --help names it; null for none
    bool repeatable;      // else one that takes a value is given once at most
    unsigned commands;
    Section section;
    const char* help; // further lines after "\n", each indented to the first's column
    // Takes the value (empty for an option without one) into the invocation; false with a
    // one-line reason.
    bool (*apply)(const std::string& value, Invocation* invocation, std::string* error);
};

// Returns false so that a check can end in "|| Refuse(...)": the reason is stored just when the
// check before it failed.
bool Refuse(const std::string& reason, std::string* error) {
    *error = reason;
    return false;
}

// "A<separator>B" with both parts whole numbers in range.
bool ParsePair(const std::string& text, char separator, long long low, long long high, int* a,
               int* b) {
    // "1920x1080" splits at index 4 into "1920" and "1080". The first number may already be stored
    // when the second is refused, so the pair must not be used after false.
    const std::string::size_type at = text.find(separator);
    return at != std::string::npos && hostkit::ParseWholeNumber(text.substr(0, at), low, high, a) &&
           hostkit::ParseWholeNumber(text.substr(at + 1), low, high, b);
}

bool AddSetting(const char* option, const std::string& text,
                std::vector<std::pair<std::string, std::string>>* settings, std::string* error) {
    // The first '=' splits, so "Slate=A=B" sets Slate to "A=B" and "Slate=" gives an empty value;
    // a text that starts with '=' has no name and is refused.
    const std::string::size_type at = text.find('=');
    if (at == std::string::npos || at == 0) {
        return Refuse(
            std::string(option) + " takes NAME=VALUE, got '" + hostkit::Escaped(text) + "'", error);
    }
    settings->push_back({text.substr(0, at), text.substr(at + 1)});
    return true;
}

bool TakeSize(const std::string& text, Invocation* result, std::string* error) {
    result->sizeGiven = true;
    return ParsePair(text, 'x', 1, 16384, &result->width, &result->height) ||
           Refuse("--size takes WxH with each from 1 to 16384, got '" + hostkit::Escaped(text) +
                      "'",
                  error);
}

bool TakeFileName(const char* option, const std::string& text, std::string* path,
                  std::string* error) {
    *path = text;
    // An empty path elsewhere means that the option was not given, so an empty value has to be
    // refused here instead of being silently ignored later.
    return !text.empty() || Refuse(std::string(option) + " needs a file name", error);
}

// A picture's file: PNG is the one format written, so a name for another one is refused.
bool TakePngName(const char* option, const std::string& text, std::string* path,
                 std::string* error) {
    if (!TakeFileName(option, text, path, error)) {
        return false;
    }
    return hostkit::IsPngFileName(text) ||
           Refuse(std::string(option) + " writes PNG, so it takes FILE.png, got " +
                      hostkit::QuotedPath(text),
                  error);
}

// In the order --help lists them.
const Option kOptions[] = {
    {"-o", "FILE.png", false, kRender | kDemo, Section::None, nullptr,
     [](const std::string& text, Invocation* result, std::string* error) {
         return TakePngName("-o", text, &result->outputPath, error);
     }},
    {"--size", "WxH", false, kRender, Section::Render, "viewport size (1920x1080)", TakeSize},
    {"--frame", "N", false, kRender, Section::Render,
     "the host's current frame (0, or the scene's)",
     [](const std::string& text, Invocation* result, std::string* error) {
         result->frameGiven = true;
         return hostkit::ParseWholeNumber(text, -9999999, 9999999, &result->frame) ||
                Refuse("--frame takes a whole frame number, got '" + hostkit::Escaped(text) + "'",
                       error);
     }},
    {"--range", "S:E", false, kRender, Section::Render,
     "the transport range the timeline spans (0:300, or the scene's)",
     [](const std::string& text, Invocation* result, std::string* error) {
         result->rangeGiven = true;
         // The search starts at index 1, so S has at least one character. "-10:250" has its colon
         // at 3 and gives -10 and 250; "5:5" passes, while "10:5" parses but fails the last test.
         const std::string::size_type colon = text.find(':', 1);
         return (colon != std::string::npos &&
                 hostkit::ParseWholeNumber(text.substr(0, colon), -9999999, 9999999,
                                           &result->rangeStart) &&
                 hostkit::ParseWholeNumber(text.substr(colon + 1), -9999999, 9999999,
                                           &result->rangeEnd) &&
                 result->rangeEnd >= result->rangeStart) ||
                Refuse("--range takes S:E, whole frames with E not before S, got '" +
                           hostkit::Escaped(text) + "'",
                       error);
     }},
    {"--recording", nullptr, false, kRender, Section::Render, "the transport is recording",
     [](const std::string&, Invocation* result, std::string*) {
         result->recording = true;
         return true;
     }},
    {"--playing", nullptr, false, kRender, Section::Render, "the transport is playing",
     [](const std::string&, Invocation* result, std::string*) {
         result->playing = true;
         return true;
     }},
    {"--passes", "N", false, kRender, Section::Render,
     "drawing passes before the capture; the image is the last one's (1)",
     [](const std::string& text, Invocation* result, std::string* error) {
         // At least 1, because RunRender writes the picture of its last pass and would have none
         // with 0.
         return hostkit::ParseWholeNumber(text, 1, 100000, &result->passes) ||
                Refuse("--passes takes a count from 1 to 100000, got '" + hostkit::Escaped(text) +
                           "'",
                       error);
     }},
    {"--set", "NAME=VALUE", true, kProps | kRender, Section::Render,
     "a shader property (repeatable)",
     [](const std::string& text, Invocation* result, std::string* error) {
         return AddSetting("--set", text, &result->shaderSettings, error);
     }},
    {"--camera", "NAME=VALUE", true, kRender, Section::Render,
     "a property of the current camera (repeatable), created if it has\n"
     "none of that name: true/false makes a Boolean, a number a Number,\n"
     "else a text",
     [](const std::string& text, Invocation* result, std::string* error) {
         return AddSetting("--camera", text, &result->cameraSettings, error);
     }},
    {"--no-camera", nullptr, false, kRender, Section::Render, "render with no current camera",
     [](const std::string&, Invocation* result, std::string*) {
         result->noCamera = true;
         return true;
     }},
    {"--size", "WxH", false, kView, Section::View, "the viewer's size at start (960x540)",
     TakeSize},
    {"--screenshot", "FILE.png", false, kView, Section::View,
     "writes a picture of the whole window once the viewer\n"
     "has drawn --after passes, then exits",
     [](const std::string& text, Invocation* result, std::string* error) {
         return TakePngName("--screenshot", text, &result->screenshotPath, error);
     }},
    {"--after", "N", false, kView, Section::View,
     "passes the viewer draws before the screenshot (1)",
     [](const std::string& text, Invocation* result, std::string* error) {
         return hostkit::ParseWholeNumber(text, 1, 100000, &result->screenshotAfter) ||
                Refuse("--after takes a count from 1 to 100000, got '" + hostkit::Escaped(text) +
                           "'",
                       error);
     }},
    {"--scene", "FILE", false, kProps | kRender | kView, Section::SceneFiles,
     "loads the scene file before anything else: its cameras, devices,\n"
     "HUD shaders, current camera and transport. The other options apply\n"
     "on top of it, --set to its first HUD shader (one is created when it\n"
     "has none). A file that does not load stops the command.",
     [](const std::string& text, Invocation* result, std::string* error) {
         return TakeFileName("--scene", text, &result->scenePath, error);
     }},
    {"--save", "FILE", false, kProps | kRender, Section::SceneFiles,
     "saves the scene to FILE after everything else",
     [](const std::string& text, Invocation* result, std::string* error) {
         return TakeFileName("--save", text, &result->savePath, error);
     }},
    {"--plugin", "PATH", false, kProps | kRender | kDemo | kView, Section::Common,
     "loads another build of the plug-in library",
     [](const std::string& text, Invocation* result, std::string* error) {
         return TakeFileName("--plugin", text, &result->pluginPath, error);
     }},
};

const Option* FindOption(const std::string& name, Command command) {
    for (const Option& option : kOptions) {
        // The command is part of the match: --size has one row for render and another for view,
        // with different help. Two rows of one name must not share a command, or the first would
        // hide the second. The returned pointer is into the static table, so Parse can use it as
        // the option's identity.
        if (name == option.name && (option.commands & Bit(command)) != 0) {
            return &option;
        }
    }
    return nullptr;
}

// The section's options for --help: name and argument, then the help from column 25.
std::string OptionLines(Section section) {
    const std::string indent = "      ";
    const std::size_t column = 19; // after the indent
    std::string lines;
    for (const Option& option : kOptions) {
        if (option.section != section) {
            continue;
        }
        std::string line = option.name;
        if (option.argument) {
            line += std::string(" ") + option.argument;
        }
        // Pads to 19, but keeps at least two spaces before the help: "--size WxH" has 10
        // characters and grows to 19, "--screenshot FILE.png" has 21 and grows to 23.
        line.resize(std::max(column, line.size() + 2), ' ');
        lines += indent + line;
        // Copied character by character so that a line break in the help is followed by 6 + 19 =
        // 25 spaces, which puts the next line at the help column.
        for (const char* help = option.help; *help; ++help) {
            lines += *help;
            if (*help == '\n') {
                lines += indent + std::string(column, ' ');
            }
        }
        lines += "\n";
    }
    return lines;
}

} // namespace

// Works on a local result and copies it out on success alone, so a failed parse leaves the
// caller's invocation as it was, even when an apply function had stored part of a value.
bool Parse(const std::vector<std::string>& arguments, Invocation* invocation, std::string* error) {
    Invocation result;
    // The list starts with the command, not the program name. No arguments at all count as a
    // request for help, which is the command a fresh Invocation holds.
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
    } else if (command == "view") {
        result.command = Command::View;
    } else {
        *error = "unknown command '" + hostkit::Escaped(command) + "' (try --help)";
        return false;
    }

    std::set<const Option*> given;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Asking for help ends the line: what follows is not looked at.
        if (name == "--help" || name == "-h") {
            // Replaces the command chosen above. Options applied before this point stay in the
            // result, and the checks after the loop are skipped, so "render --help" does not ask
            // for -o.
            result.command = Command::Help;
            *invocation = result;
            return true;
        }
        const Option* option = FindOption(name, result.command);
        if (!option) {
            *error =
                "unknown option '" + hostkit::Escaped(name) + "' for " + command + " (try --help)";
            return false;
        }
        // The insert runs only for options that take one value. Its second is false when the row
        // was there already, so "--frame 1 --frame 2" stops at the second --frame; a repeated flag
        // such as --playing just sets true again.
        if (option->argument && !option->repeatable && !given.insert(option).second) {
            *error = name + " is given twice; it takes one " + option->argument;
            return false;
        }
        std::string value;
        if (option->argument) {
            if (i + 1 >= arguments.size()) {
                *error = name + " needs a value";
                return false;
            }
            // The next word is the value whatever it looks like, which lets "--frame -5" work.
            // Stepping i here keeps the loop from reading it as an option.
            value = arguments[++i];
        }
        if (!option->apply(value, &result, error)) {
            return false;
        }
    }
    // The checks from here on need the whole line, since options may come in any order. Props and
    // view have no row for -o, so they are left out.
    const bool drawsAPicture = result.command == Command::Render || result.command == Command::Demo;
    if (drawsAPicture && result.outputPath.empty()) {
        *error = command + " needs -o FILE.png";
        return false;
    }
    if (result.screenshotAfter > 0 && result.screenshotPath.empty()) {
        *error = "--after needs --screenshot FILE.png";
        return false;
    }
    // Both files are written together at the end, so one would replace the other. The names are
    // compared as text; an empty save path is excluded first, because two paths that were not
    // given would compare equal.
    if (!result.savePath.empty() && result.savePath == result.outputPath) {
        *error = "-o and --save name the same file";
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
    // The table fills four gaps in this text. -o sits in Section::None, so the usage lines name it
    // by hand, and render and view mention --scene by hand since its row is listed under scene
    // files.
    return R"(zrhud-host: our stand-in host for the Zorvane HUD shader plug-in

  zrhud-host props [--scene FILE] [--set NAME=VALUE]... [--save FILE]
      Creates a HUD shader in a fresh scene, applies each --set, and prints every property
      of the shader, one a line: display name, property type number, value (tab-separated).

  zrhud-host render -o FILE.png [options]
      Renders one viewport with the HUD and writes it as an RGBA PNG.
)" + OptionLines(Section::Render) +
           R"(      --scene FILE, --save FILE  as below

  zrhud-host demo -o FILE.png
      Renders a demo with every HUD element visible.

  zrhud-host view [options]
      Opens the host's window: the viewer with the transport, the scene's objects, the
      property editor and the selected shader's layout with its panel.
)" + OptionLines(Section::View) +
           R"(      --scene FILE       opens the scene file (a file that does not load stops the command)

  Scene files, for props and render:
)" + OptionLines(Section::SceneFiles) +
           R"(
  Common, for every command:
)" + OptionLines(Section::Common) +
           R"(
Values: booleans true/false (or 1/0), integers, numbers, texts as they are, colours r,g,b,a,
timecodes hh:mm:ss:ff, object lists as object names joined by ",".
Exit status: 0 done, 1 failed (a file, a scene file or the plug-in), 2 bad arguments.
)";
}

} // namespace cli
