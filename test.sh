#!/usr/bin/env bash
# Builds the app and runs every test: the normal build, then the tests
# again under the address and undefined-behaviour sanitizers, then each
# fuzz target for 30 seconds in a clang build of its own (tests/fuzz/), then
# the browser build and its tests in headless chromium.
source "$(dirname "$0")/scripts/setup.sh"
install_packages
install_data_packages
configure_and_build
step "Running the tests"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"

SANITIZED="${BUILD}-sanitize"
step "Building with the address and undefined-behaviour sanitizers in $SANITIZED"
cmake -S "$ROOT" -B "$SANITIZED" -DCMAKE_BUILD_TYPE=Debug -DPRAYER_APP_SANITIZE=ON \
  -DPRAYER_APP_ART=OFF -DPRAYER_APP_BENCH=OFF -DPRAYER_APP_GENERATED_DIR="$BUILD/generated"
cmake --build "$SANITIZED" -j "$JOBS"
step "Running the tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$SANITIZED" --output-on-failure -j "$JOBS"

FUZZ="${BUILD}-fuzz"
step "Building the fuzz targets with clang in $FUZZ"
cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAYER_APP_FUZZ=ON \
  -DPRAYER_APP_SDL=OFF -DPRAYER_APP_ART=OFF -DPRAYER_APP_BENCH=OFF -DPRAYER_APP_GENERATED_DIR="$BUILD/generated"
cmake --build "$FUZZ" --target fuzz_targets -j "$JOBS"
step "Running each fuzz target for 30 seconds"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$FUZZ" --output-on-failure -j "$JOBS"

# The browser build (web/build.sh) and its tests, where emscripten and
# chromium are installed; set-up installs them when it can.
if install_web_packages; then
  "$ROOT/web/build.sh"
  (cd "$ROOT" && node --test --test-concurrency=1 tests/web/*.test.mjs)
else
  echo "The browser build and its tests are skipped: emscripten and chromium are not installed." >&2
fi
