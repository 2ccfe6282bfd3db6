#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gLive{0};
std::atomic<long> gTotal{0};
} // namespace

namespace testing_support {
long LiveAllocations() {
    return gLive.load();
}
long TotalAllocations() {
    return gTotal.load();
}
} // namespace testing_support

void* operator new(std::size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (!memory) {
        throw std::bad_alloc();
    }
    ++gLive;
    ++gTotal;
    return memory;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    if (memory) {
        --gLive;
        std::free(memory);
    }
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}
