#!/usr/bin/env bash
# Installs what is missing, builds, creates the sample game directory when it is missing, and starts the
# suite there (the launcher, which hands over to the main menu). Extra arguments go to the launcher.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
game_dir="${QET_GAME_DIR:-$top/sample-game}"
if [ ! -e "$game_dir/AA.MAP" ]; then
  mkdir -p "$game_dir"
  "$top/build/bin/make_sample_game" "$game_dir"
fi
cd "$game_dir"
export QET_BIN="$top/build/bin"
exec "$QET_BIN/QET" "$@"
