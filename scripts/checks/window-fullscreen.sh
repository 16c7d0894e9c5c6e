#!/usr/bin/env bash
# Fullscreen in a real window on a bare X server (Xvfb, no window manager): F11 from an input script lays
# the window over the whole screen, the next start comes back fullscreen from the settings store, and F11
# again gives the window its kept size back.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=window-fullscreen
source scripts/lib/window-check.sh
echo '{"t": 0.5, "type": "key", "key": "F11"}' > "$work/f11.jsonl"

cat > "$work/play.sh" <<PLAY
#!/usr/bin/env bash
set -euo pipefail
# Starts the game with the given options and waits (up to 10 s) for its window to take the geometry.
expect() {
  local want=\$1; shift
  "$game" --seconds 3 --data-dir "$work/data" --state-out "$work/state.json" "\$@" 2>>"$work/err.txt" &
  local pid=\$! wid geometry=""
  wid=\$(xdotool search --sync --onlyvisible --name Pelmora | head -1)
  for _ in \$(seq 100); do
    geometry=\$(xdotool getwindowgeometry "\$wid" | awk '/Position/ {p=\$2} /Geometry/ {print p " " \$2}')
    [ "\$geometry" = "\$want" ] && break
    sleep 0.1
  done
  wait \$pid
  [ "\$geometry" = "\$want" ] || { echo "window-fullscreen: expected \$want, got \$geometry (\$*)" >&2; exit 1; }
}
expect "0,0 1280x1024" --input-script "$work/f11.jsonl"
expect "0,0 1280x1024"
expect "370,32 540x960" --input-script "$work/f11.jsonl"
PLAY
chmod +x "$work/play.sh"
if ! timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/play.sh"; then
  cat "$work/err.txt" >&2
  exit 1
fi
grep -q '"fullScreen": false' "$work/state.json" || { echo "window-fullscreen: still fullscreen at the end" >&2; exit 1; }
echo "window-fullscreen: F11, the kept state and F11 again ok"
