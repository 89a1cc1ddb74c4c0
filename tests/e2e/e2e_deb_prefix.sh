#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a fresh prefix, then everything used as installed:
# the programs and their data together in lib/verminas, relative links in bin,
# the desktop entry, icons and AppStream metainfo valid together; the checker
# started through its link finds the installed data clean; the program
# started through its link from another folder shows a picture and a text
# read from lib/verminas.
source "$(dirname "$0")/lib.sh"
build=$(cd "$(dirname "$PROGRAM")" && pwd)
prefix=$WORK/prefix
cmake --install "$build" --prefix "$prefix" > "$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
lib=$(realpath "$prefix/lib/verminas")

for p in verminas verminas-check; do
  [ -f "$lib/$p" ] && [ ! -L "$lib/$p" ] && [ -x "$lib/$p" ] || fail "lib/verminas/$p is not an executable file"
  [ "$(readlink "$prefix/bin/$p")" = "../lib/verminas/$p" ] || fail "bin/$p is not a link to ../lib/verminas/$p"
done
ls "$lib"/*.so* > /dev/null 2>&1 && fail "a library beside the program: $(ls "$lib"/*.so*)"
[ -f "$prefix/bin/verminas-text-to-data" ] && [ -x "$prefix/bin/verminas-text-to-data" ] || fail "no bin/verminas-text-to-data"
for d in 器具 説明 音声; do
  diff -r "$build/$d" "$lib/$d" > /dev/null || fail "installed $d differs from the build's"
done
[ "$(ls "$lib/器具" | wc -l) $(ls "$lib/説明" | wc -l) $(ls "$lib/音声" | wc -l)" = "40 46 3" ] || fail "data folders incomplete"
# IPA Mincho for a machine without a Japanese Mincho, with its licence.
for f in ipam.ttf ipamp.ttf IPA_Font_License_Agreement_v1.0.txt; do
  [ -s "$lib/fonts/$f" ] || fail "no fonts/$f beside the installed program"
done

share=$prefix/share
desktop=$(ls "$share"/applications/*.desktop)
[ "$(wc -l <<< "$desktop")" = 1 ] || fail "not one desktop entry: $desktop"
id=$(basename "$desktop" .desktop)
for line in "Name=ヴェルミナス" "Exec=verminas" "Icon=verminas" "Categories=Education;Science;Chemistry;"; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
for s in 16 32 48 64 128 256; do
  [ "$(/usr/bin/convert "$share/icons/hicolor/${s}x$s/apps/verminas.png" -format '%wx%h' info:)" = "${s}x$s" ] || fail "icon ${s}x$s"
done
[ -s "$share/icons/hicolor/scalable/apps/verminas.svg" ] || fail "no scalable icon"
[ -s "$share/metainfo/$id.metainfo.xml" ] || fail "no metainfo named after $id"
command -v desktop-file-validate appstreamcli > /dev/null || fail "validators missing (desktop-file-utils, appstream)"
out=$(desktop-file-validate --no-hints "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
# The tree as a whole: metainfo, the desktop entry it launches and the icon.
out=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
grep -qE '^ *[EWIP]: ' <<< "$out" && fail "appstreamcli validate-tree: $out"
out=$(appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli validate: $out"
grep -qE '^ *[EWIP]: ' <<< "$out" && fail "appstreamcli validate: $out"

# With no argument the checker looks beside its real self, through the link.
out=$(cd "$WORK" && "$prefix/bin/verminas-check") || fail "verminas-check on the installed data: $out"
[ "$(head -1 <<< "$out")" = "検査するフォルダー: $lib" ] || fail "the checker looked elsewhere: $out"

PROGRAM=$prefix/bin/verminas
start_x
start_program
win=$(wait_window "メニュー")
[ "$(readlink "/proc/$PID/exe")" = "$lib/verminas" ] || fail "running $(readlink "/proc/$PID/exe")"
open_from_menu $MENU_EXPLANATION "器具説明"
show_burner lib/verminas
back_to_menu_and_quit
echo "e2e install tree: ok"
