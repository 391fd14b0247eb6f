// Which form the pixel kernels run in. The fastest form picks, when a kernel is first used, the
// widest vector instructions the processor has among those the library was built for. The
// reference form runs every kernel as its plain scalar loop, one pixel at a time: slower, but
// the yardstick the vector forms are tested against bit for bit. Both give the same bytes.
//
// DEZ_PIXEL_PATH=reference in the environment chooses the reference form from the start.
#pragma once

enum class PixelPath { kFastest, kReference };

// Sets the form for every kernel from now on (safe to call from any thread).
void SetPixelPath(PixelPath path);
PixelPath ActivePixelPath();

// Shorthand for the kernels: ActivePixelPath() == PixelPath::kReference.
bool UseReferencePath();

// The name of the vector target the fastest path runs on now ("AVX2", "NEON", ...).
const char* PixelTargetName();
