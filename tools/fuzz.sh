#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) and runs one or all of
# them for a while. Findings are saved in build/fuzz/findings/.
# Usage: fuzz.sh [TARGET] [SECONDS]   (TARGET e.g. xml_fuzz; default: all, 60 s each)
#        fuzz.sh --brief [SECONDS]     (every target over its seeds and then for
#                                       SECONDS, default 4, several at a time; fails
#                                       when any target finds a fault: the test
#                                       command runs this, so a broken target fails it)
# A target passes libFuzzer options of its own in a line "// fuzz.sh: OPTIONS"
# (for example -max_len=262144 where its bounds lie beyond small inputs).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
brief=
if [[ ${1:-} == --brief ]]; then
  brief=1
  shift
  target=all seconds=${1:-4}
else
  target=${1:-all} seconds=${2:-60}
fi

"$ROOT/tools/setup.sh"
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -- --quiet

mkdir -p build/fuzz/findings
targets=()
if [[ $target == all ]]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "${f%.cpp}")"); done
else
  targets=("$target")
fi

# Runs target $1 for $seconds over corpus folder $2 (where new inputs go) and its seeds.
run() {
  local t=$1 corpus=$2 seeds=() options=()
  [[ -d fuzz/seeds/$t ]] && seeds=("fuzz/seeds/$t")
  read -ra options <<<"$(sed -n 's|^// fuzz.sh: ||p' "fuzz/$t.cpp" | head -n 1)"
  # An input that takes more than -timeout seconds is a finding too.
  build/fuzz/bin/"$t" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${options[@]}" \
    -artifact_prefix=build/fuzz/findings/"$t"- "$corpus" "${seeds[@]}"
}

if [[ -z $brief ]]; then
  for t in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$t
    mkdir -p "$corpus"
    echo "== $t for ${seconds}s"
    run "$t" "$corpus" 2>&1 | tail -n 12
  done
  exit 0
fi

# Brief: the inputs found go to a scratch folder, so the seeds stay as they are
# and no run builds on the last one's corpus.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
jobs=$(nproc)
if ((jobs > 8)); then jobs=8; fi
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  mkdir -p "$scratch/$t"
  (run "$t" "$scratch/$t" >"$scratch/$t.log" 2>&1 && touch "$scratch/$t.ok") &
done
wait || true
failed=0
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log" | tail -n 1)
  if [[ -f $scratch/$t.ok ]]; then
    echo "fuzz: $t passed (${runs:-?} runs)"
  else
    failed=1
    # libFuzzer names the input it saved: "... Test unit written to PATH".
    echo "fuzz: $t FAILED; input: $(sed -n 's/.*written to \([^ ]*\).*/\1/p' "$scratch/$t.log" | head -n 1)"
    grep -v '^#[0-9]' "$scratch/$t.log" | tail -n 25 | sed 's/^/    /'
  fi
done
exit $failed
