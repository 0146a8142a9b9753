#!/usr/bin/env bash
# Makes the README's screenshots with the app's own screenshot command,
# under Xvfb at half size (the window opens at 240 x 400 on a small screen).
#
#   docs/screenshots/make.sh [BUILD_DIR [NAME...]]    # all, or only the named ones
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="${1:-$HERE/../../build}"
ONLY=("${@:2}")
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# shot NAME THEME FIRST_OPEN FRAMES SCRIPT [APP_KEYS]
# APP_KEYS go into the "app" section of app.ini (2=1: advertisements on).
shot() {
  local name=$1 theme=$2 first_open=$3 frames=$4 script=$5 app_keys=${6:-}
  if [ ${#ONLY[@]} -gt 0 ] && [[ ! " ${ONLY[*]} " =~ " $name " ]]; then return; fi
  rm -f "$WORK/app.ini"
  if [ "$first_open" = no ]; then printf '[Theme]\nType=%s\n[app]\n3=1\n%b' "$theme" "$app_keys" >"$WORK/app.ini"; fi
  printf '%b' "$script" >"$WORK/script"
  # A shot that turns the notification switch on starts the reminders
  # agent: its autostart entry goes to a folder of the run's own, and the
  # agent ends when the run's data folder goes.
  XDG_CONFIG_HOME="$WORK/config" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 267x445x24' \
    "$BUILD/src/prayer-app" --data-dir "$WORK" --script "$WORK/script" --frames "$frames" \
    --screenshot "$HERE/$name.png"
  echo "$HERE/$name.png"
}

shot splash 0 yes 200 ''
shot definition 0 no 70 ''
shot drawer-dark 1 no 110 'frames 55\ntap-on Button_List\n'
shot dawn-prayer 0 no 90 'frames 55\ntap-on Button_PrayersList\n'
shot steps 0 no 90 'frames 55\ntap-on Button_Steps\n'
shot steps-dark 1 no 90 'frames 55\ntap-on Button_Steps\n'
shot ablution 1 no 130 'frames 55\ntap-on Button_List\nframes 40\ntap-on Button_prayers_ablution\n'
shot about 0 no 130 'frames 55\ntap-on Button_List\nframes 40\ntap-on Button_About\n'
SETTINGS='frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Settinges\nframes 20\n'
shot settings 0 no 150 "${SETTINGS}tap-on Button_Notification\n"
shot settings-dark 1 no 150 "$SETTINGS"
shot theme-dialog 0 no 160 "${SETTINGS}tap-on Button_Theme\n"
shot theme-dialog-dark 1 no 160 "${SETTINGS}tap-on Button_Theme\n"
QURAN='frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Quran\nframes 5\n'
shot recitations 0 no 200 "${QURAN}tap-on Button_Quran1\nframes 5\ntap-on Button_Sowar_AN_nas\n"
shot recitations-dark 1 no 200 "${QURAN}tap-on Button_Quran2\nframes 5\ntap-on Button_Play\n"
shot quran-pages 0 no 150 "${QURAN}tap-on Button_QuranP\n"
shot page-viewer 0 no 160 "${QURAN}tap-on Button_QuranP\nframes 5\ntap-on Button_Sowar_Al_Ikhlas\nframes 14\ntap 100 90\n"
shot page-viewer-dark 1 no 150 "${QURAN}tap-on Button_QuranP\nframes 5\ntap-on Button_Sowar_Al_Fatiha\n"
shot about-the-surahs 0 no 150 "${QURAN}tap-on Button_Anachid\n"
shot test-banner 0 no 130 'frames 55\ntap-on Button_Types\n' '2=1\n'
shot test-banner-dark 1 no 130 'frames 55\ntap-on Button_Types\n' '2=1\n'
# The prayer times in Makkah on a day of the official timetable, at a fixed time.
MAKKAH='[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\nname=مكة المكرمة\n[PrayerTimes]\nmethod=UmmAlQura\n'
TIMES='clock 2027-01-01T11:40:00\nframes 55\ntap-on Button_List\nframes 40\ntap-on Button_Prayer_Times\nframes 10\n'
shot prayer-times 0 no 130 "$TIMES" "$MAKKAH"
shot prayer-times-dark 1 no 130 "$TIMES" "$MAKKAH"
shot dawn-prayer-time 0 no 90 'clock 2027-01-01T11:40:00\nframes 55\ntap-on Button_PrayersList\n' "$MAKKAH"
shot dawn-prayer-time-dark 1 no 90 'clock 2027-01-01T11:40:00\nframes 55\ntap-on Button_PrayersList\n' "$MAKKAH"
shot prayer-settings 0 no 140 "${TIMES}tap-on Times_Settings_Link\n" "$MAKKAH"
shot place-chooser-dark 1 no 150 "${TIMES}tap-on Times_Settings_Link\nframes 5\ntap-on Setting_Place\nframes 5\ntap-on Key_Letter 20\ntap-on Key_Letter 21\n" "$MAKKAH"
