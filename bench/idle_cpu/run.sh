#!/bin/sh
# Measures the processor time of an idle polling loop in a real (virtual X) window.
# Usage: bench/idle_cpu/run.sh [path/to/idle_cpu]   (default: build/bin/idle_cpu)
set -eu
prog=${1:-build/bin/idle_cpu}
[ -x "$prog" ] || { echo "no idle_cpu program at $prog (build the idle_cpu target first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_CONFIG_HOME="$work/config" xvfb-run -a sh -c "\"$prog\" --scale 1 14 & echo \$! > \"$work/pid\"; wait" &
runner=$!
for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
pid=$(cat "$work/pid")
sleep 2  # let the window come up
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(cpu); s0=$(date +%s.%N)
sleep 10
t1=$(cpu); s1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
pct=$(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / (e - s) * 100 }')
wait "$runner" || true
echo "idle polling loop: ${pct}% of one core over $(awk -v s="$s0" -v e="$s1" 'BEGIN{printf "%.1f", e-s}') s"
awk -v p="$pct" 'BEGIN { exit !(p <= 1) }' || { echo "above the 1% target" >&2; exit 1; }
