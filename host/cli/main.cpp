// zrhud-host: our stand-in host program for the HUD shader plug-in.

#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"

// Parses the arguments after the program's name into an Invocation and passes it to the command it
// names, whose result becomes the exit status; a command line that Parse refuses ends with 2 and
// the reason on stderr.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cli::Invocation invocation;
    std::string error;
    if (!cli::Parse(arguments, &invocation, &error)) {
        std::cerr << "zrhud-host: " << error << "\n";
        return 2;
    }
    switch (invocation.command) {
    case cli::Command::Props:
        return cli::RunProps(invocation);
    case cli::Command::Render:
        return cli::RunRender(invocation);
    case cli::Command::Demo:
        return cli::RunDemo(invocation);
    case cli::Command::View:
        return cli::RunView(invocation);
    case cli::Command::Help:
        std::cout << cli::HelpText();
        return 0;
    }
    // Reached only when command matches no case above, since each of them returns.
    return 2;
}
