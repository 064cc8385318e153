#!/usr/bin/env bash
# Opens the sample game in ZANO headless with one of its files damaged (truncated, bytes flipped, 254s
# inserted, large or reserved byte values, empty, missing, a directory, a pipe or a device in its place,
# unreadable), or in a game directory that is read-only or on a full disk, and a few
# keys, including a save and an automatic save. Every run must end with status 0, 1 or 3 in time, with no
# sanitizer report, and every saved game it writes must read back clean. Not part of the test run.
#
#   tools/monkey/damage.sh [-L] [-T] [-j JOBS] [-t SECONDS] [-b BUILD_DIR] [-w WORK_DIR] [-v VARIANTS] [FILE...]
#
# -L opens the large game BG (its map of 200 x 190 hexes) instead of AA.
# -T damages the saved game's tables instead of its bytes (monkey tables: the file well formed, its classes,
# units, pools, stacks and history hostile) and walks the UNITS screens (class list and editor, single
# unit actions, placement, force pools) and COMBAT before the automatic save and DONE.
set -u

jobs=$(nproc) limit=30 build=build-robust work="" variants=1200 large=0 tables=0
while getopts "j:t:b:w:v:LT" opt; do
  case $opt in
    L) large=1 ;; T) tables=1 ;;
    v) variants=$OPTARG ;; j) jobs=$OPTARG ;; t) limit=$OPTARG ;; b) build=$OPTARG ;; w) work=$OPTARG ;; *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(AA.MAP AA.SET AA.TER AA.SYM AA.OPS QZRTL.TMP)
  [ $large -eq 1 ] && files=(BG.MAP AA.SET AA.TER AA.SYM BG.OPS QZRTL.TMP)
  if [ $tables -eq 1 ]; then files=(AA.OPS); [ $large -eq 1 ] && files=(BG.OPS); fi
fi
bin=$(cd "$build/bin" && pwd) || { echo "no $build/bin" >&2; exit 2; }
for p in ZANO make_sample_game monkey; do
  [ -x "$bin/$p" ] || { echo "missing $bin/$p (build it first)" >&2; exit 2; }
done
work=${work:-$(mktemp -d /tmp/damage.XXXXXX)}
mkdir -p "$work/base"
work=$(cd "$work" && pwd)
chmod 755 "$work"  # the unreadable-file runs go as nobody
: > "$work/failures.txt"
if [ $large -eq 1 ]; then
  "$bin/make_sample_game" --large "$work/base" >/dev/null || exit 2
  printf '\0BG' > "$work/base/QZRTL.TMP"
else
  "$bin/make_sample_game" "$work/base" >/dev/null || exit 2
fi

# Past the autosave question and any messages, a zoom and a scroll, half an hour for the automatic save,
# then DONE: save as a new file, keep the title, quit.
cat > "$work/keys.txt" <<'EOF'
key x
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Z
key Down
key Enter
key Right
key Down
wait 1900000
key 6
key Enter
key D
key Enter
key Enter
key Enter
key Enter
key Enter
EOF
if [ $tables -eq 1 ]; then
  # Past the autosave question, the loading screens, the fast draw question, NO to the stored moves and
  # to clearing them; then the UNITS screens and COMBAT; half an hour for the automatic save; DONE.
  {
    printf 'key x\nkey Enter\nkey Enter\nkey Enter\nkey Up\nkey Enter\nkey Enter\n'
    for k in C Down Enter Enter Enter Enter 3 Enter Enter Enter Enter Enter F1 F1 F1 Esc Esc \
             C Down Down Enter Enter Enter Enter F1 F1 F1 Up Enter Up Up Enter Enter Enter F1 F1 F1; do
      echo "key $k"
    done
    for walk in "Down Enter Down Down Enter Enter Enter F1 F1 F1 PgDn End Enter F1 F1" \
                "Down Down Enter Down Down Down Enter Enter Enter Down Enter F1 F1 F1" \
                "Up Up Enter Down Enter Enter Enter 6 6 Enter Enter Enter F1 F1 F1" \
                "Up Enter Up Enter 5 Enter Enter Enter F1 F1 F1" \
                "Down Down Enter Down Enter Enter Enter 2 Enter F1 F1 F1 F1"; do
      echo "key U"
      for k in $walk; do echo "key $k"; done
    done
    printf 'wait 1900000\nkey 6\nkey Enter\nkey D\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n'
  } > "$work/keys.txt"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:exitcode=87:print_stacktrace=1}

# one_case FILE KIND [N]: KIND variant (with N), missing, dir, fifo, device or unreadable; with the FILE
# "-": read-only (the directory) or full (the disk).
one_case() {
  local file=$1 kind=$2 n=${3:-0} dir rc ok=1 why="" runner=() mounted=""
  dir="$work/case-$file-$kind-$n"
  rm -rf "$dir"
  cp -r "$work/base" "$dir"
  case $kind in
    fifo) rm -f "$dir/$file"; mkfifo "$dir/$file" ;;
    device) rm -f "$dir/$file"; ln -s /dev/zero "$dir/$file" ;;
    read-only)
      chmod 555 "$dir"
      runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      ;;
    full)
      # A small disk of its own, filled up once the game is on it; skipped where nothing can be mounted.
      rm -rf "$dir" && mkdir "$dir"
      if ! mount -t tmpfs -o size=1m tmpfs "$dir" 2>/dev/null; then rmdir "$dir"; return 0; fi
      mounted=$dir
      cp "$work/base/"* "$dir/"
      dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
      ;;
    variant)
      if [ "$tables" -eq 1 ]; then
        "$bin/monkey" tables "$work/base/$file" "$dir/$file" "$n"
      else
        "$bin/monkey" damage "$work/base/$file" "$dir/$file" "$n"
      fi
      rc=$?
      if [ $rc -eq 3 ]; then rm -rf "$dir"; return 3; fi
      [ $rc -eq 0 ] || { echo "$file $kind $n: cannot damage" >> "$work/failures.txt"; return 0; }
      ;;
    missing) rm -f "$dir/$file" ;;
    dir) rm -f "$dir/$file"; mkdir "$dir/$file"; : > "$dir/$file/inside" ;;
    unreadable)
      chmod 000 "$dir/$file"
      chown -R nobody "$dir" && chown root "$dir/$file"
      runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      ;;
  esac
  cp -a "$dir/$file" "$dir.planted" 2>/dev/null
  # The log lies outside the game directory, which may be read-only or full.
  local out="$dir.out"
  mkdir -p "$out" && chmod 777 "$out"
  (cd "$dir" && timeout -k 5 "$limit" "${runner[@]}" "$bin/ZANO" --headless --script "$work/keys.txt" \
     --log "$out/log.txt" 2> "$out/stderr.txt")
  rc=$?
  case $rc in
    0 | 1 | 3) ;;
    124 | 137) ok=0 why="timeout" ;;
    *) ok=0 why="status $rc" ;;
  esac
  if grep -qE 'Sanitizer|runtime error:' "$out/stderr.txt"; then ok=0 why="$why sanitizer"; fi
  # The damaged file itself (a game or a part of the symbol set) is left alone by ZANO; only what it
  # wrote must read back clean.
  if [ "$kind" = variant ] && cmp -s "$dir/$file" "$dir.planted"; then
    mv "$dir/$file" "$dir.planted.aside"
  fi
  if ! "$bin/monkey" check "$dir" > "$dir/check.txt" 2>&1; then ok=0 why="$why damaged-save"; fi
  [ -f "$dir.planted.aside" ] && mv "$dir.planted.aside" "$dir/$file"
  rm -rf "$dir.planted"
  chmod 755 "$dir"
  if [ -n "$mounted" ]; then
    mkdir -p "$work/kept" && cp -r "$dir" "$work/kept/" && umount "$mounted" && rm -rf "$dir" && mv "$work/kept/$(basename "$dir")" "$dir"
  fi
  echo "$file $kind $n rc=$rc ${why:-ok}"
  mv "$out"/* "$dir/" && rmdir "$out"
  if [ $ok -eq 1 ]; then
    rm -rf "$dir"
  else
    echo "$file $kind $n $why" >> "$work/failures.txt"
  fi
  return 0
}
export -f one_case
export bin work limit tables

{
  if [ $tables -eq 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then echo "- read-only"; fi
  [ $tables -eq 0 ] && echo "- full"
  for f in "${files[@]}"; do
    if [ $tables -eq 1 ]; then
      for n in $(seq 0 $((variants - 1))); do echo "$f variant $n"; done
      continue
    fi
    echo "$f missing"
    echo "$f dir"
    echo "$f fifo"
    echo "$f device"
    id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null && echo "$f unreadable"
    # Variants until the damage tool says there are no more (at most a few hundred per file).
    for n in $(seq 0 $((variants - 1))); do echo "$f variant $n"; done
  done
} | xargs -P "$jobs" -L 1 bash -c 'one_case "$@"; exit 0' _ > "$work/results.txt"
rmdir "$work/kept" 2>/dev/null
total=$(wc -l < "$work/results.txt")
failed=$(wc -l < "$work/failures.txt")
echo "damage: $total cases, $failed failed (work dir $work)"
awk '{print $1, $4, $5}' "$work/results.txt" | sort | uniq -c
[ "$failed" -eq 0 ]
