#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every replaceable form of the global operator new and delete is replaced here, so that a
// block taken by one form and given back by another (LLVM in Mesa allocates with the nothrow
// forms and frees with the plain ones) is counted once each way, through malloc and free alone.

namespace {

std::atomic<long> gLive{0};
std::atomic<long> gTotal{0};

// malloc or posix_memalign; null when the memory is not there.
void* Take(std::size_t size, std::size_t alignment) {
    if (size == 0) {
        size = 1;
    }
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size);
    } else if (posix_memalign(&memory, alignment, size) != 0) {
        memory = nullptr;
    }
    if (memory) {
        ++gLive;
        ++gTotal;
    }
    return memory;
}

// As the standard's throwing forms do: ask the new-handler for room until it has none.
void* TakeOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* memory = Take(size, alignment)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* TakeOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return TakeOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void Give(void* memory) noexcept {
    if (memory) {
        --gLive;
        std::free(memory);
    }
}

std::size_t Plain() {
    return alignof(std::max_align_t);
}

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
    return TakeOrThrow(size, Plain());
}
void* operator new[](std::size_t size) {
    return TakeOrThrow(size, Plain());
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, Plain());
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, Plain());
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    Give(memory);
}
void operator delete[](void* memory) noexcept {
    Give(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Give(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Give(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Give(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Give(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    Give(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    Give(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    Give(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    Give(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(memory);
}
