/*
 * Holds the process-wide choice of pixel path in one atomic, set from DEZ_PIXEL_PATH on first use,
 * and names the Highway target that dynamic dispatch selects. foreach_target compiles the
 * namespace block once per target.
 */
#include "imaging/pixel_path.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imaging/pixel_path.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace dez_path::HWY_NAMESPACE {

const char* TargetName() {
    return hwy::TargetName(HWY_TARGET);
}

}  // namespace dez_path::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace dez_path {
HWY_EXPORT(TargetName);
}  // namespace dez_path

namespace {

PixelPath FromEnvironment() {
    const char* value = std::getenv("DEZ_PIXEL_PATH");
    return value && std::strcmp(value, "reference") == 0 ? PixelPath::kReference
                                                         : PixelPath::kFastest;
}

std::atomic<PixelPath>& Path() {
    // The environment is read once, on the first call of any function here; a later change to the
    // variable is not seen.
    static std::atomic<PixelPath> path{FromEnvironment()};
    return path;
}

}  // namespace

void SetPixelPath(PixelPath path) {
    Path().store(path, std::memory_order_relaxed);
}

PixelPath ActivePixelPath() {
    return Path().load(std::memory_order_relaxed);
}

bool UseReferencePath() {
    return ActivePixelPath() == PixelPath::kReference;
}

const char* PixelTargetName() {
    return HWY_DYNAMIC_DISPATCH(dez_path::TargetName)();
}
#endif
