#!/bin/sh
# Opens every program of the suite in a real window under a virtual X server and reads what the desktop
# sees of it: the full title in UTF-8 (_NET_WM_NAME), its ASCII form in the old property (WM_NAME), the
# one window class of the suite and the window icon at its small sizes.
# Usage: window_titles.sh BIN_DIR. Exit 77 (skipped) when xvfb-run, xdotool or xprop is missing.
bin="$1"
for tool in xvfb-run xdotool xprop; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/make_sample_game" "$work/game" >/dev/null || { echo "no sample game"; exit 1; }
printf 'key D\n' > "$work/zano.script"  # ZANO's autosave question, then it loads the game

BIN="$bin" WORK="$work" XDG_CONFIG_HOME="$work/config" timeout 200 xvfb-run -a sh -c '
  cd "$WORK/game" || exit 1
  failed=0
  # PROGRAM EXPECTED_UTF8 EXPECTED_ASCII [PROGRAM ARGUMENTS]
  check() {
    program=$1 utf8=$2 ascii=$3
    shift 3
    # A stand-in for the programs they start, so nothing runs on past the window checked.
    QET_BIN="$WORK/none" "$BIN/$program" --scale 1 "$@" >"$WORK/out.txt" 2>&1 &
    pid=$!
    # Up to 15 seconds for the window to show its title (ZANO loads its game first).
    i=0 win="" name="" old="" icons=0
    while [ $i -lt 150 ]; do
      win=$(xdotool search --pid $pid 2>/dev/null | head -n 1)
      if [ -n "$win" ]; then
        name=$(xprop -id "$win" _NET_WM_NAME 2>/dev/null)
        old=$(xprop -id "$win" WM_NAME 2>/dev/null)
        icons=$(xprop -id "$win" _NET_WM_ICON 2>/dev/null | grep -c "Icon (\(16 x 16\|24 x 24\|32 x 32\|48 x 48\|64 x 64\))")
        [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$utf8\"" ] && [ "$old" = "WM_NAME(STRING) = \"$ascii\"" ] &&
          [ "$icons" -eq 5 ] && break
      fi
      sleep 0.1
      i=$((i + 1))
    done
    if [ "$name" != "_NET_WM_NAME(UTF8_STRING) = \"$utf8\"" ]; then
      echo "$program: title $name, not \"$utf8\""; cat "$WORK/out.txt"; failed=1
    elif [ "$old" != "WM_NAME(STRING) = \"$ascii\"" ]; then
      echo "$program: old title $old, not \"$ascii\""; failed=1
    elif [ "$icons" -ne 5 ]; then
      echo "$program: $icons of the 5 icon sizes"; failed=1
    else
      class=$(xprop -id "$win" WM_CLASS)
      if [ "$class" = "WM_CLASS(STRING) = \"qet\", \"qet\"" ]; then echo "$program: \"$utf8\" ok"
      else echo "$program: window class $class"; failed=1; fi
    fi
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
  }
  check QET "QET" "QET"
  check hublan "hublan — main menu" "hublan - main menu"
  check ZANO "ZANO — RIVER CAMPAIGN (AA.OPS)" "ZANO - RIVER CAMPAIGN (AA.OPS)" --script "$WORK/zano.script"
  check symforge "symforge" "symforge"
  check baleway "baleway" "baleway"
  exit $failed
'
status=$?
[ $status -eq 0 ] || { echo "window titles: failed ($status)"; exit 1; }
echo "window titles: ok"
