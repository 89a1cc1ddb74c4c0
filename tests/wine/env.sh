# SPDX-License-Identifier: GPL-3.0-or-later
# The wine set-up the Windows tests share, sourced with the Windows build
# folder in VERMINAS_WINE_BUILD: a wine prefix of their own (made once, in that
# folder), no debug chatter, no Mono or Gecko prompts. The programs run as on
# Japanese Windows: wine takes the locale (code page 932) from LC_ALL, which
# is given to wine alone (WINE below), not to the tools around it; the host
# needs that locale (scripts/build-windows makes it) for wine to give X the
# windows' Japanese titles.
: "${VERMINAS_WINE_BUILD:?the Windows build folder}"
export WINEPREFIX=${VERMINAS_WINEPREFIX:-$VERMINAS_WINE_BUILD/wine}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE=(env LC_ALL=ja_JP.UTF-8 wine)

if [ ! -f "$WINEPREFIX/.ready" ]; then
  (
    flock 8
    if [ ! -f "$WINEPREFIX/.ready" ]; then
      rm -rf "$WINEPREFIX"
      LC_ALL=ja_JP.UTF-8 wineboot -i >/dev/null 2>&1
      # Wine passes no QT_* variable of the host's to its programs: the
      # offscreen platform's font folder (the IPA faces) is set in the prefix.
      mkdir -p "$WINEPREFIX/drive_c/test-fonts"
      cp /usr/share/fonts/opentype/ipafont-mincho/*.ttf "$WINEPREFIX/drive_c/test-fonts/"
      wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ /d 'C:\test-fonts' /f >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.ready"
    fi
  ) 8>"$VERMINAS_WINE_BUILD/wine.lock"
fi
