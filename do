#!/usr/bin/env bash
# Set-up, build, test and run in one place.
#   ./do test [--sanitize]   install what is missing, build, run every test
#   ./do test --arm64        cross-compile imaging/ and its tests for 64-bit ARM, run them
#                            under qemu-user (the NEON vector code)
#   ./do run                 install what is missing, build, start dez-studio on the sample template
#   ./do build [--sanitize]  install what is missing and build only
#   ./do package             install what is missing, build, make the Debian packages (dez,
#                            libdez0, libdez-dev) and build the host example against them
#   ./do fuzz [SECONDS] [project|picture]
#                            build a fuzz target with clang's libFuzzer and run it (60 s, project)
#   ./do test-cluster        a sharded batch run on a one-node Slurm cluster started here
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    cmake g++ make pkg-config ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-image-formats-plugins qt6-tools-dev qt6-translations-l10n
    libgif-dev libimagequant-dev libhwy-dev
    libjpeg-dev zlib1g-dev liblcms2-dev libheif-dev libtiff-dev nettle-dev
    libopencv-objdetect-dev libopencv-imgproc-dev opencv-data
    libheif-examples libimage-exiftool-perl icc-profiles-free colord-data
    fonts-wqy-zenhei fonts-dejavu-core
    xvfb xauth
    imagemagick poppler-utils
)

# Needed by ./do package only.
package_packages=(dpkg-dev file)

# Needed by ./do test --arm64 only (the :arm64 ones need `dpkg --add-architecture arm64`).
arm64_packages=(g++-aarch64-linux-gnu qemu-user libhwy-dev:arm64 libgtest-dev:arm64
                libgmock-dev:arm64)

# Needed by ./do test-cluster only: the scheduler and its authentication.
cluster_packages=(slurm-wlm munge)

# Needed by ./do fuzz only.
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "do: installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "do: these packages are missing and installing them needs root" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if printf '%s\n' "${missing[@]}" | grep -q ':arm64$' &&
        ! dpkg --print-foreign-architectures | grep -qx arm64; then
        dpkg --add-architecture arm64
    fi
    apt-get update -qq >/dev/null
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_dir=build/release
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
select_variant() {
    if [ "${1:-}" = "--sanitize" ]; then
        build_dir=build/sanitize
        cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DDEZ_SANITIZE=ON)
    fi
}

build() {
    install_missing "${packages[@]}"
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    fi
    cmake -S . -B "$build_dir" "${cmake_args[@]}" "${launcher[@]}" >/dev/null
    cmake --build "$build_dir" -j2
}

# Real photos for the picture tests: sample photos from Debian's opencv-doc, of which only
# these files are unpacked (the package itself is not installed). Without them the tests use
# drawn photos and skip the portrait checks, saying so.
test_photos=(messi5.jpg lena.jpg)
fetch_test_photos() {
    local dir="$build_dir/test-photos" tmp
    [ -f "$dir/${test_photos[0]}" ] && return 0
    tmp=$(mktemp -d)
    if (cd "$tmp" && apt-get download -qq opencv-doc >/dev/null 2>&1); then
        dpkg-deb --fsys-tarfile "$tmp"/opencv-doc_*.deb |
            tar -x -C "$tmp" --wildcards "${test_photos[@]/#/*/examples/data/}" 2>/dev/null || true
        mkdir -p "$dir"
        find "$tmp" -path '*/examples/data/*' -type f -exec cp {} "$dir"/ \;
    else
        echo "do: opencv-doc could not be fetched; the tests use drawn photos instead"
    fi
    rm -rf "$tmp"
}

run_tests() {
    # Widgets and fonts need a platform; tests never open a real window.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" -j2 --output-on-failure
}

# imaging/ alone, cross-compiled for 64-bit ARM; its tests run under qemu-user.
test_arm64() {
    install_missing cmake make "${arm64_packages[@]}"
    local dir=build/arm64 launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    fi
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DDEZ_IMAGING_ONLY=ON \
        -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64.cmake "${launcher[@]}" >/dev/null
    cmake --build "$dir" -j2
    ctest --test-dir "$dir" -j2 --output-on-failure
}

start_studio() {
    local studio="$build_dir/apps/dez-studio" sample="$build_dir/apps/sample.crd"
    if [ -x "$studio" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec "$studio" "$sample"
    fi
    if [ ! -x "$studio" ]; then
        echo "do: dez-studio is not built yet; running the headless demo instead"
    else
        echo "do: no display found; running the headless demo instead"
    fi
    exec "$build_dir/apps/dez-demo"
}

make_packages() {
    install_missing "${package_packages[@]}"
    rm -f "$build_dir"/*.deb
    (cd "$build_dir" && cpack -G DEB >/dev/null)
    dist/check_packages.sh "$build_dir" .
}

# The fuzzer keeps what it learns in build/fuzz/corpus-TARGET (seeded by the target's seed
# program) and puts inputs that crash it in build/fuzz/findings; copy those into the target's
# regressions folder once fixed.
run_fuzzer() {
    local seconds="${1:-60}" target="${2:-project}" dir=build/fuzz
    local fuzzer seeds regressions dict=()
    case "$target" in
        project) fuzzer=project_file_fuzzer seeds=make_seed_corpus regressions=fuzz/regressions
                 dict=(-dict=fuzz/project_file.dict) ;;
        picture) fuzzer=picture_fuzzer seeds=make_picture_seeds
                 regressions=fuzz/picture_regressions ;;
        *) echo "do: no fuzz target '$target' (project or picture)" >&2; exit 2 ;;
    esac
    install_missing "${packages[@]}" "${fuzz_packages[@]}"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEZ_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$dir" -j2 --target "$fuzzer" "$seeds"
    # Leaks inside the codec libraries, which Dez cannot hand back (fuzz/lsan_suppressions.txt).
    export LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt
    [ -d "$dir/corpus-$target" ] || "$dir/apps/$seeds" "$dir/corpus-$target"
    mkdir -p "$dir/findings"
    "$dir/apps/$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 "${dict[@]}" \
        -artifact_prefix="$dir/findings/" "$dir/corpus-$target" "$regressions"
}

# A batch run as a Slurm array job on a one-node cluster on this machine (cluster/).
test_cluster() {
    install_missing "${packages[@]}" "${cluster_packages[@]}"
    build
    cluster/test_cluster.sh "$build_dir"
}

case "${1:-}" in
    test)  if [ "${2:-}" = "--arm64" ]; then test_arm64; exit; fi
           select_variant "${2:-}"; build; fetch_test_photos; run_tests ;;
    build) select_variant "${2:-}"; build ;;
    run)   build; start_studio ;;
    package) build; make_packages ;;
    fuzz)  run_fuzzer "${2:-60}" "${3:-project}" ;;
    test-cluster) test_cluster ;;
    *)     sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
