#!/usr/bin/env bash
# Start-up time and memory of the bar under Wine, beside an empty window
# program started the same way. For each number of icons two folders get the
# program, its languages, packages and skins, and a contents file of that many
# icons in 20 groups whose icons carry pictures: in one all icons show the same
# picture (one .ico file, index 0), in the other each its own (as many small
# .ico files, each of its own colour, made once in build/startup-pictures/).
# startprobe.exe starts a program and reports the time until it shows its
# first window (the bar's start-up splash) and until the bar's window (class
# TOrvForm) is shown: the "bar" column is launch to the bar, the "splash"
# column launch to the splash. Then this script reads the CPU time the
# program's process has used when the bar shows, and 10 seconds after the
# start (at least 2 after the bar) its private memory (Private_Clean +
# Private_Dirty of Linux, the memory no other process shares; Wine leaves the
# private bytes of its own count at 0) and its GDI objects: the system's count
# (GetGuiResources) where it gives one; Wine's answers 0 whatever a program
# holds, and then the entries in use in the program's GDI handle table are
# counted instead (the table says which). Rounds take the programs in turn, so
# they see the same load; the table gives medians with the lowest and highest
# value. A bar that does not show reads "ended" (the program ended first),
# "dialog" (it showed a message instead) or "none" (nothing within two
# minutes). Results also go to build/startup/results.txt.
# Runs in the project's Wine prefix (or the one ORV_WINEPREFIX names).
# With --timeline N, one start of the bar with N icons of distinct pictures is
# traced instead (Wine's DLL loads and file opens, with their times) and the
# milliseconds from the start to each of the program's own files, to the hook
# library and to the visible bar are listed: where the start-up time goes
# ("--timeline empty" traces the empty program, for the part every program pays).
# Usage: startup.sh [ROUNDS] [ICON COUNTS...]   (defaults: 5 rounds; 100 500 2000 10000 50000)
#        startup.sh --timeline N|empty
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
timeline=
if [[ ${1:-} == --timeline ]]; then
  timeline=${2:?usage: startup.sh --timeline N|empty}
  if [[ $timeline == empty ]]; then set -- 1 100; else set -- 1 "$timeline"; fi
fi
rounds=${1:-5}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(100 500 2000 10000 50000)

"$ROOT/tools/setup.sh"
# shellcheck source=tools/programs.sh
source "$ROOT/tools/programs.sh"
[[ -f build/win64/build.ninja ]] || cmake --preset win64 >/dev/null
cmake --build --preset win64 --target ov3 kem3 startprobe emptywindow -- --quiet
bin=$ROOT/build/win64/bin
objcopy=/usr/bin/x86_64-w64-mingw32-objcopy
work=$ROOT/build/startup
rm -rf "$work"
mkdir -p "$work/empty"

# The empty program as ov3.exe ships: without debug sections, a GUI program.
"$objcopy" --strip-debug --subsystem windows "$bin/emptywindow.exe" "$work/empty/emptywindow.exe"

# Distinct pictures: 16x16 32-bit icons 0.ico, 1.ico... each of its own
# colour, made once and kept for later runs (50,000 take 20 s and 200 MB).
pictures=$ROOT/build/startup-pictures
make_pictures() {
  local n=$1
  if [[ -f $pictures/count && $(cat "$pictures/count") -ge $n ]]; then return 0; fi
  mkdir -p "$pictures"
  LC_ALL=C awk -v n="$n" -v dir="$pictures" '
    function le(v, bytes, i) { for (i = 0; i < bytes; i++) { printf "%c", v % 256 > f; v = int(v / 256) } }
    BEGIN {
      for (k = 0; k < n; k++) {
        f = dir "/" k ".ico"
        le(0, 2); le(1, 2); le(1, 2)                                    # an icon file of one image
        le(16, 1); le(16, 1); le(0, 2); le(1, 2); le(32, 2); le(40 + 1024 + 64, 4); le(22, 4)
        le(40, 4); le(16, 4); le(32, 4); le(1, 2); le(32, 2); le(0, 4 * 6)  # its bitmap header
        b = k % 256; g = int(k / 256) % 256; r = (int(k / 65536) * 37 + 80) % 256
        for (p = 0; p < 256; p++) printf "%c%c%c%c", b, g, r, 255 > f
        for (p = 0; p < 64; p++) printf "%c", 0 > f                     # the mask: all shown
        close(f)
      }
    }'
  echo "$n" >"$pictures/count"
}

# A contents file of $1 icons in 20 groups; picture $2: "shared" (every icon
# the same file) or "distinct" (icon k the file k.ico).
contents() {
  local icons=$1 groups=20 folder
  folder="Z:${pictures//\//\\\\}"
  awk -v icons="$icons" -v groups="$groups" -v kind="$2" -v folder="$folder" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<ov3contents>"
    print "<groups>"
    id = 1
    for (g = 0; g < groups; g++) {
      printf "<group title=\"Group %d\"><icons>\n", g + 1
      for (i = g; i < icons; i += groups) {
        picture = folder "\\" (kind == "shared" ? 0 : id - 1) ".ico"
        printf "<icon id=\"%d\" title=\"Program %d\" type=\"program\"><application filename=\"C:\\Programs\\tool%d.exe\" parameters=\"\" folder=\"C:\\Programs\"/><image filename=\"%s\" index=\"0\"/></icon>\n", id, id, id, picture
        id++
      }
      print "</icons></group>"
    }
    print "</groups>"
    print "</ov3contents>"
  }'
}

most=0
for n in "${counts[@]}"; do if ((n > most)); then most=$n; fi; done
make_pictures "$most"
kinds=(shared distinct)
if [[ -n $timeline ]]; then kinds=(distinct); fi
for n in "${counts[@]}"; do
  for kind in "${kinds[@]}"; do
    dir=$work/$kind$n
    mkdir -p "$dir"
    cp "$bin/ov3.exe" "$bin/kem3.dll" "$dir/"
    # Everything the program ships beside it, its skins too.
    for folder in Language Resources Skins; do
      cp -r "$bin/$folder" "$dir/"
    done
    contents "$n" "$kind" >"$dir/ov3.xml"
  done
done

# shellcheck source=tools/wine.sh
source "$ROOT/tools/wine.sh"
wine_prefix "${ORV_CACHE_DIR:-$ROOT/.cache}/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
xvfb_pid=
if [[ -z ${DISPLAY:-} ]]; then
  source "$ROOT/tools/xvfb.sh"
  xvfb_start
  xvfb_pid=$ORV_XVFB_PID
fi
# One Wine server for the whole run, started before the first measurement and
# ended after the last (unless it ran before: then it is not ours to end).
cleanup() {
  wine_stop
  if [[ -n $xvfb_pid ]]; then xvfb_stop "$xvfb_pid"; fi
}
trap cleanup EXIT
wine_start

# The Linux process of a Windows program of our prefix, by its file name: Wine
# names the process by the program's Windows path (the probe's own command
# line names the program too, but not first).
unix_pid() {
  local name=$1 pid first
  for pid in $(pgrep -f "$name" || true); do
    first=$({ tr '\0' '\n' <"/proc/$pid/cmdline"; } 2>/dev/null | head -n 1)
    [[ $first == *"\\$name" ]] || continue
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# CPU time (user and system, milliseconds) the Linux process has used so far.
cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) * 1000 / hz }' "/proc/$1/stat" 2>/dev/null || echo -
}

# The window class the probe waits for: the bar's, or for the empty program its only window.
window_class() {
  if [[ $1 == */ov3.exe ]]; then echo TOrvForm; fi
}

# One start: prints "splash_ms bar_ms cpu_ms_at_bar private_kb working_set_kb
# gdi_objects gdi_count" ("-" for what could not be read; for a bar that did
# not show "ended", "dialog" or "none"; gdi_count tells where the GDI objects come from: "system"
# or "table"). The wall-clock time depends on what else the machine runs; the
# CPU time the program has used when its bar shows hardly does (read within
# 20 ms of the probe seeing the window).
measure() {
  local program=$1 name out pid= private=- cpu=-
  name=$(basename "$program")
  out=$(mktemp)
  local class
  class=$(window_class "$program")
  "$ORV_WINE" "$bin/startprobe.exe" "Z:${program//\//\\}" 10 ${class:+"$class"} >"$out" 2>/dev/null </dev/null &
  local probe=$!
  # The process is looked for while the window is not shown yet, so that its
  # CPU time is read as soon as it is.
  while :; do
    [[ -n $pid ]] || pid=$(unix_pid "$name") || pid=
    if grep -q '^visible_ms' "$out" 2>/dev/null; then
      [[ -n $pid ]] || pid=$(unix_pid "$name") || pid=
      [[ -n $pid ]] && cpu=$(cpu_ms "$pid")
      break
    fi
    kill -0 "$probe" 2>/dev/null || break
    sleep 0.01
  done
  while ! grep -q '^sample' "$out" 2>/dev/null; do
    kill -0 "$probe" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -n $pid ]]; then
    private=$(awk '/^Private_(Clean|Dirty):/ { kb += $2; n++ } END { print n ? kb : "-" }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo -)
  fi
  wait "$probe" || true
  # The probe writes Windows line ends.
  sed -i 's/\r$//' "$out"
  local first visible wss gdi count=system
  first=$(awk '$1 == "first_ms" { print $2 }' "$out")
  visible=$(awk '$1 == "visible_ms" { print $2 }' "$out")
  if [[ $visible == none ]]; then
    cpu=- private=-
    grep -q '^dialog_ms' "$out" && visible=dialog
    grep -q '^ended_ms' "$out" && visible=ended
  fi
  wss=$(awk '$1 == "working_set_kb" { print $2 }' "$out")
  gdi=$(awk '$1 == "gdi_objects" { print $2 }' "$out")
  if [[ $gdi == - ]]; then
    gdi=$(awk '$1 == "gdi_table_objects" { print $2 }' "$out")
    count=table
  fi
  echo "${first:--} ${visible:--} $cpu $private ${wss:--} ${gdi:--} $count"
  rm -f "$out"
}

# One traced start: the first time each of our files and libraries is opened,
# in milliseconds from the start, and the visible bar.
if [[ -n $timeline ]]; then
  program=$work/distinct$timeline/ov3.exe
  [[ $timeline == empty ]] && program=$work/empty/emptywindow.exe
  measure "$program" >/dev/null
  trace=$work/trace.txt
  class=$(window_class "$program")
  out=$(WINEDEBUG=+timestamp,+pid,+loaddll,+file "$ORV_WINE" "$bin/startprobe.exe" "Z:${program//\//\\}" 3 \
    ${class:+"$class"} 2>"$trace" </dev/null | tr -d '\r')
  start=$(awk '$1 == "start_tick" { print $2 }' <<<"$out")
  visible=$(awk '$1 == "visible_tick" { print $2 }' <<<"$out")
  # Lines read "seconds.milliseconds:pid:tid:trace:channel:..."; the program's
  # process is the one that loads the program.
  pid=$(grep -m1 "loaddll.*$(basename "$program")" "$trace" | cut -d: -f2)
  {
    echo "ms from the start (visible: $((visible - start)))"
    grep "^[0-9.]*:$pid:" "$trace" | grep -E 'Loaded L|NtCreateFile' |
      grep -ioE '^[0-9.]+|((shared|distinct)[0-9]+|empty)\\\\[^"]*|\\\\[a-z0-9_]+\.(dll|drv)' |
      awk -v start="$start" '/^[0-9.]+$/ { t = int($1 * 1000 + 0.5) - start; next }
                             !seen[$0]++ { printf "%6d  %s\n", t, $0 }'
  } | tee "$work/timeline.txt"
  exit 0
fi

programs=("$work/empty/emptywindow.exe")
for n in "${counts[@]}"; do
  for kind in "${kinds[@]}"; do programs+=("$work/$kind$n/ov3.exe"); done
done
# A first start of each writes its settings and icon cache; it is not counted.
for p in "${programs[@]}"; do measure "$p" >/dev/null; done

declare -A results
for ((r = 1; r <= rounds; r++)); do
  for p in "${programs[@]}"; do
    results[$p]+="$(measure "$p")"$'\n'
  done
  echo "round $r of $rounds done" >&2
done

# median, lowest and highest of one column ("-" left out), followed by the
# words that stand in it instead of numbers ("ended"...)
stats() {
  awk '$1 ~ /^[0-9.]+$/ { v[++n] = $1; next } $1 != "-" && !seen[$1]++ { words = words " " $1 }
    END { if (n) { asort_n(v, n); m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
                   s = sprintf("%.1f (%.1f-%.1f)", m, v[1], v[n]) }
          s = s words; sub(/^ /, "", s); print s == "" ? "-" : s }
    function asort_n(a, k, i, j, t) { for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }'
}

report=$work/results.txt
{
  printf '%-20s %-22s %-24s %-24s %-20s %-20s %-18s\n' "program" "splash ms" "bar ms (wall)" "CPU ms at bar" \
    "private MB" "working set MB" "GDI objects"
  table=
  for p in "${programs[@]}"; do
    label=empty
    if [[ $p == */ov3.exe ]]; then
      folder=$(basename "$(dirname "$p")")
      label="ov3 ${folder//[a-z]/} ${folder//[0-9]/}"
    fi
    rows=${results[$p]}
    grep -q ' table$' <<<"$rows" && table=1
    printf '%-20s %-22s %-24s %-24s %-20s %-20s %-18s\n' "$label" \
      "$(awk 'NF { print $1 }' <<<"$rows" | stats)" \
      "$(awk 'NF { print $2 }' <<<"$rows" | stats)" \
      "$(awk 'NF { print $3 }' <<<"$rows" | stats)" \
      "$(awk 'NF && $4 != "-" { print $4 / 1024 }' <<<"$rows" | stats)" \
      "$(awk 'NF && $5 != "-" { print $5 / 1024 }' <<<"$rows" | stats)" \
      "$(awk 'NF { print $6 }' <<<"$rows" | stats)"
  done
  echo "ov3 N shared: N icons of one picture; ov3 N distinct: N icons of a picture each."
  echo "bar: launch to the bar's window shown; splash: launch to the first window (the start-up splash)."
  if [[ -n $table ]]; then
    echo "GDI objects: the system's count (GetGuiResources) reads 0 here (Wine answers 0 whatever a program holds);"
    echo "the column counts the entries in use in the program's GDI handle table instead (stock objects left out)."
  fi
} | tee "$report"
