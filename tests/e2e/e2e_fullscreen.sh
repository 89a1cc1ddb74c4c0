#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a 1280 x 800 projector F11 fills the display with the menu drawn 5/3 as
# large; a click at the scaled place opens the drill, full screen too; its
# メニュー button, scaled, goes back; Esc brings the window back as designed.
source "$(dirname "$0")/lib.sh"
start_x 1280x800
start_program
win=$(wait_window "メニュー")
read -r x y w h < <(geometry "$win")
click_at $((x + 20)) $((y + 20))  # the bare ground: the keys go to the window
xdotool key F11

# Waits until the window titled $1 covers the whole display.
wait_full() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && [ "$(geometry "$id")" = "0 0 1280 800" ] && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "$1 does not fill the display (${id:+$(geometry "$id")})"
}
s() { echo $(($1 * 5 / 3)); }  # a designed pixel's place at 5/3

wait_full "メニュー"
screenshot
expect_pixel "$(s 20)" "$(s 20)" "#00FFFF" "cyan ground"
expect_pixel "$(s 145)" "$(s 35)" "#0000FF" "title band"
expect_pixel "$(s 625)" "$(s 238)" "#FF8080" "button face"
click_at "$(s 675)" "$(s "$MENU_DRILL")"
wait_full "器具ドリル"
[ "$(visible_windows)" = 1 ] || fail "more than one window"
screenshot
expect_pixel "$(s 20)" "$(s 20)" "#0000FF" "drill's prompt band"
click_at "$(s 693)" "$(s 34)"
wait_full "メニュー"
xdotool key Escape
win=$(wait_window "メニュー")
for _ in $(seq 50); do
  read -r x y w h < <(geometry "$win")
  [ "$w" = 768 ] && [ "$h" = 480 ] && break
  sleep 0.1
done
[ "$w" = 768 ] && [ "$h" = 480 ] || fail "Esc left the menu ${w}x${h}"
sleep 0.3
read -r x y w h < <(geometry "$win")
click_at $((x + 675)) $((y + MENU_QUIT))
wait_exit 0
echo "e2e fullscreen: ok"
