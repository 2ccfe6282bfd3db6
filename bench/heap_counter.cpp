/*
 * Replaces the C allocator functions and the operator new and delete family, taking memory from
 * glibc and then passing through Count. When counting is on, Count walks the stack outwards, asks
 * OwnerOfLibrary about the frames' libraries until one decides, and raises that owner's total.
 * Frees are not counted, so the totals are blocks taken, not blocks still held. Prepare comes
 * before Start, and the totals stay readable after Stop.
 */
#include "heap_counter.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>

#include <dlfcn.h>
#include <execinfo.h>

// glibc's own allocator entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void __libc_free(void* memory);
}

namespace heap_counter {
namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gBlocks[kOwners];
// Set while this thread attributes a block, so the walk's own needs are not counted.
thread_local bool tAttributing = false;

// A null text matches nothing; strstr itself must not be given one.
bool Contains(const char* text, const char* part) {
    return text && std::strstr(text, part) != nullptr;
}

// What a stack frame's library says about the block: an owner, or nothing (look further out).
bool OwnerOfLibrary(const char* path, bool isExecutable, Owner* owner) {
    if (Contains(path, "libzrhudshader")) {
        *owner = kPlugin;
        return true;
    }
    if (Contains(path, "libfbsdk")) {
        *owner = kSdk;
        return true;
    }
    // The allocator plumbing and what the plug-in calls on its own behalf.
    const char* const passThrough[] = {"libc.so",     "libstdc++", "libgcc_s", "libftgl",
                                       "libfreetype", "libQt5",    "libQt6",   "ld-linux"};
    for (const char* library : passThrough) {
        // False sends the walk on to the next frame out, so a block Qt takes while working for the
        // plug-in can still reach the plug-in's frame.
        if (Contains(path, library)) {
            return false;
        }
    }
    if (isExecutable || Contains(path, "libhostkit")) {
        *owner = kHost;
        return true;
    }
    // Everything else under GL: libGL, libEGL, glvnd's dispatch, Mesa's drivers, LLVM.
    *owner = kDriver;
    return true;
}

__attribute__((noinline)) void Count() {
    // Relaxed order is enough, since neither the flag nor the totals guard other data.
    if (!gCounting.load(std::memory_order_relaxed) || tAttributing) {
        return;
    }
    // Set before the walk: a block taken by backtrace itself would come back through malloc into
    // Count and recurse.
    tAttributing = true;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    // Stays kOther when none of the frames walked names an owner.
    Owner owner = kOther;
    Dl_info self{};
    // Gives the load address of the module holding Count, which is the program itself, so its
    // frames are known by address and not by file name.
    dladdr(reinterpret_cast<void*>(&Count), &self);
    // Frame 0 is this function and frame 1 the replaced allocator; the caller comes next.
    for (int i = 2; i < depth; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info)) {
            continue; // code the driver compiled at run time
        }
        const bool isExecutable = info.dli_fbase == self.dli_fbase;
        if (OwnerOfLibrary(info.dli_fname, isExecutable, &owner)) {
            break;
        }
    }
    gBlocks[owner].fetch_add(1, std::memory_order_relaxed);
    tAttributing = false;
}

} // namespace

const char* OwnerName(Owner owner) {
    // The order must follow Owner's enumerators, which index this array; kOwners is the size and
    // not an owner.
    static const char* const names[kOwners] = {"plugin", "sdk", "driver", "host", "other"};
    return names[owner];
}

void Prepare() {
    // The first walk loads the unwinder.
    void* frames[4];
    // Done before Start, so blocks taken by that loading stay out of the totals.
    backtrace(frames, 4);
}

void Start() {
    gCounting = true;
}
void Stop() {
    gCounting = false;
}
void Reset() {
    for (auto& blocks : gBlocks) {
        blocks = 0;
    }
}
long Blocks(Owner owner) {
    return gBlocks[owner].load();
}

} // namespace heap_counter

using heap_counter::Count;

extern "C" {

void* malloc(std::size_t size) {
    void* memory = __libc_malloc(size);
    Count();
    return memory;
}
void* calloc(std::size_t count, std::size_t size) {
    void* memory = __libc_calloc(count, size);
    Count();
    return memory;
}
void* realloc(void* memory, std::size_t size) {
    // Each call counts as one block, even where the old block is resized in place.
    void* moved = __libc_realloc(memory, size);
    Count();
    return moved;
}
void* memalign(std::size_t alignment, std::size_t size) {
    void* memory = __libc_memalign(alignment, size);
    Count();
    return memory;
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    void* memory = __libc_memalign(alignment, size);
    Count();
    return memory;
}
void* valloc(std::size_t size) {
    void* memory = __libc_valloc(size);
    Count();
    return memory;
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    // The alignment must be a power of two no smaller than a pointer: 24 fails because 24 & 23 is
    // 16, not 0.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return 22; // EINVAL
    }
    *memory = __libc_memalign(alignment, size);
    Count();
    return *memory ? 0 : 12; // ENOMEM
}
void free(void* memory) {
    __libc_free(memory);
}

} // extern "C"

namespace {
// Goes straight to glibc rather than through the malloc above, so a new is counted once. Alignment
// 0 means the default. Size 0 asks for 1 byte, because operator new must return a real address and
// NewOrThrow reads null as failure.
void* NewBlock(std::size_t size, std::size_t alignment) {
    void* memory = alignment > alignof(std::max_align_t)
                       ? __libc_memalign(alignment, size ? size : 1)
                       : __libc_malloc(size ? size : 1);
    Count();
    return memory;
}
void* NewOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = NewBlock(size, alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}
} // namespace

void* operator new(std::size_t size) {
    return NewOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return NewOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Null is how the nothrow forms report failure, so it is handed back and not turned into an
    // exception.
    return NewBlock(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NewBlock(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return NewOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return NewOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewBlock(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewBlock(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    // glibc's free takes blocks from its malloc and its memalign alike, so the delete forms can
    // all end in it and ignore size and alignment.
    __libc_free(memory);
}
void operator delete[](void* memory) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    // The language calls this form when a constructor throws inside a nothrow new.
    __libc_free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    __libc_free(memory);
}
