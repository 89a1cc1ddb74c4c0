#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy of the program on a machine where no font draws Japanese (fontconfig
# sees DejaVu only). With the fonts folder beside it, the menu is drawn in the
# carried IPA Mincho as it is with the installed one; without that folder, a
# message in Japanese and English names the font package and the program ends
# with status 1.
source "$(dirname "$0")/lib.sh"
built=$(dirname "$PROGRAM")
mkdir -p "$WORK/program" "$WORK/fontcache"
cp "$PROGRAM" "$WORK/program/"
cp -r "$built/器具" "$built/説明" "$built/音声" "$built/fonts" "$WORK/program/"
cat > "$WORK/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$WORK/fontcache</cachedir></fontconfig>
EOF
PROGRAM="$WORK/program/$(basename "$PROGRAM")"
start_x

# The white pixels of the menu's title text, from the last screenshot.
title_pixels() {
  /usr/bin/convert "$WORK/shot.png" -crop "489x83+$((x + 139))+$((y + 29))" -fill black +opaque '#FFFFFF' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
menu_and_quit() {  # saves the menu's client area as $1
  start_program
  local win
  win=$(wait_window "メニュー")
  read -r x y w h < <(geometry "$win")
  screenshot
  /usr/bin/convert "$WORK/shot.png" -crop "${w}x${h}+$x+$y" +repage "$WORK/$1"
  click_at $((x + 675)) $((y + MENU_QUIT))
  wait_exit 0
}

menu_and_quit installed.png
installed=$(title_pixels)
export FONTCONFIG_FILE=$WORK/fonts.conf
menu_and_quit carried.png
carried=$(title_pixels)
differ=$(/usr/bin/compare -metric AE "$WORK/installed.png" "$WORK/carried.png" null: 2>&1 || true)
echo "title text: $installed white pixels in the installed font, $carried in the carried one ($differ pixels of the menu differ: without the system's font settings the edges are smoothed differently)"
# The same face: the title's text covers the same area, within 5 %.
[ "$installed" -gt 2000 ] && [ $((carried * 100 / installed)) -ge 95 ] && [ $((carried * 100 / installed)) -le 105 ] ||
  fail "the title is not drawn in the carried font ($carried white pixels, $installed with the installed one)"
[ -n "${VERMINAS_E2E_KEEP:-}" ] && cp "$WORK/installed.png" "$WORK/carried.png" "$VERMINAS_E2E_KEEP/"

rm -r "$WORK/program/fonts"
start_program
box=$(wait_window "ヴェルミナス")
read -r bx by bw bh < <(geometry "$box")
grep -q "fonts-ipafont-mincho" "$LOG" || fail "no word of the font package on stderr"
grep -q "日本語" "$LOG" && grep -q "No font" "$LOG" || fail "the message is not in Japanese and English"
[ "$(visible_windows)" = 1 ] || fail "a screen opened beside the message"
click_at $((bx + bw - 52)) $((by + bh - 23))  # OK
wait_exit 1
echo "e2e fonts: ok"
