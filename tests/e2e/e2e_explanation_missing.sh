#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy of the program whose ガスバーナー picture is missing: clicking the name
# shows the message that names the file over the screen, then the program ends
# with status 1.
source "$(dirname "$0")/lib.sh"
built=$(dirname "$PROGRAM")
mkdir -p "$WORK/program"
cp "$PROGRAM" "$WORK/program/"
cp -r "$built/器具" "$built/説明" "$built/音声" "$WORK/program/"
rm "$WORK/program/器具/k4.gif"
PROGRAM="$WORK/program/$(basename "$PROGRAM")"
start_x
start_program
open_from_menu $MENU_EXPLANATION "器具説明"
click_at $((x + 60)) $((y + 129))            # ガスバーナー
box=$(wait_window "ヴェルミナス")
xdotool search --onlyvisible --name "^器具説明\$" >/dev/null || fail "the screen is gone behind the message"
screenshot
expect_pixel $((x + 162)) $((y + 129)) "#FF0000" "the chosen name is lit behind the message"
expect_pixel $((x + 270)) $((y + 380)) "#00FFFF" "no picture behind the message"
read -r bx by bw bh < <(geometry "$box")
[ "$bw" -gt 200 ] && [ "$bh" -gt 80 ] || fail "no message box (${bw}x${bh})"
# Its wording, naming the file, is checked by the unit tests; OK (bottom right) ends the program.
click_at $((bx + bw - 52)) $((by + bh - 23))
wait_exit 1
echo "e2e explanation, missing picture: ok"
