#!/usr/bin/env bash
# Measures the windowed app with SDL's software renderer under Xvfb: the
# time from start to the first frame presented (median of several starts),
# the peak resident memory after a tour of every screen built so far, and
# each screen's frame work time (update, draw, present) on that tour.
#
#   bench/window_measure.sh [BUILD_DIR] [STARTS]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
STARTS="${2:-9}"
APP="$BUILD/src/prayer-app"
WORK="$(mktemp -d)"
trap 'kill "$XVFB" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# One X server for every run, so that its own start is not counted.
DISPLAY_NUMBER=$((90 + RANDOM % 100))
Xvfb ":$DISPLAY_NUMBER" -screen 0 480x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$DISPLAY_NUMBER" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy PRAYER_APP_FRAME_STATS=1
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break; sleep 0.1; done

# A later open (the short splash) in the light theme.
later_open() { printf '[Theme]\nType=0\n[app]\n3=1\n' >"$WORK/app.ini"; }

echo "start to first frame presented (ms), $STARTS starts:"
times=()
for _ in $(seq "$STARTS"); do
  later_open
  start=$(date +%s%N)
  "$APP" --frames 1 --data-dir "$WORK" 2>"$WORK/err"
  first=$(sed -n 's/.*first_present_unix_ns=\([0-9]*\).*/\1/p' "$WORK/err")
  times+=("$(((first - start) / 1000))")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "  min %.1f  median %.1f  max %.1f\n", a[1]/1000, a[int((NR+1)/2)]/1000, a[NR]/1000}'

later_open
"$APP" --script "$ROOT/bench/window_tour.txt" --frames 800 --data-dir "$WORK" 2>"$WORK/err"
echo "tour of every screen:"
sed -n 's/.*peak_rss_kib=\([0-9]*\).*/  peak resident memory \1 KiB/p' "$WORK/err"
sed -n 's/^frame-stats: screen=/  /p' "$WORK/err"
