#!/bin/sh
# The installed suite as a file manager uses it: the desktop entry and the saved games' file type are
# valid and name each other, `qet FILE.OPS` continues a game from elsewhere through a copy, one of the
# game directory in place, and refuses what cannot be played; ZANO's command-line forms run through qet.
# Usage: open_from_desktop_test.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.txt" || { cat "$work/install.txt"; exit 1; }
fail() { echo "$*"; exit 1; }

entry="$prefix/share/applications/qet.desktop"
mime="$prefix/share/mime/packages/qet.xml"
[ -f "$mime" ] || fail "not installed: share/mime/packages/qet.xml"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Exec=qet %f' "$entry" || fail "the desktop entry does not pass the file to qet"
grep -qx 'MimeType=application/x-qet-saved-game;' "$entry" || fail "the desktop entry lists no saved game type"
xmllint --noout "$mime" || fail "the file type is not well-formed XML"
grep -q '<comment>QET saved game</comment>' "$mime" || fail "no comment without a language"
# The shared MIME database takes it.
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database refused the file type"
[ -f "$work/mime/application/x-qet-saved-game.xml" ] || fail "the database has no application/x-qet-saved-game"
grep -q '<glob pattern="\*\.OPS"/>' "$mime" || fail "no *.OPS glob"
grep -q '<glob pattern="\*\.ops"/>' "$mime" || fail "no *.ops glob"
# Globs match without regard to case, so the database keeps them as one.
grep -q 'x-qet-saved-game:\*\.ops' "$work/mime/globs" || fail "no saved game glob in the database"

# A game directory with the sample game; the mail arrives in another folder.
games="$work/games"
mkdir "$games" "$work/mail"
"$build/bin/make_sample_game" "$games" >/dev/null
cp "$games/AA.OPS" "$work/mail/turn.ops"
run_qet() {
  env -u QET_BIN HOME="$work/home" QET_GAME_DIR="$games" PATH=/usr/bin:/bin "$prefix/bin/qet" "$@"
}

# From elsewhere, named from the folder it is in: copied under the first free name, then continued.
out=$(cd "$work/mail" && run_qet --headless --log "$work/copy.log" turn.ops)
[ "$out" = "qet: AB.OPS is a copy of $work/mail/turn.ops" ] || fail "copy notice: '$out'"
cmp -s "$games/AB.OPS" "$work/mail/turn.ops" || fail "the copy differs from the game"
[ "$(tail -2 "$work/copy.log" | head -1)" = "exec ZANO" ] || fail "ZANO not started for the copy: $(tail -3 "$work/copy.log")"
printf '\000AB' | cmp -s - "$games/QZRTL.TMP" || fail "the hand-over does not name AB"

# In the game directory: continued in place, nothing copied.
before=$(ls "$games")
out=$(run_qet --headless --log "$work/inside.log" "$games/AA.OPS")
[ -z "$out" ] || fail "an inside game was reported as copied: $out"
[ "$(ls "$games")" = "$before" ] || fail "an inside game changed the game directory"
printf '\000AA' | cmp -s - "$games/QZRTL.TMP" || fail "the hand-over does not name AA"
grep -qx 'exec ZANO' "$work/inside.log" || fail "ZANO not started for the inside game"

# Not playable: the main menu with the reason, nothing copied.
printf 'not a game\n' >"$work/mail/letter.ops"
sed 's/AA\.MAP/QQ.MAP/' "$work/mail/turn.ops" >"$work/mail/elsewhere.ops"
before=$(ls "$games")
run_qet --headless --log "$work/letter.log" "$work/mail/letter.ops" >/dev/null
grep -qx 'exec hublan --notice "THIS FILE IS NOT A SAVED GAME."' "$work/letter.log" || fail "no notice for a file that is no game: $(tail -2 "$work/letter.log")"
run_qet --headless --log "$work/nomap.log" "$work/mail/elsewhere.ops" >/dev/null
grep -qx 'exec hublan --notice "THE MAP QQ.MAP OF THIS GAME IS NOT IN THE GAME DIRECTORY."' "$work/nomap.log" ||
  fail "no notice for a game without its map: $(tail -2 "$work/nomap.log")"
[ "$(ls "$games")" = "$before" ] || fail "a game that cannot be played was copied"

# ZANO's forms: the report to standard output, files written where qet was started.
run_qet --print replay >"$work/replay.txt"
grep -q -- '- TURN REPLAY -' "$work/replay.txt" || fail "qet --print replay gave no turn replay report"
(cd "$work/mail" && run_qet --print units --game AA --output units.txt) || fail "qet --print units --output failed"
[ -s "$work/mail/units.txt" ] || fail "qet --print --output did not write where qet was started"
(cd "$work/mail" && run_qet --map-image map.png --game AA) || fail "qet --map-image failed"
[ -s "$work/mail/map.png" ] || fail "qet --map-image did not write where qet was started"
(cd "$work/mail" && run_qet --replay-gif turn.gif --game AA --delay 0) || fail "qet --replay-gif failed"
[ "$(head -c 6 "$work/mail/turn.gif")" = GIF89a ] || fail "qet --replay-gif did not write a GIF where qet was started"
status=0
run_qet --print nothing 2>"$work/bad.err" || status=$?
[ "$status" -eq 1 ] || fail "a bad --print ended with $status"
echo "saved games open from the desktop: ok"
