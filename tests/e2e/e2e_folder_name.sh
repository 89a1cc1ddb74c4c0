#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy of the program in a folder whose name is not UTF-8, as unzip makes
# from an archive written on Windows with Shift_JIS names (理科 here): the
# program still finds its data beside it.
source "$(dirname "$0")/lib.sh"
built=$(dirname "$PROGRAM")
folder="$WORK/"$'\x97\x9d\x89\xc8'
mkdir -p "$folder"
cp "$PROGRAM" "$folder/"
cp -r "$built/器具" "$built/説明" "$built/音声" "$folder/"
PROGRAM="$folder/$(basename "$PROGRAM")"
start_x
start_program
open_from_menu $MENU_EXPLANATION "器具説明"
show_burner
xdotool search --onlyvisible --name "^ヴェルミナス\$" >/dev/null 2>&1 && fail "a message instead of the picture"
back_to_menu_and_quit
echo "e2e folder name: ok"
