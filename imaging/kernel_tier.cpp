/*
 * Chooses the row-kernel tier: the processor's widest, detected once and cached, capped by a limit
 * that ActiveKernelTier rereads on every call.
 */
#include "imaging/kernel_tier.h"

#include <algorithm>
#include <atomic>

namespace {

// Starts at the highest tier, so nothing is capped until LimitKernelTier lowers it.
std::atomic<int> g_limit{int(KernelTier::kAvx512)};

KernelTier DetectKernelTier() {
#if defined(__x86_64__) && defined(__GNUC__)
    // kAvx512 needs all three features; a processor with avx512f alone falls through to the AVX2
    // check.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi"))
        return KernelTier::kAvx512;
    if (__builtin_cpu_supports("avx2"))
        return KernelTier::kAvx2;
#endif
    return KernelTier::kPlain;
}

}  // namespace

KernelTier SupportedKernelTier() {
    static const KernelTier supported = DetectKernelTier();
    return supported;
}

KernelTier ActiveKernelTier() {
    // The enum values rise with width, so the minimum is the narrower tier: supported kAvx2 (1)
    // with limit kAvx512 (2) gives kAvx2.
    return KernelTier(
        std::min(int(SupportedKernelTier()), g_limit.load(std::memory_order_relaxed)));
}

void LimitKernelTier(KernelTier limit) {
    g_limit.store(int(limit), std::memory_order_relaxed);
}
