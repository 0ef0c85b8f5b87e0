// Memory for records and for the item lists of catalogs: blocks of a few fixed sizes, kept on
// free lists of the thread that frees them. Loading and resetting a large database makes and
// frees hundreds of thousands of small records; the general allocator spends more time on
// that than reading the bytes takes. Memory once taken stays with the pools for later records.
// Builds with AddressSanitizer use the general allocator, so that it sees every record.
#pragma once

#include <cstddef>
#include <new>

// Blocks of up to this many bytes come from the pools; larger ones from the general allocator.
inline constexpr size_t RecordPoolMaxBlock = 512;

void* RecordPoolAllocate(size_t size);
// size must be the size given when the block was allocated.
void RecordPoolFree(void* block, size_t size) noexcept;

// An allocator for containers of records.
template <class T> struct TRecordPoolAllocator {
    using value_type = T;

    TRecordPoolAllocator() = default;
    template <class U> TRecordPoolAllocator(const TRecordPoolAllocator<U>&) noexcept {}

    T* allocate(size_t n) { return static_cast<T*>(RecordPoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { RecordPoolFree(p, n * sizeof(T)); }

    template <class U> bool operator==(const TRecordPoolAllocator<U>&) const noexcept { return true; }
};
