#!/usr/bin/env bash
# The web build in Debian's headless Chromium (tests/web/browser_play.js says what it plays).
# Needs build/web from scripts/web-build and puppeteer-core from scripts/setup --tests.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
[[ -f build/web/index.html ]] || { echo "fail: no build/web/index.html: run scripts/web-build first"; exit 1; }
command -v chromium >/dev/null || { echo "fail: no chromium: run scripts/setup"; exit 1; }
node_modules=${XDG_CACHE_HOME:-$HOME/.cache}/needlejump-web/node/node_modules
[[ -d $node_modules/puppeteer-core ]] || { echo "fail: no puppeteer-core in $node_modules: run scripts/setup --tests"; exit 1; }
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
scripts/web-serve "$port" >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$log"' EXIT
answers() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=5)' "$1" 2>/dev/null; }
for _ in $(seq 150); do answers "http://127.0.0.1:$port/" && break; sleep 0.2; done
answers "http://127.0.0.1:$port/" || { echo "fail: scripts/web-serve did not answer:"; cat "$log"; exit 1; }
NODE_PATH=$node_modules node tests/web/browser_play.js "http://127.0.0.1:$port/" "${WEB_SHOTS:-}"
