#!/bin/sh
# Set-up, build, run and test on a fresh Debian machine.
#   ./zorvanta.sh run [args]   build the program folder and start the workstation
#   ./zorvanta.sh test         build everything and run every test
set -eu
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${ZORVANTA_BUILD_DIR:-$ROOT/build}

install_packages() {
    pkgs=$(grep -v '^#' scripts/debian-packages.txt | tr '\n' ' ')
    missing=""
    for p in $pkgs; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
}

build() {
    install_packages
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)  build; exec "$BUILD/ProgDir/zorvanta" "$@" ;;
    test) build; ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" ;;
    *)    echo "usage: $0 run [args] | test" >&2; exit 2 ;;
esac
