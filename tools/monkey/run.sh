#!/usr/bin/env bash
# Plays ZANO, hublan, QET, symforge and baleway headless with random scripts (keys, pointer, clicks, long
# waits), some on damaged files, and checks that every run ends with status 0, 1 or 3 in time, without a
# sanitizer report, and leaves every saved game and symbol set readable. Meant for a sanitizer build; not
# part of the test run. baleway runs as nobody (when there is one), with its home inside the run, so the
# directories it is steered to by random keys are only the run's own.
#
#   tools/monkey/run.sh [-n RUNS] [-j JOBS] [-s FIRST_SEED] [-t SECONDS] [-b BUILD_DIR] [-w WORK_DIR]
#
# Failures are kept in WORK_DIR/fail-SEED (script, log, stderr, files) and listed in WORK_DIR/failures.txt.
set -u

runs=200 jobs=$(nproc) first=1 limit=60 build=build-robust work=""
while getopts "n:j:s:t:b:w:" opt; do
  case $opt in
    n) runs=$OPTARG ;; j) jobs=$OPTARG ;; s) first=$OPTARG ;; t) limit=$OPTARG ;;
    b) build=$OPTARG ;; w) work=$OPTARG ;; *) exit 2 ;;
  esac
done
bin=$(cd "$build/bin" && pwd) || { echo "no $build/bin" >&2; exit 2; }
for p in ZANO hublan QET symforge baleway make_sample_game monkey; do
  [ -x "$bin/$p" ] || { echo "missing $bin/$p (build it first)" >&2; exit 2; }
done
work=${work:-$(mktemp -d /tmp/monkey.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
chmod 755 "$work"  # baleway's runs go as nobody
: > "$work/failures.txt"

# One sample game and one with the large map, copied fresh for every run.
mkdir -p "$work/small" "$work/large"
"$bin/make_sample_game" "$work/small" >/dev/null || exit 2
"$bin/make_sample_game" --large "$work/large" >/dev/null || exit 2
cp -r "$work/small" "$work/sizes" && "$bin/monkey" sizes "$work/sizes" || exit 2

export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:exitcode=87:print_stacktrace=1}
export QET_PRINTER=PRN.TXT

one_run() {
  local seed=$1 damaged="" kind dir rc ok=1 why="" start=$SECONDS
  case $((seed % 18)) in
    0 | 1) kind=zano-small ;; 2) kind=zano-hand ;; 3) kind=zano-large ;; 4 | 5) kind=zano-sizes ;;
    6) kind=zano-damaged ;; 7) kind=hublan ;; 8) kind=hublan-sizes ;; 9) kind=qet ;;
    10) kind=zano-long-sizes ;; 11) kind=zano-long-large ;; 12) kind=symforge ;; 13) kind=symforge-damaged ;;
    14) kind=baleway ;; 15) kind=baleway-damaged ;; *) kind=zano-tables ;;
  esac
  dir="$work/run-$seed"
  rm -rf "$dir"
  case $kind in
    zano-large | zano-long-large) cp -r "$work/large" "$dir"; "$bin/monkey" handover "$seed" "$dir" >/dev/null ;;
    zano-hand) cp -r "$work/small" "$dir"; "$bin/monkey" handover "$((seed * 2))" "$dir" >/dev/null ;;
    zano-sizes | zano-long-sizes) cp -r "$work/sizes" "$dir"; "$bin/monkey" handover "$seed" "$dir" >/dev/null ;;
    hublan-sizes)
      # Many games to list (and an automatic save), one of the games or maps damaged.
      cp -r "$work/sizes" "$dir"; cp "$dir/AA.OPS" "$dir/AUTOSAV.OPS"
      local listed=("$dir"/*.OPS "$dir"/*.MAP)
      damaged=$(basename "${listed[$((seed / 10 % ${#listed[@]}))]}")
      "$bin/monkey" damage "$work/sizes/$damaged" "$dir/$damaged" "$((seed / 60 % 700))" 2>/dev/null || true
      cp "$dir/$damaged" "$dir.planted"
      ;;
    zano-damaged)
      # One file of the game damaged in one of the ways damage.sh tries; that file itself is not checked.
      cp -r "$work/small" "$dir"
      local files=(AA.MAP AA.SET AA.TER AA.SYM AA.OPS QZRTL.TMP)
      damaged=${files[$((seed / 10 % 6))]}
      "$bin/monkey" damage "$work/small/$damaged" "$dir/$damaged" "$((seed / 60 % 700))" || true
      cp "$dir/$damaged" "$dir.planted"
      ;;
    zano-tables)
      # The game well formed but with hostile tables (classes, units, pools, stacks, history), played
      # with keys that lean on UNITS and COMBAT; what ZANO saves from it must read back.
      cp -r "$work/small" "$dir"
      "$bin/monkey" tables "$work/small/AA.OPS" "$dir/AA.OPS" "$((seed / 18 % 420))" || true
      ;;
    symforge-damaged)
      # One file of the symbol set damaged; the set is then not checked, only how symforge took it.
      cp -r "$work/small" "$dir"
      local set_files=(AA.SET AA.TER AA.SYM)
      damaged=${set_files[$((seed / 16 % 3))]}
      "$bin/monkey" damage "$work/small/$damaged" "$dir/$damaged" "$((seed / 48 % 700))" || true
      ;;
    baleway | baleway-damaged)
      # A directory to copy from and to inside the game directory, with games, maps and a set; in the
      # damaged form one of its files or of the game directory's is damaged, and nothing is checked but
      # how baleway took it (a damaged file copied stays damaged).
      cp -r "$work/small" "$dir"
      cp -r "$work/sizes" "$dir/usb"
      rm -f "$dir/usb/QZRTL.TMP"
      mkdir -p "$dir/home"
      if [ "$kind" = baleway-damaged ]; then
        local listed=("$dir"/usb/*.OPS "$dir"/usb/*.MAP "$dir"/usb/AA.* "$dir"/AA.*)
        local victim=${listed[$((seed / 16 % ${#listed[@]}))]}
        damaged=${victim#"$dir"/}
        "$bin/monkey" damage "$victim" "$victim.d" "$((seed / 256 % 700))" 2>/dev/null && mv "$victim.d" "$victim"
        rm -f "$victim.d"
      fi
      ;;
    *) cp -r "$work/small" "$dir" ;;
  esac
  local prog=ZANO gen=zano runner=()
  case $kind in
    hublan*) prog=hublan gen=hublan ;; zano-long*) gen=zano-long ;;
    symforge*) prog=symforge gen=symforge ;; baleway*) prog=baleway gen=baleway ;; zano-tables) gen=zano-units ;;
  esac
  [ "$kind" = qet ] && prog=QET gen=qet
  if [ "$prog" = baleway ]; then
    # Straight to an operation on the directory inside the game directory, then random keys.
    {
      for _ in $(seq 1 $((seed / 16 % 3 + 1))); do echo "key Down"; done
      printf 'key Enter\nkey Enter\nkey Backspace\ntype %s\nkey Enter\n' "$dir/usb"
      "$bin/monkey" script "$seed" "$gen"
    } > "$dir/script.txt"
    if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
      chown -R nobody "$dir"
      runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
  elif [ "$prog" = symforge ]; then
    # Into the set AA, one of the editor's tools and one symbol kind, then random keys.
    {
      echo "key Enter"
      for _ in $(seq 0 $((seed / 16 % 3))); do echo "key Down"; done
      echo "key Up"
      echo "key Enter"
      [ $((seed / 48 % 2)) -eq 1 ] && echo "key Down"
      echo "key Enter"
      "$bin/monkey" script "$seed" "$gen"
    } > "$dir/script.txt"
  else
    "$bin/monkey" script "$seed" "$gen" > "$dir/script.txt"
  fi

  play() {  # program script log
    (cd "$dir" && HOME="$dir/home" timeout -k 5 "$limit" "${runner[@]}" "$bin/$1" --headless --script "$2" \
       --log "$3" 2>>"$dir/stderr.txt")
  }
  play "$prog" script.txt log.txt
  rc=$?
  # An evening: after each DONE the game is opened again (one of the saved games, or a new one on a map)
  # and played on, so every save is read back by the next session.
  if [ "$gen" = zano-long ]; then
    local session
    for session in 2 3 4 5 6 7 8; do
      [ $rc -eq 0 ] || break
      "$bin/monkey" handover "$((seed * 10 + session))" "$dir" >/dev/null
      "$bin/monkey" script "$((seed * 10 + session))" zano-long > "$dir/script$session.txt"
      play ZANO "script$session.txt" "log$session.txt"
      rc=$?
    done
  fi
  # What baleway brought into the game directory (or left there) is opened by ZANO next.
  if [ "$prog" = baleway ] && { [ $rc -eq 0 ] || [ $rc -eq 3 ]; }; then
    "$bin/monkey" handover "$((seed * 3))" "$dir" >/dev/null
    "$bin/monkey" script "$((seed + 2000000))" zano > "$dir/script2.txt"
    play ZANO script2.txt log2.txt
    rc=$?
  fi
  # The main menu hands over to ZANO: play that too, with a second script.
  if [ "$prog" = hublan ] && [ $rc -eq 0 ] && grep -q '^exec ZANO' "$dir/log.txt"; then
    "$bin/monkey" script "$((seed + 1000000))" zano > "$dir/script2.txt"
    play ZANO script2.txt log2.txt
    rc=$?
  fi
  case $rc in
    0 | 1 | 3) ;;
    124 | 137) ok=0 why="timeout" ;;
    *) ok=0 why="status $rc" ;;
  esac
  if grep -qE 'Sanitizer|runtime error:' "$dir/stderr.txt"; then ok=0 why="$why sanitizer"; fi
  # A damaged game the run left as it was is not checked: only what the programs wrote must read back.
  local aside=""
  if [ -n "$damaged" ] && [ -f "$dir/$damaged" ] && cmp -s "$dir/$damaged" "$dir.planted"; then
    aside="$dir.planted.aside"
    mv "$dir/$damaged" "$aside"
  fi
  case $kind in
    symforge-damaged | baleway-damaged) ;;
    baleway)
      "$bin/monkey" check "$dir" > "$dir/check.txt" || { ok=0 why="$why damaged-save"; }
      "$bin/monkey" check "$dir/usb" >> "$dir/check.txt" || { ok=0 why="$why damaged-export"; }
      ;;
    *) "$bin/monkey" check "$dir" > "$dir/check.txt" || { ok=0 why="$why damaged-save"; } ;;
  esac
  [ -n "$aside" ] && mv "$aside" "$dir/$damaged"
  rm -f "$dir.planted"
  # How far the run went: automatic saves, saves confirmed, log lines.
  local depth
  depth="auto=$(cat "$dir"/log*.txt | grep -c 'GAME AUTO SAVE') saved=$(cat "$dir"/log*.txt | grep -c 'GAME SAVED OK')"
  depth="$depth lines=$(cat "$dir"/log*.txt | wc -l)"
  if [ $ok -eq 1 ]; then
    rm -rf "$dir"
  else
    [ -n "$damaged" ] && echo "damaged: $damaged variant $((seed / 60 % 700))" > "$dir/damaged.txt"
    mv "$dir" "$work/fail-$seed"
    echo "$seed $kind $why" >> "$work/failures.txt"
  fi
  echo "$seed $kind rc=$rc ${why:-ok} $((SECONDS - start))s $depth"
}
export -f one_run
export bin work limit

seq "$first" $((first + runs - 1)) | xargs -P "$jobs" -I{} bash -c 'one_run {}' > "$work/results.txt"
total=$(wc -l < "$work/results.txt")
failed=$(wc -l < "$work/failures.txt")
echo "monkey: $total runs, $failed failed (work dir $work)"
awk '{print $2, $3}' "$work/results.txt" | sort | uniq -c
[ "$failed" -eq 0 ]
