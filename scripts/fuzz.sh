#!/usr/bin/env bash
# Fuzzes the readers of outside data with AFL++ (classic GCC mode, AddressSanitizer and
# UndefinedBehaviorSanitizer), each target for a chosen time, starting from its seeds and saved crashers.
#   scripts/fuzz.sh [-j N] <seconds> [target...]
# Targets are the names of fuzz/<name>_fuzz.cpp (all of them when none is given); -j runs N at a time
# (1 by default). The instrumented build is build-fuzz/; each run's AFL++ folder is
# build-fuzz/fuzz/afl/<name>/. Every crash or hang found is saved as text in
# fuzz/crashers/<name>/<kind>-<id>.hex, which the test suite then replays; the script fails when any
# was found. The executions per second of each run are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=1
while [ $# -gt 0 ]; do
  case "$1" in
    -j) parallel=$2; shift 2 ;;
    -j*) parallel=${1#-j}; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [-j N] <seconds> [target...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi
for name in "${targets[@]}"; do
  if [ ! -f "fuzz/${name}_fuzz.cpp" ]; then
    echo "no fuzz target named $name (fuzz/${name}_fuzz.cpp)" >&2
    exit 2
  fi
done

./scripts/install-deps.sh --fuzz

build=build-fuzz
# Classic mode instruments through afl-as; the build's own warnings stay warnings here.
CC=afl-gcc CXX=afl-g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELMAR_SANITIZE=ON -DQUELMAR_WERROR=OFF -DQUELMAR_TESTS=OFF -DQUELMAR_BENCH=OFF -DQUELMAR_FUZZ_AFL=ON
build_targets=(fuzz_seeds)
for name in "${targets[@]}"; do build_targets+=("${name}_fuzz"); done
# QUELMAR_JOBS caps the build on a shared machine, as in test.sh.
AFL_QUIET=1 cmake --build "$build" -j "${QUELMAR_JOBS:-8}" --target "${build_targets[@]}"

# ".hex" text (blanks and '#' lines ignored) as the bytes it spells.
unhex() {
  perl -ne 'next if /^#/; s/\s+//g; print pack("H*", $_)' "$1"
}

# AFL++ wants crashes to abort and no symbolizer; leaks are left to the replay in the test suite.
# An allocation above 1 GiB or a process above 2.5 GiB counts as a crash: no reader needs that much.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:intercept_tls_get_addr=0:allocator_may_return_null=0:max_allocation_size_mb=1024:hard_rss_limit_mb=2560:handle_abort=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=0
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Symbols are bound once, before the fork server starts, not again in every child.
export LD_BIND_NOW=1
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1

run_one() {
  local name=$1
  local work=$build/fuzz/afl/$name
  rm -rf "$work"
  mkdir -p "$work/in" "$work/tmp"
  local f
  if [ -d "$build/fuzz/seeds/$name" ]; then cp "$build/fuzz/seeds/$name"/* "$work/in/" 2>/dev/null || true; fi
  for f in fuzz/seeds/"$name"/*.hex fuzz/crashers/"$name"/*.hex; do
    [ -f "$f" ] || continue
    unhex "$f" > "$work/in/$(basename "$f" .hex)"
  done
  if [ -z "$(ls -A "$work/in")" ]; then
    echo "$name: no seeds" >&2
    return 1
  fi
  # The readers that take a path write their scratch files below the run's own folder.
  mkdir -p "$work/scratch"
  QUELMAR_FUZZ_SCRATCH=$PWD/$work/scratch TMPDIR=$PWD/$work/tmp afl-fuzz -i "$work/in" -o "$work/out" -m none -t 5000+ -V "$seconds" \
    -- "$build/fuzz/${name}_fuzz" > "$work/afl.log" 2>&1 || {
    echo "$name: afl-fuzz failed, see $work/afl.log" >&2
    tail -5 "$work/afl.log" >&2
    return 1
  }
}

running=0
for name in "${targets[@]}"; do
  echo "fuzzing $name for ${seconds}s"
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
printf '%-24s %10s %12s %8s %8s %8s\n' target execs/s execs crashes hangs seconds
for name in "${targets[@]}"; do
  stats=$build/fuzz/afl/$name/out/default/fuzzer_stats
  if [ ! -f "$stats" ]; then
    printf '%-24s did not run\n' "$name"
    status=1
    continue
  fi
  get() { awk -F' *: *' -v key="$1" '$1 == key { print $2 }' "$stats"; }
  start=$(get start_time)
  last=$(get last_update)
  done_execs=$(get execs_done)
  printf '%-24s %10s %12s %8s %8s %8s\n' "$name" "$(( done_execs / ( last > start ? last - start : 1 ) ))" \
    "$done_execs" "$(get saved_crashes)" "$(get saved_hangs)" "$(( last - start ))"
  for kind in crashes hangs; do
    for f in "$build/fuzz/afl/$name/out/default/$kind"/id:*; do
      [ -f "$f" ] || continue
      id=$(basename "$f" | sed 's/^id:\([0-9]*\).*/\1/')
      mkdir -p "fuzz/crashers/$name"
      case $kind in crashes) prefix=crash ;; *) prefix=hang ;; esac
      out=fuzz/crashers/$name/$prefix-$(date +%Y%m%d)-$id.hex
      { echo "# found by scripts/fuzz.sh ($kind): $(basename "$f")"; od -An -v -tx1 "$f" | tr -s ' ' | sed 's/^ //'; } > "$out"
      echo "saved $out"
      status=1
    done
  done
done
exit $status
