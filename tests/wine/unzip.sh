#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unzips verminas-win64.zip as a teacher would, into an empty folder, and checks
# what a teacher gets: every name kept (the Japanese ones carry the UTF-8
# flag, which Explorer and 7-Zip need), the programs and data side by side,
# the licences; the installer holds the same folder.
#   unzip.sh ZIP INSTALLER DESTINATION
set -euo pipefail
zip=$1 installer=$2 to=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$to"
mkdir -p "$to"
python3 - "$zip" <<'PY' || fail "zip names"
import sys, zipfile
bad = [i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()
       if not i.filename.isascii() and not i.flag_bits & 0x800]
if bad:
    sys.exit("without the UTF-8 flag: " + ", ".join(bad[:5]))
PY
(cd "$to" && LC_ALL=C.UTF-8 7z x -bd -y "$zip" >/dev/null) || fail "7-Zip could not extract it"
app="$to/ヴェルミナス"
for f in verminas.exe verminas-check.exe verminas-text-to-data.exe README.txt \
         器具/k1.gif 器具/k40.gif 説明/s1.txt 説明/s40.txt 説明/kippu.txt 音声/o.wav 音声/x.wav 音声/gokaku.wav \
         licenses/GPL-3.0-or-later.txt licenses/CC-BY-SA-4.0.txt licenses/OFL-1.1.txt licenses/qt/LGPL-3.0-only.txt licenses/qt/SOURCE.txt; do
  [ -s "$app/$f" ] || fail "$f is not in the zip"
done
grep -q "qt6-base" "$app/licenses/qt/SOURCE.txt" || fail "the Qt note names no source"
[ "$(head -c2 "$app/verminas.exe")" = MZ ] || fail "verminas.exe is no Windows program"
# The installer: NSIS, with the same files under the install folder.
7z l -ba "$installer" > "$to/installer.list" 2>/dev/null || fail "7-Zip cannot read the installer"
for f in verminas.exe 器具/k1.gif 説明/s1.txt 音声/o.wav licenses/qt/SOURCE.txt; do
  grep -qF "${f//\//\\}" "$to/installer.list" || grep -qF "$f" "$to/installer.list" || fail "$f is not in the installer"
done
echo "zip and installer: ok"
