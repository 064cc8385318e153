#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default 60), all at
# once; fails when any target finds a crash, a leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQET_FUZZ=ON -DQET_BUILD_TESTS=OFF -DQET_SDL=OFF -DQET_BENCH=OFF >/dev/null
ninja -C build-fuzz
mkdir -p build-fuzz/runs
pids=()
names=()
for bin in build-fuzz/bin/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="build-fuzz/runs/$name.corpus"
  mkdir -p "$corpus"
  seeds="tools/fuzz/seeds/${name#fuzz_}"
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  (cd build-fuzz/runs && "../../$bin" -max_total_time="$secs" -rss_limit_mb=4096 -print_final_stats=1 \
     "${dirs[@]/#/../../}" >"$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]} ran ${secs}s, no findings"
  else
    echo "fuzz: ${names[$i]} FAILED"; tail -n 60 "build-fuzz/runs/${names[$i]}.log"; status=1
  fi
done
((${#pids[@]})) || { echo "fuzz: no targets built"; exit 1; }
exit $status
