#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screens a teacher sees first, each kept as a picture of its window in
# $E2E_SHOTS: the menu, 器具説明 with ガスバーナー's picture and text (e2e_explanation
# checks the text), the drill
# with a ○ after a right drop, and キップの装置 with a part named.
#   e2e_shots.sh PROGRAM
source "$(dirname "$0")/../e2e/lib.sh"
shots=${E2E_SHOTS:?a folder for the pictures}
mkdir -p "$shots"
keep() {  # name: the open window (at x, y) from a fresh screenshot
  screenshot
  /usr/bin/convert "$WORK/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png"
}
start_x
start_program

read -r x y w h < <(geometry "$(wait_window "メニュー")")
keep menu

open_from_menu $MENU_EXPLANATION "器具説明"
click_at $((x + 60)) $((y + 129))                # ガスバーナー
move_to $((x + 180)) $((y + 80))                 # off the names
keep explanation
[ "$(burner_pixels)" -gt 5000 ] || fail "no picture on 器具説明"
click_at $((x + 693)) $((y + 34))                # メニュー

open_from_menu $MENU_DRILL "器具ドリル"
# 共せんびん (the eighth name) onto its picture: a ○.
move_to $((x + 89)) $((y + 69 + 20 * 7))
xdotool mousedown 1; sleep 0.2
xdotool mousemove $((x + 300)) $((y + 300)); sleep 0.2
move_to $((x + 507)) $((y + 371))
xdotool mouseup 1; sleep 0.1
keep drill
expect_pixel $((x + 387)) $((y + 240)) "#FFFFFF" "the ○'s hollow middle"
sleep 1.7
click_at $((x + 693)) $((y + 34))                # メニュー

read -r x y w h < <(geometry "$(wait_window "メニュー")")
click_at $((x + 10125 / 15)) $((y + 5355 / 15))  # 実 験 装 置
read -r x y w h < <(geometry "$(wait_window "蒸留")")
click_at $((x + 1510 / 15)) $((y + 555 / 15))    # 中和滴定
read -r x y w h < <(geometry "$(wait_window "中和滴定")")
click_at $((x + 7075 / 15)) $((y + 555 / 15))    # キップの装置
read -r x y w h < <(geometry "$(wait_window "キップの装置")")
move_to $((x + 9200 / 15)) $((y + 4600 / 15))    # 集気びん, named under the pointer
keep kipp
click_at $((x + 9865 / 15)) $((y + 555 / 15))    # メニュー
read -r x y w h < <(geometry "$(wait_window "メニュー")")
click_at $((x + 675)) $((y + MENU_QUIT))
wait_exit 0
echo "e2e shots: ok ($shots)"
