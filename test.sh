#!/usr/bin/env bash
# Builds the app and runs every test: the normal build, then the tests
# again under the address and undefined-behaviour sanitizers, then each
# fuzz target for 30 seconds in a clang build of its own (tests/fuzz/), then
# the browser build and its tests in headless chromium. Every step runs,
# whatever the ones before it gave; the end lists each step's result, and
# the command fails if any step failed.
source "$(dirname "$0")/scripts/setup.sh"
install_packages
install_data_packages

SANITIZED="${BUILD}-sanitize"
FUZZ="${BUILD}-fuzz"

build_and_test() {
  configure_and_build
  step "Running the tests"
  ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
}

sanitized_tests() {
  step "Building with the address and undefined-behaviour sanitizers in $SANITIZED"
  cmake -S "$ROOT" -B "$SANITIZED" -DCMAKE_BUILD_TYPE=Debug -DPRAYER_APP_SANITIZE=ON \
    -DPRAYER_APP_ART=OFF -DPRAYER_APP_BENCH=OFF -DPRAYER_APP_GENERATED_DIR="$BUILD/generated"
  cmake --build "$SANITIZED" -j "$JOBS"
  step "Running the tests under the sanitizers"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$SANITIZED" --output-on-failure -j "$JOBS"
}

fuzzing() {
  step "Building the fuzz targets with clang in $FUZZ"
  cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAYER_APP_FUZZ=ON \
    -DPRAYER_APP_SDL=OFF -DPRAYER_APP_ART=OFF -DPRAYER_APP_BENCH=OFF -DPRAYER_APP_GENERATED_DIR="$BUILD/generated"
  cmake --build "$FUZZ" --target fuzz_targets -j "$JOBS"
  step "Running each fuzz target for 30 seconds"
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$FUZZ" --output-on-failure -j "$JOBS"
}

# The browser build (web/build.sh) and its tests, where emscripten and
# chromium are installed; set-up installs them when it can.
browser_tests() {
  "$ROOT/web/build.sh"
  step "Running the browser tests"
  (cd "$ROOT" && node --test --test-concurrency=1 tests/web/*.test.mjs)
}

run_step "the build and its tests" build_and_test
run_step "the tests under the sanitizers" sanitized_tests
run_step "the fuzz targets" fuzzing
if install_web_packages; then
  run_step "the browser build and its tests" browser_tests
else
  skip_step "the browser build and its tests" "emscripten and chromium are not installed"
fi
report_steps
