#pragma once
// The commands of zrhud-host; each returns the process's exit status.

#include "command_line.h"

namespace cli {

int RunProps(const Invocation& invocation);
int RunRender(const Invocation& invocation);
int RunDemo(const Invocation& invocation);
int RunView(const Invocation& invocation);

} // namespace cli
