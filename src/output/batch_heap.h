// The memory policy of a long batch run.
#pragma once

// Sets up the process heap for a batch run that makes and drops buffers of several megabytes
// per card, on several workers at once: freed memory is kept for the next card instead of being
// handed back to the system (up to the budget of TrimBatchHeap), all workers share one heap, and
// the heap grows once by a large reserve marked for huge pages. Call once, before the workers
// start. Linux with glibc only; elsewhere it does nothing.
void PrepareBatchHeap();

// Hands the heap's free memory back to the system once more than a budget of it has piled up
// between blocks in use (the reserve at the top does not count). Kept buffers serve the next
// cards, but a long run leaves them scattered between small blocks that live on (records,
// messages), where the heap would otherwise grow with every card. Call after each card; cheap
// when there is nothing to give back.
void TrimBatchHeap();
