#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a school gets it: made by CPack, installed with apt,
# started as the desktop entry starts it (/usr/bin/verminas, from another
# folder), with every library it loads coming from a package that its Depends
# bring in, so a fresh Debian 12 gets them too; then purged again.
# It changes the system's packages, so it needs root and dpkg; otherwise, or
# when verminas is already installed here, it is skipped (status 77).
source "$(dirname "$0")/lib.sh"
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
command -v dpkg > /dev/null && command -v apt-get > /dev/null || skip "no dpkg or apt-get"
installed() { dpkg-query -W -f='${Status}' verminas 2> /dev/null | grep -q 'ok installed'; }
installed && skip "verminas is installed on this system already; leaving it alone"
command -v dpkg-shlibdeps > /dev/null || fail "CPack needs dpkg-shlibdeps (dpkg-dev)"
command -v desktop-file-validate appstreamcli > /dev/null || fail "validators missing (desktop-file-utils, appstream)"

build=$(cd "$(dirname "$PROGRAM")" && pwd)
(cd "$WORK" && cpack --config "$build/CPackConfig.cmake" -B "$WORK/pkg") > "$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/pkg/verminas_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-ipafont-mincho libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
grep -q multimedia <<< "$depends" && fail "Depends still brings Qt Multimedia: $depends"
# PulseAudio's client library is loaded only when the drill plays, and without
# it the drill is silent: recommended.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )libpulse0( |,|$)" <<< "$recommends" || fail "Recommends lacks libpulse0: $recommends"
dpkg-deb -c "$deb" > "$WORK/contents"
grep -qF './usr/bin/verminas -> ../lib/verminas/verminas' "$WORK/contents" || fail "no /usr/bin/verminas link in the package"
# The package depends on fonts-ipafont-mincho and carries no copy of its faces.
! grep -qE '\.(ttf|otf)$|/fonts/' "$WORK/contents" || fail "the package carries fonts of its own"
grep -qE '\.so(\.|$)' "$WORK/contents" && fail "a library of our own in the package: $(grep -E '\.so(\.|$)' "$WORK/contents")"

uninstall() {
  installed && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=120 verminas > /dev/null 2>&1
  installed && dpkg --purge verminas > /dev/null 2>&1
  true
}
trap 'cleanup; uninstall' EXIT
chmod 755 "$WORK" "$WORK/pkg"  # apt reads local packages as its own unprivileged user
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" \
  > "$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log" >&2; fail "apt-get install failed"; }
installed || fail "verminas is not installed after apt-get install"

[ "$(readlink -f /usr/bin/verminas)" = /usr/lib/verminas/verminas ] || fail "/usr/bin/verminas does not lead to /usr/lib/verminas/verminas"
[ "$(readlink -f /usr/bin/verminas-check)" = /usr/lib/verminas/verminas-check ] || fail "/usr/bin/verminas-check"
id=$(basename "$(dpkg -L verminas | grep '^/usr/share/applications/.*\.desktop$')" .desktop)
[ -n "$id" ] || fail "no desktop entry installed"
out=$(desktop-file-validate --no-hints "/usr/share/applications/$id.desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
grep -qE '^ *[EWIP]: ' <<< "$out" && fail "appstreamcli: $out"
out=$(cd "$WORK" && verminas-check) || fail "verminas-check on the installed data: $out"
[ "$(head -1 <<< "$out")" = "検査するフォルダー: /usr/lib/verminas" ] || fail "the checker looked elsewhere: $out"

PROGRAM=/usr/bin/verminas
start_x
# A sound server named, though none answers: the drill then loads PulseAudio's
# client library, so its libraries are checked against the Depends and
# Recommends too. Whatever libpulse makes goes into a home folder of the
# test's own.
mkdir -p "$WORK/home"
PULSE_SERVER=unix:$WORK/no-sound-server HOME=$WORK/home start_program
win=$(wait_window "メニュー")
[ "$(readlink "/proc/$PID/exe")" = /usr/lib/verminas/verminas ] || fail "running $(readlink "/proc/$PID/exe")"
open_from_menu $MENU_EXPLANATION "器具説明"
show_burner /usr/lib/verminas
click_at $((x + 589)) $((y + 34))            # 器具ドリル: the sound players load
wait_window "器具ドリル" > /dev/null
sleep 1
kill -0 "$PID" 2> /dev/null || fail "the program ended on the drill"
grep -q '/libpulse\.so\.0' "/proc/$PID/maps" || fail "the drill did not load PulseAudio's client library"
grep -q libQt6Multimedia "/proc/$PID/maps" && fail "Qt Multimedia is loaded"

# Every shared object and font file in the running program belongs to a
# package that the package's dependencies reach. Qt also loads whatever
# optional plugins this system has (with their own libraries), and its xcb
# plugin opens libXcursor when there is one; a fresh system simply has fewer.
reach() {
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$@" 2> /dev/null | grep -v '^ ' | tr -d '<>' | sort -u
}
owner() { local o; o=$(dpkg -S "$1" 2> /dev/null || dpkg -S "${1#/usr}" 2> /dev/null || true); o=${o%%: *}; echo "${o%%:*}"; }
recommended=$(sed 's/([^)]*)//g; s/,/ /g' <<< "$recommends")
# shellcheck disable=SC2086 # one word a package
closure=$(reach verminas $recommended)
awk '$6 ~ /\.(so[.0-9]*|ttf|otf|ttc)$/ { print $6 }' "/proc/$PID/maps" | sort -u > "$WORK/loaded"
optional=(libxcursor1)
while read -r so; do
  case $so in */qt6/plugins/*) p=$(owner "$so"); grep -qxF "$p" <<< "$closure" || optional+=("$p") ;; esac
done < "$WORK/loaded"
allowed=$(printf '%s\n' "$closure" "$(reach "${optional[@]}")")
missing=()
while read -r so; do
  p=$(owner "$so")
  [ -n "$p" ] && grep -qxF "$p" <<< "$allowed" || missing+=("$so (${p:-no package})")
done < "$WORK/loaded"
[ ${#missing[@]} = 0 ] || fail "loaded from packages the Depends do not bring: ${missing[*]}"
echo "$(wc -l < "$WORK/loaded") shared objects and fonts loaded, all from the dependencies (optional here: ${optional[*]})"

kill "$PID"
wait "$PID" 2> /dev/null || true
PID=
uninstall
installed && fail "verminas is still installed after purging"
[ ! -e /usr/lib/verminas ] || fail "/usr/lib/verminas left behind"
echo "e2e deb: ok"
