#!/bin/sh
# Installs the build into a temporary prefix and starts the installed suite as a new user would: `qet`
# from an empty home makes the game directory with the sample game, and QET hands over to the main
# menu; the installed main menu, started there, shows its menu. The icons have their sizes, and the
# desktop entry and the AppStream record pass the desktop's own checkers where they are installed.
# Usage: install_test.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.txt" || { cat "$work/install.txt"; exit 1; }
for f in bin/qet share/applications/qet.desktop share/icons/hicolor/scalable/apps/qet.svg share/man/man6/qet.6; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# An icon at each size of the theme, each the size its folder says.
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/qet.png"
  [ -f "$png" ] || { echo "no ${size}x${size} icon"; exit 1; }
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x${size}" ] || { echo "the ${size}x${size} icon is $dims"; exit 1; }
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
grep -q '<launchable type="desktop-id">qet.desktop</launchable>' "$metainfo" || { echo "the AppStream record names no desktop entry"; exit 1; }
grep -qx 'StartupWMClass=qet' "$prefix/share/applications/qet.desktop" || { echo "the desktop entry names no window class"; exit 1; }
# The desktop's own checkers, where installed.
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/qet.desktop" || { echo "desktop-file-validate failed"; exit 1; }
else
  echo "desktop-file-validate not installed: its check skipped"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt"; exit 1; }
else
  echo "appstreamcli not installed: its check skipped"
fi

home="$work/home"
mkdir "$home"
# The installed programs find each other by themselves: no QET_BIN, no build tree on PATH.
env -u QET_BIN -u QET_GAME_DIR -u XDG_DATA_HOME HOME="$home" PATH=/usr/bin:/bin \
  "$prefix/bin/qet" --headless --log "$work/qet.log" 2>"$work/qet.err" || true
game="$home/.local/share/qet"
for f in AA.MAP AA.OPS AA.SET AA.TER AA.SYM; do
  [ -f "$game/$f" ] || { echo "the first run did not put $f into $game"; cat "$work/qet.err"; exit 1; }
done
last=$(grep -v '^exit ' "$work/qet.log" | tail -1)
[ "$last" = "exec hublan" ] || { echo "QET's log ends with '$last', not 'exec hublan'"; tail -5 "$work/qet.log"; exit 1; }

hublan=$(find "$prefix" -type f -name hublan | head -1)
[ -n "$hublan" ] || { echo "no installed hublan"; exit 1; }
status=0
(cd "$game" && env -u QET_BIN HOME="$home" PATH=/usr/bin:/bin "$hublan" --headless --log "$work/hublan.log") || status=$?
grep -q '"QET MAIN MENU"' "$work/hublan.log" || { echo "the installed hublan showed no main menu"; cat "$work/hublan.log"; exit 1; }
grep -q '"PLAY A NEW GAME"' "$work/hublan.log" || { echo "no PLAY A NEW GAME"; exit 1; }
[ "$status" -eq 3 ] || { echo "hublan ended with $status, not waiting for a person (3)"; exit 1; }

# A second start keeps the games there and says nothing about making them.
echo changed > "$game/AA.OPS"
env -u QET_BIN -u QET_GAME_DIR -u XDG_DATA_HOME HOME="$home" PATH=/usr/bin:/bin \
  "$prefix/bin/qet" --headless --log "$work/qet2.log" 2>"$work/qet2.err" || true
[ "$(cat "$game/AA.OPS")" = changed ] || { echo "a second start overwrote the user's game"; exit 1; }
# QET_GAME_DIR wins over the default place.
env -u QET_BIN HOME="$home" QET_GAME_DIR="$work/games" PATH=/usr/bin:/bin \
  "$prefix/bin/qet" --headless --log "$work/qet3.log" 2>/dev/null || true
[ -f "$work/games/AA.MAP" ] || { echo "QET_GAME_DIR was not used"; exit 1; }
echo "installed suite starts: ok"
