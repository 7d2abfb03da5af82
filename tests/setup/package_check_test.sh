#!/usr/bin/env bash
# The package check passes with the list the scripts install, and names the Qt OpenGL development
# package when the list lacks it (Qt Charts' CMake configuration needs it, and no Qt package depends on it).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:?usage: package_check_test.sh BUILD_DIR}
source "$root/scripts/dependencies.sh"

if ! "$root/scripts/check_packages.sh" "$build_dir"; then
  echo "FAIL: the check rejects the list the scripts install" >&2
  exit 1
fi
without=()
for package in "${PNJ_PACKAGES[@]}"; do
  [ "$package" != libqt6opengl6-dev ] && without+=("$package")
done
message=$("$root/scripts/check_packages.sh" "$build_dir" "${without[@]}" 2>&1)
status=$?
if [ $status -ne 1 ] || ! grep -q 'Qt6OpenGLConfig.cmake comes from the package libqt6opengl6-dev' <<<"$message" ||
   ! grep -q 'add libqt6opengl6-dev to PNJ_PACKAGES' <<<"$message"; then
  echo "FAIL: without libqt6opengl6-dev the check gave status $status and said: $message" >&2
  exit 1
fi
