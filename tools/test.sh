#!/usr/bin/env bash
# The test command: sets up what is missing, builds the three targets (native,
# win64, win32; and the benchmarks and fuzz targets), runs every fuzz target
# briefly and every test: natively, under wine64 (in the project's own Wine
# prefix, or the one ORV_WINEPREFIX names), and the inspection of the 32-bit
# binaries. Ends with the summary lines.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

"$ROOT/tools/setup.sh"
# shellcheck source=tools/programs.sh
source "$ROOT/tools/programs.sh"

configure() {
  # Configure once; later builds re-run CMake by themselves when a list file changes.
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" >/dev/null
}
# The benchmarks are built (not run) so they never rot.
for preset in native win64 win32 bench fuzz; do
  configure "$preset"
  echo "== building $preset"
  cmake --build --preset "$preset" -- --quiet
done

# One display and one Wine server for the whole Windows run: starting them per
# test process would cost seconds each.
# shellcheck source=tools/wine.sh
source "$ROOT/tools/wine.sh"
wine_prefix "${ORV_CACHE_DIR:-$ROOT/.cache}/wineprefix-tests"
export WINEDEBUG=-all
# A Wine server that runs in the prefix already belongs to other programs
# (another run, a program left open), and its desktop may be on another
# display: it is not ours to end, so we wait a moment for it to end by itself.
for _ in $(seq 1 20); do
  wine_server_pid >/dev/null || break
  sleep 0.5
done
if wine_server_pid >/dev/null; then
  echo "test: a Wine server runs in $WINEPREFIX already; end its programs" \
    "(or all of them: WINEPREFIX=$WINEPREFIX $ORV_WINESERVER -k)," \
    "or name another copy of the prefix in ORV_WINEPREFIX" >&2
  exit 1
fi
xvfb_pid=
if [[ -z ${DISPLAY:-} ]]; then
  source "$ROOT/tools/xvfb.sh"
  xvfb_start
  xvfb_pid=$ORV_XVFB_PID
fi
cleanup() {
  wine_stop
  # An if, not &&: a false test here would become the script's exit status.
  if [[ -n $xvfb_pid ]]; then xvfb_stop "$xvfb_pid"; fi
}
trap cleanup EXIT
wine_start

summaries=()
status=0
# Every fuzz target over its seeds and a few seconds more: a target that no
# longer holds fails here, not months later when someone fuzzes for real.
echo "== fuzzing briefly"
if "$ROOT/tools/fuzz.sh" --brief; then
  summaries+=("fuzz: every target passed")
else
  status=1
  summaries+=("fuzz: a target FAILED (see above)")
fi
for preset in native win64 win32; do
  echo "== testing $preset"
  log=$(mktemp)
  if ctest --preset "$preset" 2>&1 | tee "$log"; then :; fi
  if ! grep -q '100% tests passed' "$log"; then status=1; fi
  summaries+=("$preset: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
  rm -f "$log"
done

echo
printf '%s\n' "${summaries[@]}"
exit $status
