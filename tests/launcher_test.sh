#!/usr/bin/env bash
# The play-directory launcher (scripts/twofold-launch) as players start it, with a
# stand-in for the game that notes where it was started: links and other things the
# player put into the play directory, the environment that names the directory, and
# relative paths given from elsewhere.
#   launcher_test.sh [LAUNCHER]
set -uo pipefail
launcher=${1:-$(cd "$(dirname "$0")/.." && pwd)/scripts/twofold-launch}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/twofold-launcher-XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "launcher: $*"
  failures=$((failures + 1))
}

# The shipped data and the stand-in game.
mkdir -p "$scratch/prefix/data" "$scratch/prefix/bin"
printf 'shipped settings' >"$scratch/prefix/data/zarn.dat"
printf 'shipped help' >"$scratch/prefix/data/readme.cnv"
printf 'shipped card' >"$scratch/prefix/data/card.s16"
printf 'shipped heart' >"$scratch/prefix/data/heart.s16"
printf 'shipped spade' >"$scratch/prefix/data/spade.s16"
cat >"$scratch/prefix/bin/game" <<'EOF'
#!/bin/sh
pwd >"$GAME_LOG"
EOF
chmod +x "$scratch/prefix/bin/game"

# Runs the launcher from a directory, with only the environment given; its status.
launch() {
  local from=$1
  shift
  mkdir -p "$from"
  (cd "$from" && env -i PATH=/usr/bin:/bin GAME_LOG="$scratch/game.log" "$@" \
    timeout 20 bash "$launcher" "$scratch/prefix/bin/game" "$scratch/prefix/data") \
    >"$scratch/output.txt" 2>&1
}

# A fresh home; the play directory's files a player may have put links or pipes at.
home="$scratch/home"
play="$home/.local/share/twofold"
mkdir -p "$play" "$scratch/elsewhere"
printf 'my own help' >"$scratch/elsewhere/help.txt"
printf 'my own card' >"$scratch/elsewhere/card.s16"
ln -s "$scratch/elsewhere/help.txt" "$play/readme.cnv"
ln -s "$scratch/elsewhere/card.s16" "$play/card.s16"
ln -s "$scratch/elsewhere/settings.dat" "$play/zarn.dat" # not there (yet)
mkfifo "$play/heart.s16"
printf 'old spade' >"$play/spade.s16"
chmod 0600 "$play/spade.s16"

launch "$scratch/start" HOME="$home"
status=$?
[[ $status == 0 ]] || fail "a start with links and a pipe in the play directory ended with $status: $(cat "$scratch/output.txt")"
[[ $(cat "$scratch/elsewhere/help.txt") == 'my own help' ]] || fail "the help text was written through its link"
[[ $(cat "$scratch/elsewhere/card.s16") == 'my own card' ]] || fail "a picture was written through its link"
[[ ! -e $scratch/elsewhere/settings.dat ]] || fail "the settings were written through a dangling link"
[[ -L $play/readme.cnv && -L $play/card.s16 && -L $play/zarn.dat ]] || fail "a link was replaced"
[[ -p $play/heart.s16 ]] || fail "the pipe was replaced"
[[ $(cat "$play/spade.s16") == 'shipped spade' ]] || fail "an old picture was not brought up to date"
[[ $(stat -c %a "$play/spade.s16") == 600 ]] || fail "the picture brought up to date lost its permissions"
[[ $(cat "$scratch/game.log" 2>/dev/null) == "$play" ]] || fail "the game was not started in $play"
leftovers=$(find "$play" -name '*.tmp')
[[ -z $leftovers ]] || fail "temporary files were left: $leftovers"

# A relative XDG_DATA_HOME is ignored: the play directory does not move with the
# directory the game is started from.
rm -f "$scratch/game.log"
launch "$scratch/from-here" HOME="$home" XDG_DATA_HOME=relative/data
[[ $(cat "$scratch/game.log" 2>/dev/null) == "$play" ]] || fail "a relative XDG_DATA_HOME was used: $(cat "$scratch/output.txt")"
[[ ! -e $scratch/from-here/relative ]] || fail "a play directory was made under the starting directory"
rm -f "$scratch/game.log"
launch "$scratch/from-here" HOME="$home" XDG_DATA_HOME="$scratch/data-home"
[[ $(cat "$scratch/game.log" 2>/dev/null) == "$scratch/data-home/twofold" ]] || fail "an absolute XDG_DATA_HOME was not used"
[[ $(cat "$scratch/data-home/twofold/zarn.dat") == 'shipped settings' ]] || fail "the settings were not copied into a new play directory"

# Neither HOME nor XDG_DATA_HOME: one clear line, status 1, nothing made anywhere.
rm -f "$scratch/game.log"
launch "$scratch/homeless"
status=$?
[[ $status == 1 ]] || fail "without HOME and XDG_DATA_HOME the launcher ended with $status"
grep -q '^twofold: neither HOME nor XDG_DATA_HOME' "$scratch/output.txt" ||
  fail "without HOME and XDG_DATA_HOME it said: $(cat "$scratch/output.txt")"
[[ $(wc -l <"$scratch/output.txt") == 1 ]] || fail "without HOME and XDG_DATA_HOME it said more than one line"
[[ ! -e $scratch/game.log && -z $(ls -A "$scratch/homeless") ]] || fail "without HOME the game was started or a file made"

# The game and its data given relative to the directory the launcher is started from.
rm -f "$scratch/game.log"
(cd "$scratch/prefix" && env -i PATH=/usr/bin:/bin GAME_LOG="$scratch/game.log" HOME="$home" \
  timeout 20 bash "$launcher" bin/game ./data) >"$scratch/output.txt" 2>&1
status=$?
[[ $status == 0 ]] || fail "relative paths: ended with $status: $(cat "$scratch/output.txt")"
[[ $(cat "$scratch/game.log" 2>/dev/null) == "$play" ]] || fail "relative paths: the game was not started in $play"

if ((failures > 0)); then
  echo "launcher: $failures failures"
  exit 1
fi
echo "launcher: every case held"
