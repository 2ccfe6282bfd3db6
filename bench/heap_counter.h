#pragma once
// Counts heap blocks across the whole malloc family (malloc, calloc, realloc, memalign,
// posix_memalign, aligned_alloc, valloc and every operator new), while counting is on, by the
// library that asked for them: the first caller on the stack that is not allocator plumbing
// (the C and C++ runtimes) nor a library the plug-in uses on its own behalf (FTGL, FreeType,
// Qt). A block taken inside the GL driver counts as the driver's, whoever called GL.

namespace heap_counter {

enum Owner { kPlugin, kSdk, kDriver, kHost, kOther, kOwners };
const char* OwnerName(Owner owner);

// Loads what the stack walk needs before anything is counted; call once at start-up.
void Prepare();

// Counting is off until Start; Stop ends it. Counts accumulate until Reset.
void Start();
void Stop();
void Reset();
long Blocks(Owner owner);

} // namespace heap_counter
