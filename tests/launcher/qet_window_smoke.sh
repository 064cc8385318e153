#!/bin/sh
# Starts QET in a real window under a virtual X server, presses a key, and checks that it hands over to
# the main menu. A stand-in hublan that only exits keeps the test independent of the real one.
# Exit 77 (skipped) when xvfb-run is not installed.
qet="$1"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexit 0\n' > "$work/hublan"
chmod +x "$work/hublan"

QET_BIN="$work" QET="$qet" WORK="$work" XDG_CONFIG_HOME="$work/config" timeout 120 xvfb-run -a sh -c '
  cd "$WORK" || exit 1
  "$QET" --scale 1 --log "$WORK/qet.log" &
  pid=$!
  # Give the window up to ten seconds to show its first drawing, then press a key.
  i=0
  while [ $i -lt 100 ] && ! grep -q "^text" "$WORK/qet.log" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
  # Without xdotool the show still ends by itself, only later.
  if command -v xdotool >/dev/null 2>&1; then
    win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1)
    [ -n "$win" ] && xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key space
  fi
  wait $pid
'
status=$?
cat "$work/qet.log" 2>/dev/null | tail -n 3
if [ $status -ne 0 ]; then echo "QET ended with status $status"; exit 1; fi
grep -q '^exec hublan' "$work/qet.log" || { echo "no exec hublan in the log"; exit 1; }
echo "ok"
