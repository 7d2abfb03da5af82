#!/usr/bin/env bash
# Cross-builds the command line for 64-bit Windows into DIR (DIR/cli/pnjunction-sweep.exe) with Debian's
# MinGW-w64: the core (in the software extended type), the results and the command line, no tests.
#   scripts/build_windows.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dir=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
source scripts/dependencies.sh
source scripts/build_env.sh
pnj_install_missing_packages "${PNJ_WINDOWS_PACKAGES[@]}"

prefix=$dir/prefix
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/share/cmake"
# The header-only JSON library as Debian ships it, under a prefix of its own: the cross build must not
# see /usr/include.
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
# The fit's header-only libraries: Eigen from its own folder (nothing else is in it), Boost through a
# folder holding only boost/, so that the host's C headers beside it stay out of sight.
mkdir -p "$prefix/boost-include"
ln -sfn /usr/include/boost "$prefix/boost-include/boost"

pnj_cmake_configure . "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DPNJ_SOFT_EXTENDED=ON -DPNJ_BUILD_UI=OFF -DPNJ_BUILD_PYTHON=OFF -DPNJ_BUILD_TESTS=OFF \
  -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json" \
  -DEigen3_DIR=/usr/share/eigen3/cmake -DPNJ_BOOST_INCLUDE_DIR="$prefix/boost-include"
cmake --build "$dir" -j"$(nproc)" --target pnjunction-sweep
