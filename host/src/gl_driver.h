#pragma once
// The GL driver kept loaded for the life of the process.

namespace hostkit {

// Marks the GL drivers the process has loaded (Mesa's *_dri.so) never to be unloaded. Mesa
// unloads its driver when the last display that used it closes (Qt closes its X display as the
// application ends), and what the driver keeps in its globals is then left unreachable: leak
// checkers report it, and a new display pays for loading the driver again. A host keeps its
// driver for its lifetime. Called with a context current, so that the driver is loaded.
void KeepGlDriverLoaded();

} // namespace hostkit
