#include "output/batch_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__linux__) && defined(__GLIBC__)

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

// The first touch of fresh memory costs a page fault for every 4 KB page. Without this set-up
// the card benchmark's run spends about a third of its time in those faults; with it, a buffer
// freed by one card (on any worker) serves the next, and new heap memory faults in 2 MB at a
// time. Only the pages touched count as memory in use.
void PrepareBatchHeap() {
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kHeapReserve = 512 << 20;
    constexpr std::uintptr_t kHugePage = 2 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, kHeapReserve);
    // A block larger than the heap has free makes it grow by the reserve.
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile block = malloc(8 << 20);
    free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (end > from)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

void TrimBatchHeap() {
    constexpr std::size_t kKeptFreeHeap = std::size_t(64) << 20;
    // The free memory at the top of the heap, the reserve among it, is not scattered: only
    // what lies between blocks in use counts against the budget.
    const struct mallinfo2 heap = mallinfo2();
    if (heap.fordblks - heap.keepcost > kKeptFreeHeap)
        malloc_trim(0);
}

#else

void PrepareBatchHeap() {}

void TrimBatchHeap() {}

#endif
