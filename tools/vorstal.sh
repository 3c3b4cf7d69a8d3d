#!/usr/bin/env bash
# Sets up a Debian machine, builds the game and either starts it ("run") or runs every test ("test").
# Usage: tools/vorstal.sh run|test [build-dir] [extra cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-run}
build=${2:-$here/build}
shift $(( $# > 2 ? 2 : $# )) || true

packages=(cmake g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libois-dev liblua5.1-0-dev libcurl4-openssl-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth xdotool libgl1-mesa-dri
  php-cli php-sqlite3 php-fpm nginx-light)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake -S "$here" -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"

case "$mode" in
  run)
    cd "$build" && exec ./vorstal
    ;;
  test)
    cd "$build"
    export SDL_AUDIODRIVER=dummy
    xvfb-run -a -s '-screen 0 1280x1024x24' ctest --output-on-failure -j"$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test [build-dir] [cmake options...]" >&2
    exit 2
    ;;
esac
