#!/usr/bin/env bash
# The desktop package as a player gets it: scripts/package.sh builds it, lintian finds no error in it, its
# desktop entry is valid, and the game unpacked from it into a fresh folder, started by the entry's Exec
# command, wins a level headless and draws a window under Xvfb, with no build tree in reach: the checkout
# is hidden under an empty folder where the system allows it (root), PELMORA_DATA is unset and the game
# runs from elsewhere. The .tar.gz beside the package runs from where it is unpacked.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
for tool in lintian desktop-file-validate dpkg-deb xvfb-run; do
  command -v "$tool" >/dev/null || { echo "package: $tool not found; run scripts/setup.sh" >&2; exit 1; }
done
bash scripts/package.sh >/dev/null
deb=$(ls build/pelmora_*.deb)
tarball=$(ls build/pelmora_*.tar.gz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

echo "package: lintian $(basename "$deb")"
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.txt" ||
  fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
# The package's fonts are links into fonts-dejavu-core, a dependency: this machine's copy stands in for it.
mkdir -p "$usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/dejavu "$usr/share/fonts/truetype/dejavu"
desktop-file-validate "$usr/share/applications/pelmora.desktop"
for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/pelmora.png
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "no ${size}px icon: $icon"
done
# The manual page is the help: every option of --help is in it.
for option in $("$usr/games/pelmora" --help | grep -oE '^  -[^ ,]+(,--[^ ]+)?' | tr ',' ' '); do
  zcat "$usr/share/man/man6/pelmora.6.gz" | sed 's/\\-/-/g' | grep -qF -- "$option" ||
    fail "the manual page lacks $option"
done

# The menu's command for the game, and how a run hides the checkout: a private mount namespace puts an
# empty folder over it for that run alone (where the system allows it: root).
command=$(sed -n 's/^Exec=//p' "$usr/share/applications/pelmora.desktop")
hide=()
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  hide=(unshare --mount sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$repo")
else
  echo "package: the checkout stays in reach of the unpacked game (hiding it needs root)"
fi
mkdir -p "$work/home" "$work/elsewhere"
# play TREE [ARGS...]: the menu's command with ARGS, the game found in TREE, run from an unrelated folder
# with a fresh home and no PELMORA_DATA; before it, whatever "launcher" holds (xvfb-run).
launcher=()
play() {
  local tree=$1
  shift
  # shellcheck disable=SC2086 # the entry's command is words, as the menu splits them
  (cd "$work/elsewhere" && env -u PELMORA_DATA -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$work/home" \
    PATH="$tree:$PATH" "${hide[@]}" "${launcher[@]}" $command "$@")
}

echo "package: a level headless"
play "$usr/games" --headless --autoplay --seed 1 --seconds 60 --state-out "$work/state.json" \
  --log-level warning 2>"$work/headless.txt" || { cat "$work/headless.txt" >&2; fail "the headless run failed"; }
level=$(grep -oE '"level": *[0-9]+' "$work/state.json" | grep -oE '[0-9]+$')
[ "${level:-0}" -ge 2 ] || fail "expected a won level, got $(cat "$work/state.json")"
grep -qE '"coins": *[1-9]' "$work/state.json" || fail "a won level paid no coins: $(cat "$work/state.json")"
[ -s "$work/home/.local/share/pelmora/save2.dat" ] || fail "no progress in the player's data folder"
# Every model came from the cooked cache installed with the game: none was parsed and cached anew.
[ -z "$(ls -A "$work/home/.cache/pelmora/models" 2>/dev/null)" ] ||
  fail "the game parsed models its installed cache should hold"

echo "package: a window under Xvfb"
launcher=(timeout 120 xvfb-run -a -s "-screen 0 800x1000x24")
play "$usr/games" --screenshot "$work/shot.png" --screenshot-frame 90 2>"$work/window.txt" ||
  { cat "$work/window.txt" >&2; fail "the windowed run failed"; }
launcher=()
file "$work/shot.png" | grep -q "PNG image data, 540 x 960" || fail "no screenshot: $(file "$work/shot.png")"
# A drawn scene is many colours: a blank or one-colour frame compresses to almost nothing.
[ "$(stat -c %s "$work/shot.png")" -gt 20000 ] || fail "the screenshot looks blank"

echo "package: the tree of $(basename "$tarball") where it is unpacked"
mkdir "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked"
tree=$(ls -d "$work"/unpacked/*/bin)
play "$tree" --headless --frames 120 --data-dir "$work/tar-data" 2>"$work/tar.txt" ||
  { cat "$work/tar.txt" >&2; fail "the game from the .tar.gz failed"; }
echo "package: ok ($(grep -c '^E:' "$work/lintian.txt" || true) lintian errors, $(grep -c '^W:' "$work/lintian.txt" || true) warnings)"
