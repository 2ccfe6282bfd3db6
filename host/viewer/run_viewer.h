#pragma once
// zrhud-host view: the window, until it is closed (or, with a screenshot asked for, until the
// picture is written). Returns the process's exit status.

#include "main_window.h"

namespace viewer {

int RunViewer(const ViewerOptions& options);

// The GL format the viewer needs (a compatibility context with a depth buffer, for the host's
// fixed-function drawing), set as Qt's default: before the application object is made.
void UseViewerGlFormat();

} // namespace viewer
