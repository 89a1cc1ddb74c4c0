#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# From the menu to the explanation screen: a name lights under the pointer, a
# click shows its picture and its text, the background puts the light out, and
# "メニュー" leads back. Qt's own options on the command line change nothing:
# the window is still shown here, and the text still starts at the list's left.
source "$(dirname "$0")/lib.sh"
start_x
start_program -reverse -platform offscreen -style windows
open_from_menu $MENU_EXPLANATION "器具説明"
[ "$w" = 768 ] && [ "$h" = 480 ] || fail "explanation screen is ${w}x${h}"
[ "$(visible_windows)" = 1 ] || fail "more than one window"

# Label1(3) ガスバーナー: cell x 12..166, y 120..138.
move_to $((x + 60)) $((y + 129))
screenshot
expect_pixel $((x + 162)) $((y + 129)) "#FF0000" "the name under the pointer is lit"
expect_pixel $((x + 162)) $((y + 109)) "#0000C0" "the name above is not"
expect_pixel $((x + 162)) $((y + 149)) "#0000C0" "the name below is not"
expect_pixel $((x + 162)) $((y + 139)) "#FFFF00" "a yellow line between them"
expect_pixel $((x + 300)) $((y + 250)) "#00FFFF" "nothing shown yet"

show_burner
expect_pixel $((x + 568)) $((y + 350)) "#000000" "the list's ground, left of its scroll bar"

move_to $((x + 180)) $((y + 80))             # the cyan field beside the picture
screenshot
expect_pixel $((x + 162)) $((y + 129)) "#0000C0" "the background puts the light out"

back_to_menu_and_quit
echo "e2e explanation: ok"
