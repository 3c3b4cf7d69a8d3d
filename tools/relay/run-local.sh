#!/bin/sh
# Runs the relay on this machine for local online games: PHP's built-in server on 127.0.0.1.
# Usage: tools/relay/run-local.sh [port]   (default 8080, the game's default relay address)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
port=${1:-8080}
: "${VORSTAL_RELAY_DB:=${TMPDIR:-/tmp}/vorstal-relay/relay.sqlite}"
export VORSTAL_RELAY_DB
echo "Vorstal relay on http://127.0.0.1:$port/Vorstal.php (database $VORSTAL_RELAY_DB)"
exec php -S "127.0.0.1:$port" -t "$here"
