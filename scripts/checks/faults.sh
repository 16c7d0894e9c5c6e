#!/usr/bin/env bash
# Plays the headless game through the faults a player's machine can throw at it: kill -9 at random
# moments, SIGTERM/SIGINT/SIGHUP, a full disk (a small tmpfs when mounting is allowed, else a file size
# limit), a read-only folder, two copies on one folder and an unreadable save. After each, every save
# file must read back with the .NET serializer (the Mono peer of tools/nrbf-mono) and no progress the
# game reported as saved may be lost: a run that ends normally saves the level its --state-out reports,
# and the saved level never goes back. Needs the build in build/ (scripts/build.sh build).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$PWD/build/pelmora
peer=$PWD/build/tools/nrbf-mono/nrbf-peer.exe
kills=${FAULTS_KILLS:-50}
for need in "$bin" "$peer"; do
  [ -e "$need" ] || { echo "faults: $need is missing; build first (scripts/build.sh build)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/pelmora-faults-XXXXXX)
mounted=""
cleanup() {
  [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "faults: $*" >&2
  exit 1
}
# The saved level of a data folder (0 when nothing is saved yet); fails when a save file does not read.
saved_level() {
  local dir=$1 line
  [ -e "$dir/incremental.dat" ] && { mono "$peer" read-upgrade "$dir/incremental.dat" >/dev/null ||
    fail "$dir/incremental.dat does not read back"; }
  [ -e "$dir/save2.dat" ] || { echo 0; return; }
  line=$(mono "$peer" read-player "$dir/save2.dat") || fail "$dir/save2.dat does not read back"
  echo "$line" | cut -d' ' -f3
}
state_level() {
  grep -o '"level": *[0-9]*' "$1" | grep -o '[0-9]*$'
}
game() {  # data folder, then arguments; stderr to $work/err.txt
  local dir=$1
  shift
  "$bin" --headless --data-dir "$dir" --log-level warning "$@" 2>"$work/err.txt"
}
# A normal end saves what --state-out reports, and never less than before.
finish_normally() {
  local dir=$1 before
  before=$(saved_level "$dir")
  game "$dir" --autoplay --seconds "${2:-20}" --state-out "$work/state.json" || fail "a normal run failed: $(cat "$work/err.txt")"
  [ "$(saved_level "$dir")" = "$(state_level "$work/state.json")" ] ||
    fail "the run reported level $(state_level "$work/state.json") but saved $(saved_level "$dir")"
  [ "$(saved_level "$dir")" -ge "$before" ] || fail "the saved level went back from $before"
}
# Starts an endless autoplay run in the background; its pid in $started.
start_endless() {
  local dir=$1
  shift
  "$bin" --headless --autoplay --seconds 1000000 --data-dir "$dir" --log-level warning "$@" \
    2>"$work/endless.txt" &
  started=$!
}

echo "kill -9 at random moments over $kills runs"
data=$work/data
finish_normally "$data"
for run in $(seq "$kills"); do
  before=$(saved_level "$data")
  start_endless "$data" --seed "$run"
  sleep "0.$(printf '%03d' $((RANDOM % 700 + 20)))"
  kill -9 "$started"
  wait "$started" 2>/dev/null || true
  after=$(saved_level "$data")
  [ "$after" -ge "$before" ] || fail "kill -9 in run $run took the saved level from $before to $after"
  if [ $((run % 10)) -eq 0 ]; then finish_normally "$data" 30; fi
done
echo "  every save read back; saved level $(saved_level "$data")"

echo "SIGTERM, SIGINT and SIGHUP save like a normal quit"
for signal in TERM INT HUP; do
  start_endless "$data" --state-out "$work/state.json"
  sleep 0.4
  kill -s "$signal" "$started"
  wait "$started" || fail "SIG$signal did not end the run with 0: $(cat "$work/endless.txt")"
  [ "$(saved_level "$data")" = "$(state_level "$work/state.json")" ] || fail "SIG$signal lost the reported level"
done

echo "two copies on one folder"
before=$(saved_level "$data")
start_endless "$data" --state-out "$work/first.json"
sleep 0.3
if game "$data" --frames 30; then fail "a second copy played on a locked folder"; fi
grep -q "in use by another copy of the game (process $started)" "$work/err.txt" ||
  fail "the second copy did not name the holder: $(cat "$work/err.txt")"
game "$data" --frames 30 --unsaved-when-locked || fail "--unsaved-when-locked did not play"
kill -s TERM "$started"
wait "$started" || fail "the first copy did not quit cleanly"
[ "$(saved_level "$data")" = "$(state_level "$work/first.json")" ] || fail "the first copy's progress was lost"

echo "a full disk"
full=$work/full
mkdir -p "$full"
# Room for the played folder (its events file grows with the levels played above) and a little more.
room=$(($(du -sk "$data" | cut -f1) + 1024))k
if mount -t tmpfs -o size="$room" tmpfs "$full" 2>/dev/null; then
  mounted=$full
  cp -a "$data" "$full/data"
  before=$(saved_level "$full/data")
  # Full before the start: refused with the reason, nothing left behind, nothing lost.
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  if game "$full/data" --frames 30; then fail "the game started on a full disk"; fi
  grep -q "No space left on device" "$work/err.txt" || fail "a full disk was not named: $(cat "$work/err.txt")"
  [ ! -e "$full/data/.write-test" ] || fail "the write probe was left behind on a full disk"
  # Full while playing: the quit save fails, the previous save stands.
  rm "$full/filler"
  start_endless "$full/data" --state-out "$work/state.json"
  sleep 0.3
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  kill -s TERM "$started"
  if wait "$started"; then
    [ "$(saved_level "$full/data")" = "$(state_level "$work/state.json")" ] ||
      fail "a failed save on a full disk was reported as success"
  fi
  [ "$(saved_level "$full/data")" -ge "$before" ] || fail "a full disk lost the save"
  rm "$full/filler"

  echo "a read-only folder"
  mount -o remount,ro "$full"
  if game "$full/data" --frames 30; then fail "the game played on a read-only folder"; fi
  grep -q "can't be written" "$work/err.txt" || fail "a read-only folder was not named: $(cat "$work/err.txt")"
  [ "$(saved_level "$full/data")" -ge "$before" ] || fail "a read-only folder lost the save"
  umount "$full"
  mounted=""
else
  # No mounting here: a file size limit of 0 makes every write fail the same way (EFBIG, the signal
  # it would raise ignored), before the start and while playing.
  echo "  (no tmpfs allowed: a file size limit stands in for the full disk; the read-only folder is skipped)"
  before=$(saved_level "$data")
  # The game's messages go through a pipe, which the limit spares.
  if (trap '' XFSZ; ulimit -f 0; exec "$bin" --headless --data-dir "$data" --frames 30) 2>&1 >/dev/null |
    cat >"$work/err.txt"; then
    fail "the game started unable to write"
  fi
  grep -q "can't be written" "$work/err.txt" || fail "an unwritable folder was not named: $(cat "$work/err.txt")"
  [ ! -e "$data/.write-test" ] || fail "the write probe was left behind"
  (trap '' XFSZ; exec "$bin" --headless --autoplay --seconds 1000000 --data-dir "$data" --log-level warning \
    --state-out "$work/state.json") 2> >(cat >"$work/endless.txt") &
  started=$!
  sleep 0.3
  prlimit --pid "$started" --fsize=0
  kill -s TERM "$started"
  if wait "$started"; then
    [ "$(saved_level "$data")" = "$(state_level "$work/state.json")" ] ||
      fail "a failed save was reported as success"
  fi
  [ "$(saved_level "$data")" -ge "$before" ] || fail "a failed write lost the save"
fi

echo "an unreadable save"
# Root reads any file, so as root the game runs as nobody, on a folder it may otherwise write.
if command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod a+x "$work"
  chmod -R a+rwX "$data"
else
  as_player=()
fi
# Progress a new game could never reach by itself in one run, so a replaced file shows.
mono "$peer" write-player "$data/save2.dat" 4142 12 3 1 1 0
before=$(mono "$peer" read-player "$data/save2.dat")
chmod 000 "$data/save2.dat"
"${as_player[@]}" "$bin" --headless --autoplay --seconds 20 --data-dir "$data" --log-level warning \
  2>"$work/err.txt" || true
chmod 644 "$data/save2.dat"
[ -e "$data/save2.dat" ] || fail "an unreadable save went missing"
[ "$(mono "$peer" read-player "$data/save2.dat")" = "$before" ] || fail "an unreadable save was replaced"
echo "faults ok"
