# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for driving the built program under Xvfb with xdotool.
# Sourced by the e2e_*.sh scripts; $1 of the script is the program.
set -euo pipefail
PROGRAM=${1:?program}
WORK=$(mktemp -d)
LOG=$WORK/program.log
PID=
XPID=

cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$LOG" ] && sed 's/^/program: /' "$LOG" >&2; exit 1; }

start_x() {  # [WxH] the display's size, 1280x1024 unless given
  # Tests run side by side: one test at a time picks a display number nobody
  # holds and starts its server on it, under a lock that the server itself
  # does not inherit. -noreset: by default the server resets whenever its last
  # client leaves (the probe below, a program that ended), and a program that
  # connects during the reset, which takes long on a busy machine, is turned
  # away with "could not connect to display".
  local n size=${1:-1280x1024}
  exec 9>/tmp/verminas-e2e-xvfb.lock
  flock 9
  for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 9>&- &
    XPID=$!
    for _ in $(seq 100); do
      kill -0 "$XPID" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        flock -u 9; exec 9>&-
        return 0
      fi
      sleep 0.1
    done
    kill "$XPID" 2>/dev/null || true
    XPID=
  done
  flock -u 9; exec 9>&-
  fail "no X display"
}

# Starts the program from another working folder: its own folder is what counts.
# E2E_RUNNER runs it (wine, for the Windows program). Arguments go to the
# program, which takes none.
start_program() {
  (cd "$WORK" && exec env -u QT_QPA_PLATFORM ${E2E_RUNNER:-} "$PROGRAM" "$@" >"$LOG" 2>&1) &
  PID=$!
}

# Waits for a visible window with exactly this title; prints its id.
wait_window() {
  local title=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$title\""
}

# Prints the window's geometry as "x y w h".
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

visible_windows() { xdotool search --onlyvisible --name '.+' 2>/dev/null | wc -l; }

screenshot() { import -window root "$WORK/shot.png"; }

# Colour of a pixel of the last screenshot, as #RRGGBB.
pixel() {
  /usr/bin/convert "$WORK/shot.png" -format "%[hex:p{$1,$2}]" info: | sed 's/^/#/' | cut -c1-7
}

# On 説明 (its window at x, y), after ガスバーナー was clicked, from the last
# screenshot: the pixels drawn (not cyan) where the burner (176 x 283) lies,
# centred in the box 168..379 x 61..455; and the bright pixels of the list's
# first line, white text on black (anti-aliased).
burner_pixels() {
  /usr/bin/convert "$WORK/shot.png" -crop "176x283+$((x + 186))+$((y + 117))" -fill black +opaque '#00FFFF' \
    -fill white -opaque '#00FFFF' -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
first_line_pixels() {
  /usr/bin/convert "$WORK/shot.png" -crop "210x13+$((x + 381))+$((y + 141))" -colorspace Gray \
    -threshold 60% -format '%[fx:int(mean*w*h+0.5)]' info:
}

# On 説明 (its window at x, y): clicks ガスバーナー, then checks that its picture
# and the first line of its text are drawn; $1 names where they are read from.
show_burner() {  # [folder]
  click_at $((x + 60)) $((y + 129))
  screenshot
  local drawn first
  drawn=$(burner_pixels)
  [ "$drawn" -gt 5000 ] || fail "no picture${1:+ from $1/器具} in the box ($drawn pixels drawn)"
  first=$(first_line_pixels)
  [ "$first" -gt 30 ] || fail "no text${1:+ from $1/説明} on the list's first line ($first bright pixels)"
}

expect_pixel() {  # x y colour what
  local got; got=$(pixel "$1" "$2")
  [ "${got^^}" = "${3^^}" ] || fail "$4: pixel ($1,$2) is $got, expected $3"
}

# Pointer actions, each its own call with a pause, as a real hand gives them.
move_to() { xdotool mousemove "$1" "$2"; sleep 0.2; }
click_at() { move_to "$1" "$2"; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.3; }
drag() {  # x1 y1 x2 y2
  move_to "$1" "$2"; xdotool mousedown 1; sleep 0.2
  xdotool mousemove "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))"; sleep 0.2
  move_to "$3" "$4"; xdotool mouseup 1; sleep 0.3
}

# Menu buttons by the y of their centre in the window (all at x 675).
MENU_EXPLANATION=238
MENU_DRILL=299
MENU_QUIT=417

# From the open menu, clicks one of its buttons and waits for the screen it
# opens; leaves that window's place and size in x, y, w and h.
open_from_menu() {  # button-y title
  local win
  win=$(wait_window "メニュー")
  read -r x y _ _ < <(geometry "$win")
  click_at $((x + 675)) $((y + $1))
  win=$(wait_window "$2")
  read -r x y w h < <(geometry "$win")
}

# From 説明 or ドリル (their メニュー button at the top right) back to the menu,
# then 終　　　了: the program ends with status 0.
back_to_menu_and_quit() {
  click_at $((x + 693)) $((y + 34))
  local win
  win=$(wait_window "メニュー")
  [ "$(visible_windows)" = 1 ] || fail "more than one window after going back"
  read -r x y _ _ < <(geometry "$win")
  click_at $((x + 675)) $((y + MENU_QUIT))
  wait_exit 0
}

wait_exit() {  # expected status
  local status
  for _ in $(seq 50); do
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID" && status=0 || status=$?
      PID=
      [ "$status" = "$1" ] || fail "program ended with $status, expected $1"
      return 0
    fi
    sleep 0.1
  done
  fail "program did not end"
}
