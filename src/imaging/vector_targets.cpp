// Which vector targets this processor has, for Highway's run-time dispatch.
//
// The dispatch asks hwy::SupportedTargets() once and keeps the answer in hwy::GetChosenTarget().
// Highway's shared library defines both, but when it is loaded it also measures its timer
// resolution, which takes 8 ms at the start of every process (Highway 1.0): a third of the
// start-up of `dez`. The library is therefore not linked, and the functions the dispatch, the
// tests and Highway's checks in debug builds need are defined here. Only the targets this build
// compiles are detected; anything else falls back to the portable ones, which every processor
// has.
#include <hwy/base.h>
#include <hwy/targets.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if HWY_ARCH_X86_64
#include <cpuid.h>
#endif
#if HWY_ARCH_ARM_A64 && defined(__linux__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace hwy {
namespace {

std::atomic<std::int64_t> targets_for_test{0};

#if HWY_ARCH_X86_64

// Whether the processor has LZCNT and F16C, which not every compiler's run-time check knows
// by name: from the processor's own identification.
bool HasLzcntAndF16c() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_F16C))
        return false;
    return __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & bit_LZCNT);
}

// The compiler's run-time processor check also asks the operating system whether it saves the
// wider registers, without which AVX2 and AVX-512 cannot be used.
std::int64_t DetectVectorTargets() {
    __builtin_cpu_init();
    std::int64_t targets = 0;
    const bool ssse3 = __builtin_cpu_supports("sse3") && __builtin_cpu_supports("ssse3");
    const bool sse4 = ssse3 && __builtin_cpu_supports("sse4.1") &&
                      __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
                      __builtin_cpu_supports("aes");
    const bool avx2 = sse4 && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
                      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                      __builtin_cpu_supports("fma") && HasLzcntAndF16c();
    const bool avx3 = avx2 && __builtin_cpu_supports("avx512f") &&
                      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd");
    if (ssse3)
        targets |= HWY_SSSE3;
    if (sse4)
        targets |= HWY_SSE4;
    if (avx2)
        targets |= HWY_AVX2;
    if (avx3)
        targets |= HWY_AVX3;
    return targets;
}

#elif HWY_ARCH_ARM_A64 && defined(__linux__)

// Highway's NEON target uses the AES instructions as well; its SVE2 target, those of SVE2.
std::int64_t DetectVectorTargets() {
    const unsigned long caps = getauxval(AT_HWCAP);
    const unsigned long caps2 = getauxval(AT_HWCAP2);
    std::int64_t targets = 0;
    if (caps & HWCAP_AES)
        targets |= HWY_NEON;
    if (caps & HWCAP_SVE)
        targets |= HWY_SVE;
    if ((caps2 & HWCAP2_SVE2) && (caps2 & HWCAP2_SVEAES))
        targets |= HWY_SVE2;
    return targets;
}

#else

std::int64_t DetectVectorTargets() {
    return 0;
}

#endif

}  // namespace

std::int64_t SupportedTargets() {
    static const std::int64_t detected = HWY_SCALAR | HWY_EMU128 | DetectVectorTargets();
    const std::int64_t for_test = targets_for_test.load();
    return for_test != 0 ? for_test : detected;
}

void SetSupportedTargetsForTest(std::int64_t targets) {
    targets_for_test.store(targets);
    // The next dispatch chooses again.
    GetChosenTarget().DeInit();
}

ChosenTarget& GetChosenTarget() {
    static ChosenTarget chosen;
    return chosen;
}

void Abort(const char* file, int line, const char* format, ...) {
    std::fprintf(stderr, "Highway check failed at %s:%d: ", file, line);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace hwy
