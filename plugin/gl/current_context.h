#pragma once
// Which GL context is current on this thread, as the window system that made it names it; null
// when none is. A host may draw in several viewer panes whose contexts share no objects, so
// what a shader makes in GL is kept per context under this name.

const void* CurrentGlContext();
