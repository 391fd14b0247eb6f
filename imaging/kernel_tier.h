// Which of the hand-vectorised row kernels may run: the widest the processor has, unless a
// limit is set (the tests set one to run every kernel, and the plain loops, on one machine).
#pragma once

// kAvx512 stands for AVX-512 F, BW and VBMI together.
enum class KernelTier : int { kPlain = 0, kAvx2 = 1, kAvx512 = 2 };

// The widest tier this processor supports.
KernelTier SupportedKernelTier();
// The tier the row loops use now: the supported one, at most the limit.
KernelTier ActiveKernelTier();
// Sets the limit (kAvx512 lifts it).
void LimitKernelTier(KernelTier limit);
