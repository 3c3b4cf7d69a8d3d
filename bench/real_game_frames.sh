#!/usr/bin/env bash
# Frame times of the real game executable with five computer seats, under an Xvfb of its own:
# starts build/vorstal straight into a game (a scratch data folder, the shipped data by link),
# lets it run SECONDS (default 300), closes it and prints the game's own frame summary (whole
# frames, events to present) with the machine's load average before and after.
# Usage: bench/real_game_frames.sh [build-dir] [seconds]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-300}
scratch=$(mktemp -d /tmp/vorstal-frames-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Resources/Ini" "$scratch/Resources/Save" "$scratch/work"
for f in "$build"/Resources/*; do
  case "$(basename "$f")" in Ini|Save|Screenshots) ;; *) ln -s "$f" "$scratch/Resources/" ;; esac
done
cp "$build/Resources/Ini/_First.ini" "$scratch/Resources/Ini/"
{
  echo "SkipToState InGame"
  for seat in 1 2 3 4 5; do echo "sPlayerType$seat MediumMeBiFoBaLiVo"; done
  echo "bPlayMusic false"
  echo "bPlaySoundEffects false"
} > "$scratch/Resources/Ini/_Local.ini"
echo "load before: $(uptime)"
# A display of the run's own; the game gets it and ends by its process id.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch/work"
DISPLAY=":$display" VORSTAL_FRAME_STATS=1 VORSTAL_RESOURCES="$scratch/Resources" SDL_AUDIODRIVER=dummy \
  "$build/vorstal" > "$scratch/out.log" 2>&1 &
game=$!
sleep "$seconds"
# SDL turns the terminate signal into a quit event: the game ends its run as when closed.
kill -TERM "$game" 2>/dev/null || true
wait "$game" || true
echo "load after: $(uptime)"
grep -E "^Frames:|Game: (winner|board built)" "$scratch/out.log" || tail -20 "$scratch/out.log"
