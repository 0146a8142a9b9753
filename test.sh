#!/usr/bin/env bash
# Builds the app and runs every test: the normal build, then the tests
# again under the address and undefined-behaviour sanitizers.
source "$(dirname "$0")/scripts/setup.sh"
install_packages
install_data_packages
configure_and_build
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"

SANITIZED="${BUILD}-sanitize"
cmake -S "$ROOT" -B "$SANITIZED" -DCMAKE_BUILD_TYPE=Debug -DPRAYER_APP_SANITIZE=ON \
  -DPRAYER_APP_ART=OFF -DPRAYER_APP_BENCH=OFF -DPRAYER_APP_GENERATED_DIR="$BUILD/generated"
cmake --build "$SANITIZED" -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$SANITIZED" --output-on-failure -j "$JOBS"
