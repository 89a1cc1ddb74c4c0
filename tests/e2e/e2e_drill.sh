#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill with a real pointer: two names onto their own pictures (a ○, the
# name's slot emptied, the picture gone), one onto another picture (a ×, the
# name kept), and the marks going again by themselves.
source "$(dirname "$0")/lib.sh"
start_x
start_program
open_from_menu $MENU_DRILL "器具ドリル"
[ "$w" = 768 ] && [ "$h" = 480 ] || fail "drill is ${w}x${h}"

# Window-relative places, in pixels (twips / 15).
name_at() { # index -> "x y" of the name label's middle
  local i=$1
  if [ "$i" -lt 20 ]; then echo "$((x + 89)) $((y + 69 + 20 * i))"; else echo "$((x + 677)) $((y + 69 + 20 * (i - 20)))"; fi
}
# Pixels of a window-relative rectangle of the last screenshot that have this
# colour, or come within fuzz of it.
count() { # left top width height colour [fuzz]
  /usr/bin/convert "$WORK/shot.png" -crop "$3x$4+$((x + $1))+$((y + $2))" +repage -fuzz "${6:-0}%" \
    -fill black +opaque "$5" -fill white -opaque "$5" -format '%[fx:round(mean*w*h)]' info:
}
# Press on a name, move in two steps, release; then look at once, before the mark goes.
drop() { # name-index to-x to-y (window-relative)
  read -r fx fy < <(name_at "$1")
  move_to "$fx" "$fy"
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove $(( (fx + x + $2) / 2 )) $(( (fy + y + $3) / 2 )); sleep 0.2
  xdotool mousemove $((x + $2)) $((y + $3)); sleep 0.2
  xdotool mouseup 1; sleep 0.1
  screenshot
  # E2E_SHOTS=<folder> keeps each look for a person to see.
  [ -z "${E2E_SHOTS:-}" ] || cp "$WORK/shot.png" "$E2E_SHOTS/drop-$1.png"
}
label_rect() { # index -> "left top width height"
  local i=$1
  if [ "$i" -lt 20 ]; then echo "12 $((60 + 20 * i)) 155 19"; else echo "600 $((60 + 20 * (i - 20))) 155 19"; fi
}
expect_emptied() { # index
  read -r l t lw lh < <(label_rect "$1")
  [ "$(count "$l" "$t" "$lw" "$lh" '#0000C0')" = $((lw * lh)) ] || fail "name $1 is not an empty dark-blue slot"
}
expect_named() { # index
  read -r l t lw lh < <(label_rect "$1")
  [ "$(count "$l" "$t" "$lw" "$lh" '#FFFFFF' 50)" -gt 40 ] || fail "name $1 lost its caption"
  [ "$(count "$l" "$t" "$lw" "$lh" '#FF0000')" = 0 ] || fail "name $1 is still red"
}
# The marks share one square, 294,147 to 481,334.
expect_ring() {
  [ "$(count 294 147 187 187 '#FF0000')" -gt 1500 ] || fail "$1: no red mark"
  expect_pixel $((x + 387)) $((y + 240)) "#FFFFFF" "$1: the ○'s hollow middle"
}
expect_no_mark() {
  [ "$(count 294 147 187 187 '#FFFFFF')" -lt 200 ] || fail "$1: a mark is still shown"
}

screenshot
[ -z "${E2E_SHOTS:-}" ] || cp "$WORK/shot.png" "$E2E_SHOTS/start.png"
expect_named 7
expect_named 11
before=$(pixel $((x + 507)) $((y + 371)))
[ "$before" != "#00FFFF" ] || fail "picture 7 is not drawn"

# 共せんびん onto its picture (page 0, 475,309 64x125).
drop 7 507 371
expect_ring "right drop of 7"
expect_emptied 7
expect_pixel $((x + 507)) $((y + 371)) "#00FFFF" "picture 7 taken away"
sleep 1.7
screenshot
expect_no_mark "1.7 s after the first drop"

# シャーレ onto its picture (348,109 76x42).
drop 11 386 130
expect_ring "right drop of 11"
expect_emptied 11
expect_pixel $((x + 386)) $((y + 130)) "#00FFFF" "picture 11 taken away"
sleep 1.7

# 水浴なべ onto the gas-washing bottle (483,172 60x121): a ×, its strokes crossing at the middle.
drop 14 513 232
[ "$(count 294 147 187 187 '#FF0000')" -gt 1500 ] || fail "wrong drop: no red mark"
centre=$(pixel $((x + 387)) $((y + 240)))
[ "$centre" != "#FFFFFF" ] || fail "wrong drop: the mark is a ○"
expect_named 14
[ "$(count 483 172 60 121 '#00FFFF')" -lt 5000 ] || fail "picture 17 went away"
sleep 1.7
screenshot
expect_no_mark "1.7 s after the wrong drop"

back_to_menu_and_quit
echo "e2e drill: ok"
