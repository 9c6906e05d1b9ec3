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

# Every source follows .clang-format: a file that does not fails the run before anything is built.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
  mapfile -t sources < <(find engine game launcher tools tests bench fuzz -name '*.cpp' -o -name '*.h' 2> /dev/null)
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "these sources do not follow .clang-format; run clang-format -i on them" >&2
  exit 1
fi

jobs=${QUELMAR_JOBS:-$(nproc)}  # QUELMAR_JOBS caps the build and the test runs on a shared machine
# Temporary files on a memory-backed folder when there is one: the suite writes many small files.
# The name is short: the instance tests put a UNIX socket (at most 107 bytes of path) two folders down.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/qm-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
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
