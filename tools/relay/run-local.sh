#!/bin/sh
# Runs the relay on this machine for local online games: PHP's built-in server on 127.0.0.1, which
# answers only /Vorstal.php (404 for every other path). It is a development server: it holds whole
# request bodies in memory; run-hosted.sh runs the relay behind nginx and php-fpm instead.
# Usage: tools/relay/run-local.sh [port]   (default 8080, the game's default relay address)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
port=${1:-8080}
: "${VORSTAL_RELAY_DB:=${TMPDIR:-/tmp}/vorstal-relay/relay.sqlite}"
export VORSTAL_RELAY_DB
echo "Vorstal relay on http://127.0.0.1:$port/Vorstal.php (database $VORSTAL_RELAY_DB)"
exec php -d post_max_size=4K -d file_uploads=0 -S "127.0.0.1:$port" -t "$here" "$here/local-router.php"
