#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own tests' Wine prefix
# (or the one ORV_WINEPREFIX names), with a display: the caller's, or an Xvfb
# started for this run and stopped after it.
# CMake uses it as the emulator of the win64 build, so ctest runs Windows tests.
# Usage: wine-run.sh PROGRAM.exe [ARGS...]; exits with the program's exit code.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CACHE=${ORV_CACHE_DIR:-$ROOT/.cache}
# shellcheck source=tools/programs.sh
source "$ROOT/tools/programs.sh"
# shellcheck source=tools/wine.sh
source "$ROOT/tools/wine.sh"
wine_prefix "$CACHE/wineprefix-tests"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINE=$ORV_WINE

if [[ ! -f $WINEPREFIX/.done ]]; then
  if [[ -n ${ORV_WINEPREFIX:-} ]]; then
    echo "wine-run: ORV_WINEPREFIX names $WINEPREFIX, which is no copy of the prefix tools/setup.sh makes" \
      "($CACHE/wineprefix-tests): copy that there, or unset ORV_WINEPREFIX" >&2
  else
    echo "wine-run: no Wine prefix at $WINEPREFIX: run tools/setup.sh" >&2
  fi
  exit 127
fi

xvfb_pid=
if [[ -z ${DISPLAY:-} ]]; then
  # shellcheck source=tools/xvfb.sh
  source "$ROOT/tools/xvfb.sh"
  xvfb_start || exit 127
  xvfb_pid=$ORV_XVFB_PID
fi

# Wine's background processes (its server, services and desktop) start with
# whichever program needs them first and keep that program's output open for
# as long as they run. So the program writes to files, which are passed on as
# it writes, and never gets our own output: a caller that waits for the end of
# our output (ctest does) would otherwise wait for them too, and count that
# time as this program's.
out=$(mktemp) err=$(mktemp)
"$WINE" "$@" <&0 >"$out" 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null' INT TERM
tail -s 0.1 -n +1 -f --pid="$pid" "$out" &
tail_pid=$!
tail -s 0.1 -n +1 -f --pid="$pid" "$err" >&2
wait "$pid"
rc=$?
wait "$tail_pid"
rm -f "$out" "$err"

if [[ -n $xvfb_pid ]]; then
  xvfb_stop "$xvfb_pid"
fi
exit $rc
