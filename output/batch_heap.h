// The memory policy of a long batch run.
#pragma once

// Sets up the process heap for a batch run that makes and drops buffers of several megabytes
// per card, on several workers at once: freed memory is kept for the next card instead of being
// handed back to the system, all workers share one heap, and the heap grows once by a large
// reserve marked for huge pages. Call once, before the workers start. Linux with glibc only;
// elsewhere it does nothing.
void PrepareBatchHeap();
