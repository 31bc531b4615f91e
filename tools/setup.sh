#!/usr/bin/env bash
# Installs what KANTILO needs on Debian 12 and configures/builds it.
#   tools/setup.sh run   - build and start kantilo
#   tools/setup.sh test  - build and run the whole test suite
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qtbase5-dev libqt5svg5-dev
  libfluidsynth-dev fluid-soundfont-gm
  libgtest-dev libgmock-dev googletest libbenchmark-dev fluidsynth lame
  clang clang-format libclang-rt-14-dev
  xvfb xauth xdotool x11-utils
  poppler-utils fonts-urw-base35 fontconfig
  libsndfile1-dev libmp3lame-dev libzip-dev libqpdf-dev qpdf
  libespeak-ng-dev librubberband-dev
  qttranslations5-l10n qttools5-dev-tools desktop-file-utils dpkg-dev file
  qt6-base-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  chromium chromium-driver python3-selenium nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
fi

# configure_and_build DIR QT_MAJOR
configure_and_build() {
  if [ ! -f "$1/build.ninja" ]; then
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANTILO_QT_MAJOR="$2"
  fi
  cmake --build "$1" -j"$(nproc)"
}

# run_tests DIR: a test that hangs fails after five minutes instead of
# holding the run.
run_tests() {
  (cd "$1" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
}

BUILD_DIR=${KANTILO_BUILD_DIR:-build}
QT6_BUILD_DIR=${KANTILO_QT6_BUILD_DIR:-build-qt6}

case "${1:-run}" in
  run)
    configure_and_build "$BUILD_DIR" 5
    exec "$BUILD_DIR/kantilo"
    ;;
  test)
    # Qt 5 is the toolkit the program ships with; the same sources must also
    # build and pass every test with Qt 6.
    configure_and_build "$BUILD_DIR" 5
    run_tests "$BUILD_DIR"
    configure_and_build "$QT6_BUILD_DIR" 6
    run_tests "$QT6_BUILD_DIR"
    ;;
  build)
    configure_and_build "$BUILD_DIR" 5
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
