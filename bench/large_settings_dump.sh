#!/usr/bin/env bash
# How long a headless run takes to dump a snapshot of a large settings file
# (its "ini" part lists every key): an app.ini of KEYS keys in one section,
# one dump.
#
#   bench/large_settings_dump.sh [BUILD_DIR] [KEYS...]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
shift || true
[ $# -gt 0 ] || set -- 10000 100000 300000
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for keys in "$@"; do
  { printf '[app]\n3=1\n[many]\n'; seq 0 $((keys - 1)) | sed 's/.*/k&=&/'; } >"$WORK/app.ini"
  start=$(date +%s%N)
  printf 'frames 1\ndump\n' | "$BUILD/src/prayer-app" --headless --script - --data-dir "$WORK" >/dev/null
  end=$(date +%s%N)
  printf '%8d keys: %6.2f s\n' "$keys" "$(awk -v ns=$((end - start)) 'BEGIN {print ns / 1e9}')"
done
