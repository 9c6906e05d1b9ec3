#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the project's own sources.
#   scripts/clang-tidy.sh [-j N] [file...]     every compiled source when no file is given
# The compile database comes from a configure-only build in build-tidy/, rewritten for clang: GCC
# compiles the literals as CP932 (-fexec-charset=CP932), which clang does not offer; clang parses them
# as UTF-8, which changes no check. Lists every finding; fails when clang-tidy reports an error
# (code clang cannot parse, or a check the configuration makes an error).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) break ;;
  esac
done

./scripts/install-deps.sh --tidy

build=build-tidy
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
database=$build/clang/compile_commands.json
mkdir -p "$build/clang"
sed -e 's/ -fexec-charset=CP932//g' -e 's/ -finput-charset=UTF-8//g' "$build/compile_commands.json" > "$database"

if [ $# -gt 0 ]; then
  files=("$@")
else
  # The project's sources only: the database also names nothing else, but keep to the tracked files.
  mapfile -t files < <(git ls-files '*.cpp' | grep -v '^build')
fi

log=$build/clang-tidy.log
# Diagnostics in the project's own headers too, not in the libraries'.
header_filter="^$PWD/(engine|game|launcher|tools|tests|bench|fuzz)/"
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build/clang" --quiet --use-color=false \
    --header-filter="$header_filter" > "$log" 2> "$build/clang-tidy.stderr" || true
grep -E '^[^ ].*: (warning|error): ' "$log" | sort -u > "$build/clang-tidy.findings" || true
errors=$(grep -c ': error: ' "$build/clang-tidy.findings" || true)
warnings=$(grep -c ': warning: ' "$build/clang-tidy.findings" || true)
cat "$build/clang-tidy.findings"
echo "clang-tidy: ${#files[@]} files, $errors errors, $warnings warnings (details in $log)"
# An error is code clang cannot parse (or a check made an error by the configuration).
[ "$errors" -eq 0 ]
