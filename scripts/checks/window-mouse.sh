#!/usr/bin/env bash
# Plays the windowed game with a real mouse under a virtual X server: a click on the road starts the
# run and, once the fork has carried her into her branch, a drag to the left steers the girl left, through
# SDL's own event path.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=window-mouse
source scripts/lib/window-check.sh

cat > "$work/play.sh" <<PLAY
#!/usr/bin/env bash
set -euo pipefail
"$game" --seconds 12 --data-dir "$work/data" --state-out "$work/state.json" 2>"$work/err.txt" &
pid=\$!
wid=\$(xdotool search --sync --onlyvisible --name . | head -1)
sleep 1
xdotool mousemove --window "\$wid" 270 600 click 1
# She reaches the doors 2 s after the start and the fork's curve carries her for about 1.9 s more;
# steering waits until it ends.
sleep 5
xdotool mousemove --window "\$wid" 270 600 mousedown 1
for x in 250 230 210 190 170 150; do sleep 0.05; xdotool mousemove --window "\$wid" \$x 600; done
xdotool mouseup 1
wait \$pid
PLAY
chmod +x "$work/play.sh"
timeout 90 xvfb-run -a -s "-screen 0 800x1000x24" "$work/play.sh"

state=$(tr -d ' \n' < "$work/state.json")
active=$(echo "$state" | grep -o '"gameActive":[a-z]*' | cut -d: -f2)
x=$(echo "$state" | grep -o '"playerX":[-0-9.e]*' | cut -d: -f2)
if [ "$active" != "true" ] || ! awk -v x="$x" 'BEGIN { exit !(x < -0.5) }'; then
  echo "window-mouse: expected a started run steered left, got $state" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
echo "window-mouse: gameActive=$active playerX=$x ok"
