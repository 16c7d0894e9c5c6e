# Sourced by the checks that drive the windowed game under a virtual X server (set `check` to the check's
# name first): finds build/pelmora and the X tools, and gives a scratch folder `work` removed at exit.
game=$(ls build/pelmora 2>/dev/null || true)
[ -x "$game" ] || { echo "$check: build/pelmora not found; build first" >&2; exit 1; }
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$check: $tool not found; run scripts/setup.sh" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
