// The tests' allocation counter sees every form of the global operator new and delete: a form
// it missed would go uncounted, and a block taken by a missed form but given back through a
// counted one would be counted out without ever being counted in.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "allocation_counter.h"

using namespace testing_support;

namespace {

const std::size_t kSize = 24;
const std::align_val_t kWide{64};

// Keeps the optimiser from dropping a block that nothing reads.
void* volatile gSink = nullptr;

struct Form {
    const char* name;
    void* (*take)();
    void (*give)(void*);
    std::size_t alignment;
};

const Form kForms[] = {
    {"new, delete", [] { return ::operator new(kSize); }, [](void* p) { ::operator delete(p); }, 1},
    {"new[], delete[]", [] { return ::operator new[](kSize); },
     [](void* p) { ::operator delete[](p); }, 1},
    {"new nothrow, delete nothrow", [] { return ::operator new(kSize, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }, 1},
    {"new[] nothrow, delete[] nothrow", [] { return ::operator new[](kSize, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }, 1},
    // LLVM in the GL driver gives nothrow blocks back through the plain form.
    {"new nothrow, delete", [] { return ::operator new(kSize, std::nothrow); },
     [](void* p) { ::operator delete(p); }, 1},
    {"new, sized delete", [] { return ::operator new(kSize); },
     [](void* p) { ::operator delete(p, kSize); }, 1},
    {"new[], sized delete[]", [] { return ::operator new[](kSize); },
     [](void* p) { ::operator delete[](p, kSize); }, 1},
    {"aligned new, aligned delete", [] { return ::operator new(kSize, kWide); },
     [](void* p) { ::operator delete(p, kWide); }, 64},
    {"aligned new[], aligned delete[]", [] { return ::operator new[](kSize, kWide); },
     [](void* p) { ::operator delete[](p, kWide); }, 64},
    {"aligned new nothrow, aligned delete nothrow",
     [] { return ::operator new(kSize, kWide, std::nothrow); },
     [](void* p) { ::operator delete(p, kWide, std::nothrow); }, 64},
    {"aligned new[] nothrow, aligned delete[] nothrow",
     [] { return ::operator new[](kSize, kWide, std::nothrow); },
     [](void* p) { ::operator delete[](p, kWide, std::nothrow); }, 64},
    {"aligned new, sized aligned delete", [] { return ::operator new(kSize, kWide); },
     [](void* p) { ::operator delete(p, kSize, kWide); }, 64},
    {"aligned new[], sized aligned delete[]", [] { return ::operator new[](kSize, kWide); },
     [](void* p) { ::operator delete[](p, kSize, kWide); }, 64},
};

TEST(AllocationCounter, CountsEveryFormOfNewAndDelete) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // Read before any assertion, whose messages take blocks of their own.
        const long total = TotalAllocations();
        const long live = LiveAllocations();
        void* block = form.take();
        gSink = block;
        const long totalTaken = TotalAllocations();
        const long liveTaken = LiveAllocations();
        form.give(block);
        const long liveGiven = LiveAllocations();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % form.alignment, 0u);
        EXPECT_EQ(totalTaken, total + 1);
        EXPECT_EQ(liveTaken, live + 1);
        EXPECT_EQ(liveGiven, live);
    }
}

TEST(AllocationCounter, NewExpressionsOfEveryKindAreCounted) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    const long total = TotalAllocations();
    const long live = LiveAllocations();
    int* one = new int(1);
    int* many = new int[3];
    Wide* wide = new Wide;
    Wide* wides = new Wide[2];
    int* maybe = new (std::nothrow) int(2);
    gSink = one;
    gSink = many;
    gSink = wide;
    gSink = wides;
    gSink = maybe;
    const long totalTaken = TotalAllocations();
    const long liveTaken = LiveAllocations();
    delete one;
    delete[] many;
    delete wide;
    delete[] wides;
    delete maybe;
    const long liveGiven = LiveAllocations();
    EXPECT_EQ(totalTaken, total + 5);
    EXPECT_EQ(liveTaken, live + 5);
    EXPECT_EQ(liveGiven, live);
}

} // namespace
