#!/bin/sh
# Runs the relay as it is hosted: nginx in front of php-fpm, on a loopback address, from a folder of
# its own (configuration, socket, logs, database), without a system service and without root.
# Runs in the foreground; Ctrl-C or SIGTERM stops both servers.
# Usage: tools/relay/run-hosted.sh [port] [folder]
#   port    default 8080 (the game's default relay address)
#   folder  default a new one under the temp dir; made when missing
# Environment: VORSTAL_RELAY_LISTEN the address to listen on (127.0.0.1); VORSTAL_RELAY_WORKERS
# the php-fpm workers (1 per CPU, at least 4); every other VORSTAL_RELAY_<KEY> is handed to the
# relay, which keeps its database in <folder>/data/relay.sqlite unless VORSTAL_RELAY_DB names
# another file.
# Started as root, the servers' workers run as nobody, and the database must lie in the folder or
# in a folder nobody may write.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
port=${1:-8080}
prefix=${2:-}
if [ -z "$prefix" ]; then
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/vorstal-relay-hosted-XXXXXX")
fi
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
listen=${VORSTAL_RELAY_LISTEN:-127.0.0.1}
# One per CPU, at least 4: a request is mostly CPU work, so more workers than that only share the
# same CPUs (each game's writes still take turns at its database file).
cpus=$(nproc 2>/dev/null || echo 4)
workers=${VORSTAL_RELAY_WORKERS:-$(( cpus > 4 ? cpus : 4 ))}
: "${VORSTAL_RELAY_DB:=$prefix/data/relay.sqlite}"
export VORSTAL_RELAY_DB

nginx=$(command -v nginx || ls /usr/sbin/nginx 2>/dev/null || true)
fpm=$(command -v php-fpm || ls /usr/sbin/php-fpm* 2>/dev/null | sort | tail -n 1 || true)
if [ -z "$nginx" ] || [ -z "$fpm" ]; then
  echo "run-hosted.sh: needs nginx and php-fpm (Debian: nginx-light php-fpm php-sqlite3)" >&2
  exit 1
fi

for d in run log tmp www data conf; do mkdir -p "$prefix/$d"; done
# Game messages are nobody else's business.
chmod 0700 "$prefix/data"
nginx_user="" fpm_user=""
if [ "$(id -u)" -eq 0 ]; then
  # The workers are nobody: they may pass through the folder and write only the database folder
  # and nginx's body buffers.
  nginx_user="user nobody nogroup;"
  fpm_user="user = nobody
group = nogroup
listen.owner = nobody
listen.group = nogroup"
  chmod 0711 "$prefix"
  # ... which needs every folder above it open to them.
  d=$(dirname "$prefix")
  while [ "$d" != "/" ]; do
    if [ "$(( $(stat -c '%a' "$d" | sed 's/.*\(.\)$/\1/') & 1 ))" -eq 0 ]; then
      echo "run-hosted.sh: $d is closed to others; the workers (nobody) cannot reach $prefix" >&2
      exit 1
    fi
    d=$(dirname "$d")
  done
  chown nobody:nogroup "$prefix/tmp"
  # Only a database inside the folder is handed to nobody; one elsewhere keeps its owner.
  case "$VORSTAL_RELAY_DB" in
    "$prefix"/*)
      mkdir -p "$(dirname "$VORSTAL_RELAY_DB")"
      chown nobody:nogroup "$(dirname "$VORSTAL_RELAY_DB")"
      [ ! -e "$VORSTAL_RELAY_DB" ] || chown nobody:nogroup "$VORSTAL_RELAY_DB"*
      ;;
  esac
fi

fill() {
  sed -e "s|@PREFIX@|$prefix|g" -e "s|@PORT@|$port|g" -e "s|@LISTEN@|$listen|g" \
      -e "s|@RELAY@|$here/Vorstal.php|g" -e "s|@WORKERS@|$workers|g" "$1"
}
fill "$here/nginx.conf.in" | awk -v u="$nginx_user" '{ sub(/@NGINX_USER@/, u); print }' > "$prefix/conf/nginx.conf"
{
  fill "$here/php-fpm.conf.in" | awk -v u="$fpm_user" '{ sub(/@FPM_USER@/, u); print }'
  # The relay's settings (an empty one counts as unset, as the relay reads it); values cannot hold
  # quotes or line breaks.
  env | grep '^VORSTAL_RELAY_' | grep -v -e '^VORSTAL_RELAY_LISTEN=' -e '^VORSTAL_RELAY_WORKERS=' | tr -d '"' |
    while IFS='=' read -r key value; do [ -z "$value" ] || printf 'env[%s] = "%s"\n' "$key" "$value"; done
} > "$prefix/conf/php-fpm.conf"

rm -f "$prefix/run/php-fpm.sock"
"$fpm" --nodaemonize --fpm-config "$prefix/conf/php-fpm.conf" >/dev/null 2>>"$prefix/log/php-fpm.log" &
fpm_pid=$!
nginx_pid=""
stop() {
  [ -z "$nginx_pid" ] || kill "$nginx_pid" 2>/dev/null || true
  kill "$fpm_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  exit 0
}
trap stop INT TERM
# nginx comes up only once php-fpm listens, so the port is a readiness sign.
i=0
while [ ! -S "$prefix/run/php-fpm.sock" ]; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 "$fpm_pid" 2>/dev/null; then
    echo "run-hosted.sh: php-fpm did not start; see $prefix/log/php-fpm.log" >&2
    stop
  fi
  sleep 0.05
done
"$nginx" -p "$prefix" -c "$prefix/conf/nginx.conf" -e "$prefix/log/nginx-error.log" -g 'daemon off;' &
nginx_pid=$!
echo "Vorstal relay on http://$listen:$port/Vorstal.php (nginx + php-fpm in $prefix, database $VORSTAL_RELAY_DB)"
wait "$nginx_pid" || true
stop
