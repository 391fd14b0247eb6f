// Hot row loops are written as plain loops that the compiler vectorises. On x86-64 they are
// compiled three times, for the baseline, AVX2 and AVX-512 (F, BW, CD, DQ, VL), and the best
// one the processor has is picked when the program starts; elsewhere they are compiled once.
// Results are the same either way: the loops use integer arithmetic or single IEEE operations
// (imaging builds without fused multiply-add).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define DEZ_ROW_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define DEZ_ROW_KERNEL
#endif
