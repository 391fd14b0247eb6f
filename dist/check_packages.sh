#!/usr/bin/env bash
# Unpacks the Debian packages of a build into a scratch root, checks their control fields,
# builds the host example against that root with warnings as errors and runs it there.
#   check_packages.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

root=$work/root
for name in dez libdez0 libdez-dev; do
    deb=$(ls "$build"/${name}_${version}_*.deb)
    dpkg-deb -f "$deb" Maintainer | grep -q "Dez project"
    dpkg-deb -x "$deb" "$root"
done
# Dependencies come from the libraries' needs, Qt among them.
dpkg-deb -f "$build"/libdez0_${version}_*.deb Depends | grep -q "libqt6gui6"
dpkg-deb -f "$build"/dez_${version}_*.deb Depends | grep -q "libdez0"
test -f "$root"/usr/lib/*/qt6/plugins/designer/libdezdesigner.so

cmake -S "$source/examples/host" -B "$work/host" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror" >/dev/null
cmake --build "$work/host" -j2 >/dev/null
QT_QPA_PLATFORM=offscreen timeout 120 "$work/host/dez-host" "$root/usr/lib/dez/sample.crd" "$work/card.png" |
    grep -q "saved$"
test -s "$work/card.png"
echo "check_packages: unpacked the packages and built and ran the host example against them"
