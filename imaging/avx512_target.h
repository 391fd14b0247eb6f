// What every AVX-512 kernel file needs: the intrinsics, and the target attributes of the
// AVX-512 tier (the instruction sets kernel_tier.cpp checks before choosing it).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#if !defined(__clang__)
// The AVX-512 conversion intrinsics start from deliberately undefined registers, which GCC 12
// reports as maybe uninitialised once they are inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define DEZ_AVX512 __attribute__((target("avx512f")))
#define DEZ_AVX512_BYTES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

#endif
