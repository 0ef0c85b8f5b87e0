#include "RecordPool.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ARDENTALE_RECORD_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARDENTALE_RECORD_POOL 0
#endif
#endif
#ifndef ARDENTALE_RECORD_POOL
#define ARDENTALE_RECORD_POOL 1
#endif

#if ARDENTALE_RECORD_POOL

namespace {

constexpr size_t Granule = 16; // the alignment of every block
constexpr size_t Classes = RecordPoolMaxBlock / Granule;
constexpr size_t SlabBytes = 64 * 1024;

struct TFreeBlock {
    TFreeBlock* Next;
};

// Plain pointers only: the pools need no destruction, and records freed while the program
// ends still find them.
struct TPools {
    TFreeBlock* Free[Classes];
};

thread_local TPools pools;

size_t ClassOf(size_t size)
{
    return (size - 1) / Granule;
}

// Cuts a new slab into blocks of one class; returns one of them and lists the others.
void* Refill(size_t cls)
{
    const size_t block = (cls + 1) * Granule;
    const size_t count = SlabBytes / block;
    char* slab = static_cast<char*>(::operator new(block* count));
    TFreeBlock* head = pools.Free[cls];
    for (size_t i = count - 1; i >= 1; --i) {
        auto* b = reinterpret_cast<TFreeBlock*>(slab + i * block);
        b->Next = head;
        head = b;
    }
    pools.Free[cls] = head;
    return slab;
}

} // namespace

void* RecordPoolAllocate(size_t size)
{
    if (size == 0 || size > RecordPoolMaxBlock)
        return ::operator new(size);
    const size_t cls = ClassOf(size);
    if (TFreeBlock* b = pools.Free[cls]) {
        pools.Free[cls] = b->Next;
        // The block after it is what the next record of this size gets: fetch it meanwhile.
        __builtin_prefetch(b->Next, 1);
        return b;
    }
    return Refill(cls);
}

void RecordPoolFree(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > RecordPoolMaxBlock) {
        ::operator delete(block);
        return;
    }
    const size_t cls = ClassOf(size);
    auto* b = static_cast<TFreeBlock*>(block);
    b->Next = pools.Free[cls];
    pools.Free[cls] = b;
}

#else

void* RecordPoolAllocate(size_t size)
{
    return ::operator new(size);
}

void RecordPoolFree(void* block, size_t) noexcept
{
    ::operator delete(block);
}

#endif
