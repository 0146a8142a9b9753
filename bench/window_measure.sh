#!/usr/bin/env bash
# Measures the windowed app under Xvfb side by side with a bare SDL2 window
# (bench/bare_window.cpp: the app's hints, window and renderer choice,
# nothing else), and prints the table of the README's benchmark section:
#
#   - start to first frame presented (median of STARTS starts of each, taken
#     in turns, software renderer), and its ratio to the bare window's;
#   - peak resident memory: the app after a tour of every screen
#     (bench/window_tour.txt), the bare window after as many frames;
#   - idle CPU, per renderer (software, and SDL's default: GL on Mesa's
#     software rasteriser under Xvfb): the share of one core used while
#     resting on the first topic screen;
#   - the worst and mean frame work time (update, draw, present) of the
#     tour, after the first frame.
#
#   bench/window_measure.sh [BUILD_DIR] [STARTS] [IDLE_SECONDS]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
STARTS="${2:-31}"
IDLE_SECONDS="${3:-10}"
APP="$BUILD/src/prayer-app"
BARE="$BUILD/bench/bare_window"
for program in "$APP" "$BARE"; do
  [ -x "$program" ] || { echo "window_measure: $program is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "window_measure: Xvfb is not installed" >&2; exit 1; }
WORK="$(mktemp -d)"
XVFB=""
trap '[ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT

# One X server for every run, so that its own start is not counted.
DISPLAY_NUMBER=$((90 + RANDOM % 100))
Xvfb ":$DISPLAY_NUMBER" -screen 0 480x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy PRAYER_APP_FRAME_STATS=1
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break; sleep 0.1; done

# A later open (the short splash) in the light theme, from a fresh folder.
later_open() {
  rm -rf "$WORK/data"
  mkdir -p "$WORK/data"
  printf '[Theme]\nType=0\n[app]\n3=1\n' >"$WORK/data/app.ini"
}
app() { "$APP" --data-dir "$WORK/data" "$@"; }
stat_of() { sed -n "s/.*$1=\\([0-9.]*\\).*/\\1/p" "$2" | head -1; }

# Milliseconds from exec to the first presented frame of one start. Each
# start waits a moment first, so that the X server has done with the last
# program's window, as it has when a user opens the app.
start_once() {
  local start first
  later_open
  sleep 0.3
  start=$(date +%s%N)
  "$@" 2>"$WORK/err" >/dev/null
  first=$(stat_of first_present_unix_ns "$WORK/err")
  echo "$(((first - start) / 1000))"
}
median_ms() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# The bare window's and the app's starts, taken in turns so that a slow
# spell of the machine or the X server falls on both alike; the median of
# each.
start_medians() {
  : >"$WORK/bare-starts"
  : >"$WORK/app-starts"
  for _ in $(seq "$STARTS"); do
    start_once "$BARE" 1 >>"$WORK/bare-starts"
    start_once app --frames 1 >>"$WORK/app-starts"
  done
  bare_start=$(median_ms <"$WORK/bare-starts")
  app_start=$(median_ms <"$WORK/app-starts")
}

# Percent of one core a program uses from 4 s after its start (the app is
# then resting on the first topic screen) for IDLE_SECONDS.
idle_cpu() {
  later_open
  "$@" >/dev/null 2>&1 &
  local pid=$! ticks=$(getconf CLK_TCK) before after
  sleep 4
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$IDLE_SECONDS"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v d="$((after - before))" -v t="$ticks" -v s="$IDLE_SECONDS" 'BEGIN {printf "%.1f", 100 * d / t / s}'
}

idle_frames=$(((IDLE_SECONDS + 10) * 60))
tour_frames=$(awk '$1 == "frames" {n += $2} END {print n + 60}' "$ROOT/bench/window_tour.txt")

export SDL_RENDER_DRIVER=software
start_medians
later_open
"$BARE" "$tour_frames" 2>"$WORK/bare-tour" >/dev/null
later_open
app --script "$ROOT/bench/window_tour.txt" --frames "$tour_frames" 2>"$WORK/app-tour" >/dev/null
bare_idle_software=$(idle_cpu "$BARE" "$idle_frames")
app_idle_software=$(idle_cpu app --frames "$idle_frames")
unset SDL_RENDER_DRIVER
bare_idle_default=$(idle_cpu "$BARE" "$idle_frames")
app_idle_default=$(idle_cpu app --frames "$idle_frames")

bare_rss=$(stat_of peak_rss_kib "$WORK/bare-tour")
app_rss=$(stat_of peak_rss_kib "$WORK/app-tour")
after_first() { grep '^frame-stats: after_first' "$1" | sed -n "s/.*$2=\\([0-9.]*\\).*/\\1/p"; }

printf '| measure (Xvfb, %s starts, %s s idle) | bare SDL2 window | app | goal |\n' "$STARTS" "$IDLE_SECONDS"
printf '|---|---|---|---|\n'
printf '| start to first frame, software (ms) | %s | %s (%s x) | |\n' "$bare_start" "$app_start" \
  "$(ratio "$app_start" "$bare_start")"
printf '| peak memory after the tour (MiB) | %.1f | %.1f (+%.1f) | at most +30 |\n' \
  "$(awk -v k="$bare_rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$app_rss" 'BEGIN {print k / 1024}')" \
  "$(awk -v a="$app_rss" -v b="$bare_rss" 'BEGIN {print (a - b) / 1024}')"
printf '| idle CPU, software renderer (%% of a core) | %s | %s | at most 1 |\n' "$bare_idle_software" "$app_idle_software"
printf '| idle CPU, default renderer (%% of a core) | %s | %s | at most 5 |\n' "$bare_idle_default" "$app_idle_default"
printf '| tour frame work after the first, worst (ms) | %s | %s | at most 16.7 |\n' \
  "$(after_first "$WORK/bare-tour" max_ms)" "$(after_first "$WORK/app-tour" max_ms)"
printf '| tour frame work after the first, mean (ms) | %s | %s | |\n' \
  "$(after_first "$WORK/bare-tour" mean_ms)" "$(after_first "$WORK/app-tour" mean_ms)"
echo
echo "the app's tour, per screen:"
sed -n 's/^frame-stats: screen=/  /p' "$WORK/app-tour"
