#pragma once
// Counts the blocks from the global operator new that are not yet deleted, across every library
// of the test process (the plug-in's and FTGL's included).

namespace testing_support {

long LiveAllocations();
// Blocks ever allocated.
long TotalAllocations();

} // namespace testing_support
