#!/usr/bin/env bash
# Builds the browser version and serves it: play-web.sh [--lan] [--port N]
# Serves on 127.0.0.1 (this machine only) unless --lan is given, which serves on every address of the
# machine so a phone on the same network can open it. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: play-web.sh [--lan] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/build-web.sh
echo "play-web: open http://127.0.0.1:$port/"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "play-web: on a phone on the same network: http://$address:$port/" ;; esac
  done
fi
exec python3 -m http.server "$port" --bind "$bind" --directory build-web
