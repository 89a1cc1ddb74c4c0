#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of tests/e2e's scripts against the Windows program under wine:
#   e2e.sh SCRIPT PROGRAM.exe
# The scripts drive it as they drive the Linux program; wine draws a window
# frame that Xvfb alone does not, which moves the client area down from where
# the centred window would put it (E2E_FRAME: the largest offset allowed).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
export E2E_RUNNER="${WINE[*]}"
export E2E_FRAME=${E2E_FRAME:-32}
bash "$1" "$2"
status=$?
# Its X display is gone: the next test starts a fresh wineserver on its own.
wineserver -k 2>/dev/null
exit $status
