#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes of the build folder: its
# control fields (the libraries dpkg-shlibdeps found, the font package the
# app reads at run time), its files (the program stripped and naming no
# folder of the build machine, the data, the desktop's files, the
# copyright in Debian's machine-readable format) and nothing of the build
# folder's own.
#
#   debian_package_test.sh BUILD_DIR APP_ID
#
# The package is made in a temporary folder, removed on any exit; the build
# folder's install_manifest.txt, which cpack rewrites, is put back as it was.
set -euo pipefail

build=$1
id=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/prayer-deb-XXXXXX")
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$work/install_manifest.txt"
restore() {
  if [ -f "$work/install_manifest.txt" ]; then cp -p "$work/install_manifest.txt" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/prayer-app_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no prayer-app_VERSION_ARCH.deb"
deb=${debs[0]}

# ------------------------------------------------------------ control
[ "$(dpkg-deb -f "$deb" Package)" = prayer-app ] || fail "the package is not named prayer-app"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-noto-core; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a build package: $depends"

# -------------------------------------------------------------- files
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for file in ./usr/bin/prayer-app ./usr/libexec/prayer-app/prayer-app-pack ./usr/share/prayer-app/art.toml ./usr/share/prayer-app/prayer-app.toml \
  ./usr/share/prayer-app/generated/art/spr_splash/0.png ./usr/share/prayer-app/generated/sounds/aud_shot1.wav \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  ./usr/share/man/man1/prayer-app.1.gz ./usr/share/doc/prayer-app/copyright \
  ./usr/share/doc/prayer-app/automation.md ./usr/share/doc/prayer-app/content-packs.md; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
if grep -E 'build-tree|CMake|\.a$' "$work/files"; then fail "the package holds files of the build folder"; fi

dpkg-deb -x "$deb" "$work/root"
file -b "$work/root/usr/bin/prayer-app" | grep -q ', stripped' || fail "the program is not stripped"
if strings "$work/root/usr/bin/prayer-app" | grep -F "$build"; then fail "the program names the build folder"; fi

# The copyright: DEP-5, and a licence text for each licence it names.
copyright="$work/root/usr/share/doc/prayer-app/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright is not in Debian's machine-readable format"
for licence in MIT CC-BY-SA-4.0; do
  [ "$(grep -cx "License: $licence" "$copyright")" -ge 2 ] || fail "the copyright names $licence without its text"
done
grep -q 'Risan Bagja Pradana' "$copyright" || fail "the copyright does not credit quran-json"

echo "$(basename "$deb"): Depends: $depends"
