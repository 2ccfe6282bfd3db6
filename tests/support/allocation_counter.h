#pragma once
// Counts the blocks from the global operator new, in every one of its forms (plain, array,
// nothrow, aligned; each delete, sized or not), that are not yet deleted, across every library
// of the test process (the plug-in's, FTGL's and the GL driver's included).

namespace testing_support {

long LiveAllocations();
// Blocks ever allocated.
long TotalAllocations();

} // namespace testing_support
