#!/usr/bin/env bash
# Runs one QtTest program built for Windows under wine, on the offscreen
# platform linked into it, with the IPA faces the screens are designed in:
#   run.sh PROGRAM.exe [QtTest arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
export QT_QPA_PLATFORM=offscreen
# Qt's offscreen platform on Windows reads font files from one folder.
fonts=$VERMINAS_WINE_BUILD/test-fonts
if [ ! -d "$fonts" ]; then
  mkdir -p "$fonts.part"
  cp /usr/share/fonts/opentype/ipafont-mincho/*.ttf "$fonts.part/" 2>/dev/null || true
  cp /usr/share/fonts/truetype/ipafont-mincho/*.ttf "$fonts.part/" 2>/dev/null || true
  mv "$fonts.part" "$fonts" 2>/dev/null || rm -rf "$fonts.part"
fi
export QT_QPA_FONTDIR=$(winepath -w "$fonts" 2>/dev/null)
set +e
"${WINE[@]}" "$@"
status=$?
wineserver -w
exit $status
