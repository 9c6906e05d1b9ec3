#!/usr/bin/env bash
# Installs what is missing, builds the test build with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole suite headless.
#   ./test.sh            the whole suite under ASan and UBSan
#   ./test.sh --tsan     the threaded tests (label "threads") under ThreadSanitizer as well
set -euo pipefail
cd "$(dirname "$0")"

tsan=0
for arg in "$@"; do
  case "$arg" in
    --tsan) tsan=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

./scripts/install-deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELMAR_SANITIZE=ON -DQUELMAR_WERROR=ON -DQUELMAR_BENCH=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300

if [ "$tsan" -eq 1 ]; then
  export TSAN_OPTIONS=suppressions=$PWD/tests/support/tsan.supp:halt_on_error=1
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELMAR_TSAN=ON -DQUELMAR_WERROR=ON -DQUELMAR_BENCH=OFF
  cmake --build build-tsan -j "$jobs"
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads --timeout 300 --no-tests=ignore
fi
