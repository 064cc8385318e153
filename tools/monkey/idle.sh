#!/usr/bin/env bash
# Processor use of ZANO (and the main menu) waiting at each of its prompts in a real window under Xvfb:
# a script brings the program to the prompt, then the program waits for a person while /proc/PID/stat
# is read over a few seconds. Each must stay below 5% of one core. Not part of the test run.
#
#   tools/monkey/idle.sh [-b BUILD_DIR] [-s SECONDS] [SCENARIO...]
set -u

build=build robust_secs=5
while getopts "b:s:" opt; do
  case $opt in b) build=$OPTARG ;; s) robust_secs=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
bin=$(cd "$build/bin" && pwd) || { echo "no $build/bin" >&2; exit 2; }
work=$(mktemp -d /tmp/idle.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base"
"$bin/make_sample_game" --large "$work/base" >/dev/null || exit 2
hz=$(getconf CLK_TCK)

# name | program | setup | script keys (';' between lines) | a text the prompt shows
# The loading screens' short waits take a key each, as they would from a person typing ahead: PAD gives
# them spaces, which the command loop then ignores.
scenarios=(
  "autosave-question|ZANO|| |QET AUTOSAVE FEATURE:"
  "missing-symbols-message|ZANO|rm AA.SYM|key x|"
  "missing-handover-message|ZANO|rm QZRTL.TMP|key x|QZRTL.TMP"
  "loading-waits|ZANO||key x|ACCESSING FILE INFORMATION"
  "command-loop|ZANO||key x|HEX #:"
  "zoom-menu|ZANO||key x;PAD;key Z|ZOOM LEVEL 3"
  "zoom-box-cursor|ZANO||key x;PAD;key Z;key Down;key Down;key Enter|ZOOM LEVEL 3"
  "done-save-question|ZANO||key x;PAD;key D|SAVE GAME TO DISK"
  "done-kind-of-save|ZANO||key x;PAD;key D;key Enter|REPLACE CURRENT GAME FILE"
  "done-title-edit|ZANO||key x;PAD;key D;key Enter;key Enter|CHANGE NAME?"
  "done-saved-ok|ZANO||key x;PAD;key D;key Enter;key Enter;key Enter|GAME SAVED OK!"
  "done-exit-question|ZANO||key x;PAD;key D;key Enter;key Enter;key Enter;key Enter|EXIT THE GAME NOW"
  "fast-draw-question|ZANO|printf '\\0BG' > QZRTL.TMP|key x|ZOOM 1 FAST DRAW OPTION"
  "main-menu|hublan|||QET MAIN MENU"
  "main-menu-title|hublan||key Enter;key Enter|TITLE OF THE NEW GAME:"
)

fail=0
for s in "${scenarios[@]}"; do
  IFS='|' read -r name prog setup keys expect <<< "$s"
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  dir="$work/$name"
  cp -r "$work/base" "$dir"
  (cd "$dir" && eval "$setup")
  keys=${keys//PAD/key Space;key Space;key Space;key Space;key Space;key Space}
  tr ';' '\n' <<< "$keys" > "$dir/script.txt"
  (cd "$dir" && XDG_CONFIG_HOME="$work/config" exec xvfb-run -a sh -c 'echo $$ > pid; exec "$0" "$@"' "$bin/$prog" --scale 1 --script script.txt \
     --log log.txt) >/dev/null 2>&1 &
  runner=$!
  pid=""
  for _ in $(seq 100); do
    [ -s "$dir/pid" ] && pid=$(cat "$dir/pid") && [ -f "$dir/log.txt" ] && break
    sleep 0.1
  done
  # The prompt is up once its text is logged (and the loading waits are behind it).
  for _ in $(seq 150); do
    if [ -z "$expect" ] || grep -qF "\"$expect" "$dir/log.txt" 2>/dev/null; then break; fi
    sleep 0.1
  done
  # Once shown, a prompt is measured after the drawing has settled; the loading waits at once, as they pass.
  [ "$name" = loading-waits ] || sleep 2
  if [ -z "$pid" ] || [ ! -r "/proc/$pid/stat" ]; then
    echo "$name: the program is not running (see $dir)"
    fail=1
    continue
  fi
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  t0=$(cpu); s0=$(date +%s.%N)
  sleep "$robust_secs"
  t1=$(cpu); s1=$(date +%s.%N)
  last=$(grep '^text' "$dir/log.txt" | tail -1)
  kill "$pid" 2>/dev/null
  wait "$runner" 2>/dev/null
  pct=$(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / (e - s) * 100 }')
  verdict=ok
  awk -v p="$pct" 'BEGIN { exit !(p < 5) }' || { verdict="ABOVE 5%"; fail=1; }
  printf '%-26s %6s%%  %s   (last text: %s)\n' "$name" "$pct" "$verdict" "${last:0:70}"
done
exit $fail
