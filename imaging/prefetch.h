// Asking for memory ahead of the streaming row kernels.
#pragma once

#include <cstdint>

// The streaming kernels ask for the bytes this far ahead of the ones they work on: rows are
// visited in memory order, and the hardware prefetcher alone leaves the loads waiting.
inline constexpr std::uintptr_t kPrefetchAhead = 4096;

// Asks for `lines` cache lines starting kPrefetchAhead bytes after p (beyond the buffer's end
// as well: a prefetch never faults).
inline void PrefetchAhead(const std::uint8_t* p, int lines) {
    for (int line = 0; line < lines; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(
            reinterpret_cast<std::uintptr_t>(p) + kPrefetchAhead + 64 * std::uintptr_t(line)));
}
