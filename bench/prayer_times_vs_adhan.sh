#!/usr/bin/env bash
# A year of prayer times for one place, ours (bench/prayer_times_year.cpp,
# in the release build) beside the npm package adhan in Node.js
# (bench/prayer_times_year.mjs), and how many times faster ours is.
#   bench/prayer_times_vs_adhan.sh [BUILD]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
ours="$("$build/bench/prayer_times_year" --benchmark_format=csv 2>/dev/null | awk -F, '/^"(London|Makkah)"/ {gsub(/"/, "", $1); print $1, $3}')"
theirs="$(cd "$root" && TZ=UTC node bench/prayer_times_year.mjs | awk '{print $1, $2}')"
echo "place   ours (us per year)   adhan (us per year)   ratio"
join <(echo "$ours" | sort) <(echo "$theirs" | sort) |
  awk '{ printf "%-7s %18.1f %21.1f %7.1fx\n", $1, $2, $3, $3 / $2 }'
