#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts at the menu, centred, as designed, and "終　　　了" ends it.
source "$(dirname "$0")/lib.sh"
start_x
start_program
win=$(wait_window "メニュー")
read -r x y w h < <(geometry "$win")
[ "$w" = 768 ] && [ "$h" = 480 ] || fail "menu is ${w}x${h}"
# Under wine (E2E_FRAME set) the window's frame, not drawn here, moves the client area by up to that much.
dx=$((x - (1280 - 768) / 2)) dy=$((y - (1024 - 480) / 2)) slack=${E2E_FRAME:-0}
[ "${dx#-}" -le "$slack" ] && [ "${dy#-}" -le "$slack" ] || fail "menu not centred: $x,$y"
[ "$(visible_windows)" = 1 ] || fail "more than one window"
screenshot
expect_pixel $((x + 20)) $((y + 20)) "#00FFFF" "cyan ground"
expect_pixel $((x + 145)) $((y + 35)) "#0000FF" "title band"
expect_pixel $((x + 625)) $((y + 238)) "#FF8080" "button face"
# Title text is white on the band somewhere in its middle row.
white=$(/usr/bin/convert "$WORK/shot.png" -crop "489x83+$((x + 139))+$((y + 29))" -fill black +opaque '#FFFFFF' -format '%[fx:mean*w*h]' info:)
[ "${white%.*}" -gt 200 ] || fail "no white title text ($white)"
# 終　　　了 (Command4): 9270,5985 twips -> 618,399 px
click_at $((x + 675)) $((y + 417))
wait_exit 0
echo "e2e menu: ok"
