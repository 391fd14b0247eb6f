// Plain row loops that the compiler vectorises are compiled three times on x86-64, for the
// baseline, AVX2 and AVX-512 (F, BW, CD, DQ, VL), and the best one the processor has is picked
// when the program starts; elsewhere they are compiled once. The benchmark shows why: at the
// baseline's 16-byte vectors these loops take 2 to 18 times as long. Results are the same
// either way: the loops use integer arithmetic only.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define DEZ_ROW_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define DEZ_ROW_KERNEL
#endif
