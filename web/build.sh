#!/usr/bin/env bash
# Builds the app for the browser into build-web/site/: the page and its
# WebAssembly module (with Debian's emscripten), the service worker, and the
# artwork, sounds, fonts and icons the page fetches. The folder is a static
# site: serve it with any web server (python3 -m http.server is enough).
#
#   web/build.sh
#
# It installs what is missing as ./test.sh does, and uses the native build
# folder (build/, or $PRAYER_APP_BUILD_DIR) for the artwork and the icon,
# building only those there. $PRAYER_APP_WEB_BUILD_DIR moves build-web/.
source "$(dirname "$0")/../scripts/setup.sh"

WEB_BUILD="${PRAYER_APP_WEB_BUILD_DIR:-$ROOT/build-web}"
SITE="$WEB_BUILD/site"
MODULE_BUILD="$WEB_BUILD/cmake"
# Runtime fonts the site serves: those art.toml names for [font.*], and the
# fallback for the glyphs they lack and the toast.
FALLBACK_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

install_packages
install_web_packages || exit 1
install_data_packages
setup_emscripten

# The artwork, the placeholder sounds, the city list and the icon come from
# the native build.
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" --target artwork city-list prayer-app-icon -j "$JOBS"

# The module. Debian's toml++ and nlohmann/json are used header-only.
emcmake cmake -S "$ROOT" -B "$MODULE_BUILD" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DPRAYER_APP_SDL=OFF -DPRAYER_APP_ART=OFF -DPRAYER_APP_TESTS=OFF -DPRAYER_APP_BENCH=OFF \
  -DPRAYER_APP_GENERATED_DIR="$BUILD/generated" \
  -Dtomlplusplus_DIR="$ROOT/cmake/web" -Dnlohmann_json_DIR="$ROOT/cmake/web" >/dev/null
cmake --build "$MODULE_BUILD" --target prayer-app-web prayer-page-words-file -j "$JOBS"

# The site, made beside the old one and then put in its place.
NEW="$WEB_BUILD/site.new"
rm -rf "$NEW"
mkdir -p "$NEW/art" "$NEW/sounds" "$NEW/fonts" "$NEW/icons" "$NEW/licences" "$NEW/screenshots"
cp "$ROOT/web/index.html" "$ROOT/web/app.js" "$ROOT/web/mirror.js" "$ROOT/web/manifest.webmanifest" "$NEW/"
cp "$MODULE_BUILD/words.json" "$NEW/"
cp "$MODULE_BUILD/module/prayer-app.js" "$MODULE_BUILD/module/prayer-app.wasm" "$MODULE_BUILD/module/prayer-app.data" "$NEW/"

# Artwork: the generated frames, then an artist's over them.
cp -r "$BUILD/generated/art/." "$NEW/art/"
if [ -d "$ROOT/assets/art" ]; then
  (cd "$ROOT/assets/art" && find . -name '*.png' -exec cp --parents {} "$NEW/art/" \;)
fi

# Sounds: the files the sound list names, from the first folder holding each
# (a real recitation in assets/sounds before the generated placeholder).
while IFS=$'\t' read -r name _ file; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  for dir in "$ROOT/assets/sounds" "$BUILD/generated/sounds"; do
    if [ -f "$dir/$file" ]; then
      cp "$dir/$file" "$NEW/sounds/"
      break
    fi
  done
done <"$MODULE_BUILD/sounds.txt"

# Fonts, with their licences (SIL Open Font Licence, the DejaVu licence).
fonts=("$FALLBACK_FONT")
while read -r font; do fonts+=("$font"); done < <(
  awk '/^\[/ { in_font = ($0 ~ /^\[font\./) } in_font && $1 == "file" { gsub(/"/, "", $3); print $3 }' \
    "$ROOT/assets/art.toml" | sort -u)
for font in "${fonts[@]}"; do cp "$font" "$NEW/fonts/"; done
cp /usr/share/doc/fonts-noto-core/copyright "$NEW/licences/fonts-noto-core.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$NEW/licences/fonts-dejavu-core.txt"
cp "$ROOT/LICENSE" "$NEW/licences/LICENSE.txt"
cp "$ROOT/COPYING.assets" "$NEW/licences/COPYING.assets.txt"

# Icons for the home screen, drawn by the same program as the desktop's.
"$BUILD/packaging/prayer-app-icon" "$ROOT/assets/art.toml" "$WEB_BUILD/icons" app 192 512
cp "$WEB_BUILD/icons/192/app.png" "$NEW/icons/192.png"
cp "$WEB_BUILD/icons/512/app.png" "$NEW/icons/512.png"
cp "$WEB_BUILD/icons/app.svg" "$NEW/icons/app.svg"
# ...and for the home screens that cut icons to a shape of their own.
"$BUILD/packaging/prayer-app-icon" --maskable "$ROOT/assets/art.toml" "$WEB_BUILD/icons" maskable 192 512
cp "$WEB_BUILD/icons/192/maskable.png" "$NEW/icons/maskable-192.png"
cp "$WEB_BUILD/icons/512/maskable.png" "$NEW/icons/maskable-512.png"

# The screenshots an install dialog shows: the phone-sized ones of the docs
# (tests/web/take-screenshots.mjs takes them again).
cp "$ROOT/docs/screenshots/web-412x915.png" "$ROOT/docs/screenshots/web-412x915-dark.png" "$NEW/screenshots/"

# What the service worker keeps: the page first (all of it, or no copy),
# then the artwork and sounds. Its version is a digest of every file, so a
# new site replaces the copy people keep.
(
  cd "$NEW"
  page=(./ index.html app.js mirror.js words.json manifest.webmanifest prayer-app.js prayer-app.wasm prayer-app.data)
  while read -r f; do page+=("$f"); done < <(find fonts icons -type f | sort)
  json_list() { printf '%s\n' "$@" | sed 's/.*/    "&"/; $!s/$/,/'; }
  mapfile -t files < <(find art sounds -type f | sort)
  printf '{\n  "page": [\n%s\n  ],\n  "files": [\n%s\n  ]\n}\n' "$(json_list "${page[@]}")" \
    "$(json_list "${files[@]}")" >offline.json
  version="$(find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)"
  sed "s/@PRAYER_APP_SITE_VERSION@/$version/" "$ROOT/web/sw.js" >sw.js
)

rm -rf "$SITE"
mv "$NEW" "$SITE"
echo "The site is in $SITE ($(du -sh "$SITE" | cut -f1)); serve it with: (cd $SITE && python3 -m http.server)"
