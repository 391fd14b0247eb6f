#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installation elsewhere (nothing may
# depend on where it was made), builds the three examples against it (host and designer
# through find_package, headless through pkg-config, and the host once more through
# pkg-config, as a build without CMake makes it) with warnings as errors, and runs them:
# the headless example's picture must be the one `dez render` makes of the same template and
# photo, and the host must open the template and save its picture.
#   check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/made" >/dev/null
mv "$work/made" "$work/prefix"
prefix=$work/prefix

# Text files of the installation name neither the build nor the source tree.
if grep -rIl -e "$build" -e "$source" -e "$work/made" "$prefix"; then
    echo "check_install: the files above name the tree they were built in" >&2
    exit 1
fi

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for example in host headless designer; do
    cmake -S "$source/examples/$example" -B "$work/$example" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror" >/dev/null
    cmake --build "$work/$example" -j2 >/dev/null
done
c++ -std=c++17 -fPIC -Wall -Wextra -Werror "$source/examples/host/main.cpp" \
    -o "$work/dez-host-pkg-config" $(pkg-config --cflags --libs dez-control) \
    -Wl,-rpath,"$(pkg-config --variable=libdir dez-control)"

app=$prefix/lib/dez
photo=$app/pic_lib/flowers.png
export QT_QPA_PLATFORM=offscreen
timeout 120 "$work/headless/dez-headless" "$app/sample.crd" "$work/card.jpg" "$photo"
timeout 120 "$prefix/bin/dez" render "$app/sample.crd" "$work/expected.jpg" --photos "$photo" --dpi 300
cmp "$work/card.jpg" "$work/expected.jpg"

timeout 120 "$work/host/dez-host" "$app/sample.crd" "$work/host.png" | grep -q "saved$"
test -s "$work/host.png"
timeout 120 "$work/dez-host-pkg-config" "$app/sample.crd" "$work/host-pkg-config.png" |
    grep -q "saved$"
cmp "$work/host.png" "$work/host-pkg-config.png"

# The face search library is found beside the moved libraries, when the build has it.
if [ -e "$build/lib/libdez-faces.so.0" ]; then
    "$prefix/bin/dez" --version | grep -q "face-aware placement: OpenCV"
    timeout 120 "$prefix/bin/dez" render "$app/sample.crd" "$work/faces.jpg" --photos "$photo" \
        --fit faces
fi
echo "check_install: installed, moved, built the examples and checked their pictures"
