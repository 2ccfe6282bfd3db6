#pragma once
// A leak inside a library we call, kept out of LeakSanitizer's reports where it happens, for the
// few whose stacks hold no name that a suppression could match. Nothing but the library's own
// call may run in the scope. Without AddressSanitizer it does nothing.

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace hostkit {

class ForeignLeaksIgnored {
public:
#ifdef __SANITIZE_ADDRESS__
    ForeignLeaksIgnored() {
        __lsan_disable();
    }
    ~ForeignLeaksIgnored() {
        __lsan_enable();
    }
#else
    ForeignLeaksIgnored() {}
    ~ForeignLeaksIgnored() {}
#endif
    ForeignLeaksIgnored(const ForeignLeaksIgnored&) = delete;
    ForeignLeaksIgnored& operator=(const ForeignLeaksIgnored&) = delete;
};

} // namespace hostkit
