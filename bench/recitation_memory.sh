#!/usr/bin/env bash
# Measures what a long recitation adds to the windowed app's memory: the
# peak resident memory of a run that plays a ten-minute recitation for a
# few seconds, against the same run with the short placeholder. Needs
# Xvfb, sox and (for the MP3 row) lame.
#
#   bench/recitation_memory.sh [BUILD_DIR] [MINUTES]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
MINUTES="${2:-10}"
APP="$BUILD/src/prayer-app"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# An asset folder like the shipped one, whose sounds folder comes first.
assets_with() {
  local dir="$WORK/assets-$1"
  mkdir -p "$dir/sounds"
  for entry in art.toml layouts content quran art; do
    [ -e "$ROOT/assets/$entry" ] && ln -s "$ROOT/assets/$entry" "$dir/$entry"
  done
  echo "$dir"
}

# A tone that changes pitch every second, stereo at 44.1 kHz.
sox -n -r 44100 -c 2 -b 16 "$WORK/long.wav" synth "$((MINUTES * 60))" sine 300-900 vol 0.2
oggenc -Q -q 3 "$WORK/long.wav" -o "$WORK/long.ogg" 2>/dev/null || sox "$WORK/long.wav" "$WORK/long.ogg"

cat >"$WORK/play.txt" <<'SCRIPT'
frames 55
tap-on Button_List
frames 40
tap-on Button_Quran
frames 2
tap-on Button_Play
frames 240
SCRIPT

peak_kib() {  # assets folder
  printf '[app]\n3=1\n' >"$WORK/app.ini"
  PRAYER_APP_ASSETS="$1" PRAYER_APP_FRAME_STATS=1 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    xvfb-run -a -s '-screen 0 480x800x24' "$APP" --data-dir "$WORK" --script "$WORK/play.txt" --frames 400 \
    2>&1 | sed -n 's/.*peak_rss_kib=\([0-9]*\).*/\1/p'
}

placeholder=$(peak_kib "$(assets_with none)")
echo "recitation                     peak resident memory   added"
printf '%-30s %8d KiB\n' "placeholder (3 s WAV)" "$placeholder"
for form in wav ogg mp3; do
  if [ "$form" = mp3 ]; then
    command -v lame >/dev/null || { echo "(no lame: MP3 row left out)"; continue; }
    lame --quiet -b 128 "$WORK/long.wav" "$WORK/long.mp3"
  fi
  dir=$(assets_with "$form")
  cp "$WORK/long.$form" "$dir/sounds/snd_AL_Fatiha.$form"
  size=$(du -k "$dir/sounds/snd_AL_Fatiha.$form" | cut -f1)
  peak=$(peak_kib "$dir")
  printf '%-30s %8d KiB   %+6d KiB\n' "$MINUTES min ${form^^} (${size} KiB file)" "$peak" "$((peak - placeholder))"
done
