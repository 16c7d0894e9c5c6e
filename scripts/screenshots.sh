#!/usr/bin/env bash
# Plays the windowed game with a real mouse under a virtual X server and photographs what a player sees
# on the way: the menu, the fork, gates at both screen edges, a power, the multiplier road, a closing
# scene, a pack claim, the won panel and its coin flight, and the wardrobe's two pages.
#
#   bash scripts/screenshots.sh OUT_DIR [WxH ...]      (default sizes: 540x960 1080x1920 1920x1080)
#
# BUILD_DIR names the build folder whose pelmora plays (default build), so an older build can be
# photographed the same way.
# Writes OUT_DIR/<W>x<H>/NN-<what>.png. The run uses a fresh data folder and a remote settings file that
# lets the first win fill a pack, starts her at 150 years and drains them slowly on the multiplier road,
# so one level shows every screen whatever the gates did. The pictures are xwd dumps of the game's own
# window.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: scripts/screenshots.sh OUT_DIR [WxH ...]" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920 1920x1080)
build="${BUILD_DIR:-build}"
game=$(cd "$build" 2>/dev/null && pwd)/pelmora
[ -x "$game" ] || { echo "screenshots: $build/pelmora not found; build first" >&2; exit 1; }
for tool in xvfb-run xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool not found; run scripts/setup.sh" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/remote.json" <<'JSON'
{
  "PackProgressionUnlockValues": "{\"progression\": [{\"name\": \"Witch\", \"value\": 1}, {\"name\": \"Singer\", \"value\": 4}, {\"name\": \"Bride\", \"value\": 4}, {\"name\": \"SuperHero\", \"value\": 5}, {\"name\": \"Baddie\", \"value\": 5}, {\"name\": \"HighFashion\", \"value\": 6}]}",
  "YearDecreasePerSecond_1_3": 5,
  "Incrementals": "{\"yearStart\":[150,7,9,11,14,17,20,24,28,32,37,42,48,54,60,67,74,82,90,99,108,118,128,139,150,162,174,187,200,215],\"dudeIncome\":[5,6,7,8,10,12,14,16,18,21,24,27,30,34,38,42,47,52,57,63,69,75,82,89,97,105,114,123,133,143],\"price\":[0,50,60,70,85,105,125,150,180,215,260,310,370,445,535,640,770,925,1110,1330,1595,1915,2300,2760,3310,3975,4770,5725,6870,8240]}",
  "InterstitialShowStartLevel": 100
}
JSON

# The session inside the virtual display: one size, one level and the menu after it.
cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
game=$1 dir=$2 work=$3 W=$4 H=$5 convert=$6
events="$work/events.jsonl"
: > "$events"
"$game" --window "${W}x${H}" --seed 1 --data-dir "$work/data" --remote-config "$work/remote.json" \
  --events-out "$events" --log-level warning 2>"$work/err.txt" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name . | head -1)

# Canvas placement: the interface is laid out on 1080 x 1920 reference units, scaled to fit the window
# whole; px X Y turns reference units from the window's bottom-left into window pixels (top-left origin).
scale=$(awk -v w="$W" -v h="$H" 'BEGIN { s = w / 1080; if (h / 1920 < s) s = h / 1920; print s }')
px() { awk -v s="$scale" -v h="$H" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, h - y * s }'; }
refw=$(awk -v s="$scale" -v w="$W" 'BEGIN { print w / s }')
refh=$(awk -v s="$scale" -v h="$H" 'BEGIN { print h / s }')

shot() { xwd -silent -id "$wid" | python3 "$convert" > "$dir/$1.png"; echo "  $1"; }
click() { xdotool mousemove --window "$wid" $(px "$1" "$2") click 1; }
# Holds the pointer down and moves it from x1 to x2 (reference units) at height y in small steps.
drag() {
  local x1=$1 x2=$2 y=$3 steps=${4:-8}
  xdotool mousemove --window "$wid" $(px "$x1" "$y") mousedown 1
  for i in $(seq 1 "$steps"); do
    sleep 0.06
    xdotool mousemove --window "$wid" $(px "$(awk -v a="$x1" -v b="$x2" -v i="$i" -v n="$steps" \
      'BEGIN { print a + (b - a) * i / n }')" "$y")
  done
  xdotool mouseup 1
}
# Waits until the events file names the event (up to the given seconds).
await() {
  local name=$1 limit=$2 t=0
  until grep -Eq "\"(name|kind)\":\"$name\"" "$events" 2>/dev/null; do
    sleep 0.2; t=$((t + 1))
    [ "$t" -lt $((limit * 5)) ] || { echo "screenshots: no $name within ${limit}s" >&2; return 1; }
  done
}
midx=$(awk -v w="$refw" 'BEGIN { print w / 2 }')
road=$(awk -v h="$refh" 'BEGIN { print h * 0.35 }')

sleep 2
shot 01-menu
click "$midx" "$road"
sleep 0.2
shot 02-fork-tap
sleep 0.4
shot 03-fork-doors
# The fork's curve carries her into her branch; then she is steered to one edge and the other.
await girl_type_selected 10
sleep 1.9
drag "$midx" 0 "$road" 10
sleep 0.9
shot 04-gates-left-edge
drag 0 "$refw" "$road" 12
sleep 0.9
shot 05-gates-right-edge
drag "$refw" "$midx" "$road" 6
sleep 1.2
shot 06-power
await game_end_multiplier_reached 60
sleep 0.3
shot 07-multiplier-road
await last_cloth_unlocked 60
sleep 2
shot 08-closing-scene
await level_complete 60
# The pack's bar fills, then its claim panel opens: its video button claims the pack.
sleep 4.5
shot 09-claim
click "$midx" "$(awk -v h="$refh" 'BEGIN { print h / 2 - 150 - 590 + 330 }')"
await rewarded_reward_received 20
sleep 2
shot 10-won-panel
click "$midx" "$(awk -v h="$refh" 'BEGIN { print h / 2 - 150 - 540 + 130 }')"
sleep 0.5
shot 11-coin-flight
sleep 0.7
shot 12-coin-flight-later
# The next level opens on the menu, where the wardrobe waits at the left edge.
sleep 5
click 225 "$(awk -v h="$refh" 'BEGIN { print h / 2 }')"
sleep 2
shot 13-wardrobe-first-page
# The AGE slider (860 units wide) dragged from just inside its left end to just inside its right end.
drag "$(awk -v w="$refw" 'BEGIN { print w / 2 - 425 }')" "$(awk -v w="$refw" 'BEGIN { print w / 2 + 425 }')" 510 12
sleep 1.5  # the year under her counts to the era's year
shot 14-wardrobe-age-slider-end
# The strip of types is a page wide (1080 units) in the middle of the screen: the swipe stays on it.
drag "$(awk -v w="$refw" 'BEGIN { print w / 2 + 400 }')" "$(awk -v w="$refw" 'BEGIN { print w / 2 - 400 }')" 270 10
sleep 1
shot 15-wardrobe-second-page
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
SESSION
chmod +x "$work/session.sh"

for size in "${sizes[@]}"; do
  W=${size%x*} H=${size#*x}
  echo "screenshots: $size"
  mkdir -p "$out/$size"
  rm -rf "$work/data"
  timeout 300 xvfb-run -a -s "-screen 0 1920x1920x24" "$work/session.sh" "$game" "$out/$size" "$work" "$W" "$H" "$PWD/tools/screenshots/xwd-to-png.py"
done
echo "screenshots: pictures in $out"
