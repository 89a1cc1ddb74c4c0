#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one QtTest program built for Windows under wine, on the offscreen
# platform linked into it, with the IPA faces the screens are designed in
# (env.sh puts them in the prefix):
#   run.sh PROGRAM.exe [QtTest arguments]
# Wine hides the host's QT_* variables from its programs, so the platform is
# an argument; and QtTest on Windows writes to the debugger, not to a stdout
# without a console, so its log goes to a file, printed afterwards.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
"${WINE[@]}" "$1" -platform offscreen -o "$(winepath -w "$log"),txt" "${@:2}"
status=$?
wineserver -w
cat "$log"
exit $status
