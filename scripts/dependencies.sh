# Sourced by ./run and ./test: installs the Debian packages the build and the tests need, and only
# when one of them is missing, so a machine that has them all is never touched.
PNJ_PACKAGES=(
  cmake g++ make ninja-build ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcsv-dev libeigen3-dev libboost-dev
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  fonts-noto-cjk fonts-dejavu-core qt6-translations-l10n xvfb xauth desktop-file-utils
  qt6-l10n-tools qt6-tools-dev poppler-utils
  clang libclang-rt-14-dev
  pybind11-dev python3-dev python3-numpy python3-pytest python3-nbclient python3-nbformat python3-ipykernel
  python3-matplotlib python3-mpmath
  emscripten nodejs chromium python3-fonttools
)
# The browser page builds with npm: some builds of nodejs carry it, Debian's own needs the package.
command -v npm >/dev/null 2>&1 || PNJ_PACKAGES+=(npm)
# Only for scripts/build_windows.sh and its test: the cross compiler and the Windows loader.
PNJ_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)

pnj_install_missing_packages() {
  local missing=() package
  for package in "${PNJ_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
