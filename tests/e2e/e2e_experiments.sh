#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil goes from the menu through all four experiment screens by their
# buttons, points at one part on each and sees its name, shows and hides the
# precautions on 蒸留, opens and closes the stopcock, and goes back to the menu.
source "$(dirname "$0")/lib.sh"
start_x
start_program

# Screen coordinates of a point given in twips of the open window's client area.
at() { echo $((X + $1 / 15)) $((Y + $2 / 15)); }
point() { move_to $(at "$1" "$2"); }
press() { click_at $(at "$1" "$2"); }
open_window() {
  local win; win=$(wait_window "$1")
  read -r X Y W H < <(geometry "$win")
  [ "$W" = 766 ] && [ "$H" = 478 ] || fail "$1 is ${W}x${H}"
  [ "$(visible_windows)" = 1 ] || fail "more than one window with $1"
}
# How much of a rectangle (twips) of the last screenshot has this colour, 0 to 1.
share() {  # left top width height colour
  /usr/bin/convert "$WORK/shot.png" -crop "$(($3 / 15))x$(($4 / 15))+$((X + $1 / 15))+$((Y + $2 / 15))" +repage \
    -fill black +opaque "$5" -fill white -opaque "$5" -format '%[fx:mean]' info:
}
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# A part-name label is shown: red ground with writing on it.
expect_name() {  # what left top width height
  screenshot
  local red; red=$(share "$2" "$3" "$4" "$5" '#FF0000')
  more_than "$red" 0.4 && more_than 0.95 "$red" || fail "no name label \"$1\" (red share $red)"
}
expect_no_name() {
  screenshot
  more_than "$(share "$2" "$3" "$4" "$5" '#FF0000')" 0.2 && fail "name label \"$1\" still shown" || true
}
digest() {  # left top width height: a hash of that part of a fresh screenshot
  screenshot
  /usr/bin/convert "$WORK/shot.png" -crop "$(($3 / 15))x$(($4 / 15))+$((X + $1 / 15))+$((Y + $2 / 15))" +repage rgb:- | md5sum | cut -c1-32
}

read -r X Y W H < <(geometry "$(wait_window "メニュー")")
press 10125 5355                      # 実 験 装 置

# 蒸留: the condenser is named; the precautions come with the button and go
# with the first move over the background.
open_window "蒸留"
point 7965 3517                       # inside the condenser zone, clear of the stand
expect_name "リービッヒ冷却器" 7395 2730 2085 330
press 7552 6645                       # 実験上の注意点
screenshot
more_than "$(share 525 5175 4950 1965 '#0000FF')" 0.5 || fail "precaution list not shown"
more_than "$(share 3900 3645 915 585 '#FF0000')" 0.25 || fail "arrow to the liquid not shown"
more_than "$(share 9405 1860 585 915 '#FF0000')" 0.25 || fail "arrow to the water inlet not shown"
more_than "$(share 9435 4335 915 585 '#FF0000')" 0.25 || fail "arrow to the receiving flask's open mouth not shown"
expect_name "リービッヒ冷却器" 7395 2730 2085 330   # the light stays while the pointer is on the button
point 11000 6900                      # the background
screenshot
more_than "$(share 525 5175 4950 1965 '#0000FF')" 0.1 && fail "precaution list still shown"
more_than "$(share 3900 3645 915 585 '#FF0000')" 0.1 && fail "arrow still shown"
expect_no_name "リービッヒ冷却器" 7395 2730 2085 330

# 中和滴定: the burette.
press 1510 555                        # 中和滴定
open_window "中和滴定"
point 6337 3000
expect_name "ビュレット" 6690 1785 1365 330

# キップの装置: the gas-collecting bottle; the stopcock opens and closes.
press 7075 555                        # キップの装置
open_window "キップの装置"
point 9200 4600
expect_name "集気びん" 8610 3240 1230 330
point 11000 6900                      # off the bottle, so that no outline is in the pictures compared
closed=$(digest 6045 1920 3735 3525)
caption_closed=$(digest 6600 6015 2745 480)
press 7972 6255                       # コックを開く
opened=$(digest 6045 1920 3735 3525)
[ "$opened" != "$closed" ] || fail "the stopcock button did not change the picture"
[ "$(digest 6600 6015 2745 480)" != "$caption_closed" ] || fail "the stopcock button kept its caption"
press 7972 6255                       # コックを閉じる
[ "$(digest 6045 1920 3735 3525)" = "$closed" ] || fail "closing the stopcock did not bring back the closed picture"

# 気体の乾燥: the second wash bottle.
press 7075 555                        # 気体の乾燥
open_window "気体の乾燥"
point 8655 4000
expect_name "洗気びん" 7920 2655 1410 330

press 9865 555                        # メニュー
read -r X Y W H < <(geometry "$(wait_window "メニュー")")
press 10125 6255                      # 終　　　了
wait_exit 0
echo "e2e experiments: ok"
