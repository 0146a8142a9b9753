#!/usr/bin/env bash
# The app installed into a temporary prefix works from that prefix alone.
#
# It is installed with `cmake --install`, the prefix is then moved (so a
# path fixed at install time would find nothing), and the program runs with
# no variable naming any data, a home folder of its own and the temporary
# folder as its working folder: headless on a short script, and in a window
# under Xvfb with a screenshot. Its trace and its picture must equal those
# of the build folder's program. The menu entry, the AppStream metainfo and
# the man page must pass their checkers, the example configuration must be
# the installed one and the user's own must come before it.
#
#   installed_app_test.sh BUILD_DIR SOURCE_DIR APP_ID
#
# Everything it makes is in one temporary folder, removed on any exit; the
# build folder's install_manifest.txt, which `cmake --install` rewrites, is
# put back as it was.
set -euo pipefail

build=$1
source=$2
id=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/prayer-install-XXXXXX")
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

# ------------------------------------------------------------ installing
cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/installed" "$work/prefix"
prefix="$work/prefix"
app="$prefix/bin/prayer-app"
cd "$work"

expected=(
  bin/prayer-app
  libexec/prayer-app/prayer-app-pack
  share/prayer-app/art.toml
  share/prayer-app/prayer-app.toml
  share/prayer-app/layouts/rm_Boot.txt
  share/prayer-app/generated/art/spr_splash/0.png
  share/prayer-app/generated/sounds/aud_shot1.wav
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/48x48/apps/$id.png"
  "share/icons/hicolor/128x128/apps/$id.png"
  "share/icons/hicolor/256x256/apps/$id.png"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/prayer-app.1.gz
  share/doc/prayer-app/copyright
  share/doc/prayer-app/automation.md
  share/doc/prayer-app/content-packs.md
)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -z "$(find "$prefix" -name prayer-app-build-tree.txt)" ] || fail "the build folder's file was installed"
generated=$(sed -n 's/^generated=//p' "$build/prayer-app-build-tree.txt")
[ "$(find "$generated/art" -name '*.png' | wc -l)" -eq "$(find "$prefix/share/prayer-app/generated/art" -name '*.png' | wc -l)" ] ||
  fail "not every frame of the artwork was installed"
if strings "$app" | grep -F -e "$source" -e "$build" >"$work/paths"; then
  head -5 "$work/paths" >&2
  fail "the installed program names folders of the build machine"
fi

# -------------------------------------------------------------- checkers
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
zcat "$prefix/share/man/man1/prayer-app.1.gz" | groff -man -Tutf8 -ww -z 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the man page has warnings"; }

# ------------------------------------------------------------------ runs
mkdir -p "$work/home"
# Only PATH, the home folder and the sound driver (sound goes nowhere)
# come from here; leak checking is off as in the window tests.
clean=(env -i PATH="$PATH" HOME="$work/home" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)

# A fresh settings folder of a later open (the short splash), by name.
fresh_data() {
  rm -rf "$work/$1"
  mkdir -p "$work/$1"
  printf '[Theme]\nType=0\n[app]\n3=1\n' >"$work/$1/app.ini"
  echo "$work/$1"
}

# Past the splash onto the first topic screen, the drawer opened.
printf 'frames 55\ntap-on Button_List\nframes 40\ndump drawer\n' >"$work/script"

headless() { # PROGRAM NAME [VARIABLE=VALUE...]: the trace in $work/NAME.json
  local program=$1 name=$2
  shift 2
  "${clean[@]}" "$@" "$program" --headless --script "$work/script" --trace "$work/$name.json" \
    --data-dir "$(fresh_data "data-$name")" 2>"$work/$name.err" || { cat "$work/$name.err"; fail "$name: the headless run failed"; }
}
fps_of() { grep -o '"fps":[0-9.]*' "$work/$1.json" | cut -d: -f2; }

headless "$app" installed
headless "$build/src/prayer-app" built
grep -q '"screen":"rm_menu_1_Difinition"' "$work/installed.json" || fail "the installed app did not reach the first topic"
cmp -s "$work/installed.json" "$work/built.json" || fail "the installed app's trace differs from the build folder's"

windowed() { # PROGRAM NAME [VARIABLE=VALUE...]: the picture in $work/NAME.png
  local program=$1 name=$2
  shift 2
  "${clean[@]}" "$@" xvfb-run -a -s "-screen 0 480x800x24" "$program" --data-dir "$(fresh_data "data-$name")" \
    --script "$work/script" --frames 100 --screenshot "$work/$name.png" 2>"$work/$name.err" ||
    { cat "$work/$name.err"; fail "$name: the windowed run failed"; }
}

windowed "$app" installed-window
if grep -E "strip |cannot" "$work/installed-window.err"; then fail "the installed app misses data"; fi
[ "$(file -b "$work/installed-window.png" | cut -d, -f2)" = " 480 x 800" ] || fail "the screenshot is not 480 x 800"
windowed "$build/src/prayer-app" built-window
cmp -s "$work/installed-window.png" "$work/built-window.png" || fail "the installed app's picture differs from the build folder's"
# The variables still point the installed program elsewhere, and missing
# artwork is named, so the check above would have seen it.
windowed "$app" elsewhere PRAYER_APP_GENERATED="$work/none"
grep -q "strip spr_back_Pmenu:" "$work/elsewhere.err" || fail "PRAYER_APP_GENERATED was not followed"

# --------------------------------------------------------- configuration
sed -i 's/^frame_rate = .*/frame_rate = 30/' "$prefix/share/prayer-app/prayer-app.toml"
headless "$app" example
[ "$(fps_of example)" = 30 ] || fail "the installed example configuration was not read"
mkdir -p "$work/home/.config/prayer-app"
echo "frame_rate = 20" >"$work/home/.config/prayer-app/prayer-app.toml"
headless "$app" users
[ "$(fps_of users)" = 20 ] || fail "the user's configuration did not come before the example"

# ----------------------------------------------------------------- packs
# The installed program makes a pack of a folder and installs it.
mkdir -p "$work/folder/sounds"
printf 'name = "check"\nversion = "1"\ndescription = "a check"\n' >"$work/folder/pack.toml"
cp "$prefix/share/prayer-app/generated/sounds/snd_AN_Nas.wav" "$work/folder/sounds/"
"${clean[@]}" "$app" --make-pack "$work/folder" "$work/check.tar.gz" >"$work/make.log" 2>&1 ||
  { cat "$work/make.log"; fail "the installed app cannot make a pack"; }
"${clean[@]}" "$app" --install-pack "$work/check.tar.gz" --data-dir "$(fresh_data data-packs)" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the installed app cannot install the pack it made"; }
grep -q "^installed check 1 (1 sound, 0 pictures)" "$work/install.log" || fail "the pack was not installed whole"

echo "The installed app runs from $prefix alone."
