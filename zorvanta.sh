#!/bin/sh
# Set-up, build, run and test on a fresh Debian machine.
#   ./zorvanta.sh run [args]   build the program folder and start the workstation
#   ./zorvanta.sh test         build everything and run every test
#   ./zorvanta.sh sanitize     the same in a Debug build with AddressSanitizer
#                              and UndefinedBehaviorSanitizer (build-asan/)
#   ./zorvanta.sh fuzz [S]     build the libFuzzer targets with clang
#                              (build-fuzz/) and run each for S seconds (600)
set -eu
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${ZORVANTA_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)

install_packages() {
    pkgs="$(grep -v '^#' scripts/debian-packages.txt | tr '\n' ' ') $*"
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

sanitize() {
    install_packages
    dir=${ZORVANTA_SANITIZE_DIR:-$ROOT/build-asan}
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVANTA_SANITIZE=ON >/dev/null
    cmake --build "$dir"
    # Any finding of the sanitizers fails its test (see cmake/ZorvantaTesting.cmake).
    ctest --test-dir "$dir" --output-on-failure -j"$JOBS"
}

fuzz() {
    seconds=${1:-600}
    install_packages clang
    dir=$ROOT/build-fuzz
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZORVANTA_FUZZ=ON >/dev/null
    cmake --build "$dir" --target fuzz_targets
    # Each target runs from its seeds; what it learns stays in build-fuzz/corpus.
    for seeds in "$ROOT"/fuzz/corpus/*/; do
        name=$(basename "$seeds")
        mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
        echo "== fuzz_$name, $seconds s"
        "$dir/tests/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$dir/findings/$name/" "$dir/corpus/$name" "$seeds"
    done
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)      build; exec "$BUILD/ProgDir/zorvanta" "$@" ;;
    test)     build; ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" ;;
    sanitize) sanitize ;;
    fuzz)     fuzz "$@" ;;
    *)        echo "usage: $0 run [args] | test | sanitize | fuzz [seconds]" >&2; exit 2 ;;
esac
