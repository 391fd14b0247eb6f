#include "imaging/kernel_tier.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> g_limit{int(KernelTier::kAvx512)};

}  // namespace

KernelTier SupportedKernelTier() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const KernelTier supported = __builtin_cpu_supports("avx512f") ? KernelTier::kAvx512
                                        : __builtin_cpu_supports("avx2")  ? KernelTier::kAvx2
                                                                          : KernelTier::kPlain;
    return supported;
#else
    return KernelTier::kPlain;
#endif
}

KernelTier ActiveKernelTier() {
    return KernelTier(
        std::min(int(SupportedKernelTier()), g_limit.load(std::memory_order_relaxed)));
}

void LimitKernelTier(KernelTier limit) {
    g_limit.store(int(limit), std::memory_order_relaxed);
}
