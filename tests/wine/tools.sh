#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teachers' tools from the unzipped folder, under wine, as at a Windows
# command prompt: verminas-text-to-data.exe writes what the Linux converter
# writes (Windows' own code page 932, CR LF) and refuses a character code
# page 932 lacks without touching the target; verminas-check.exe passes the
# shipped data and names a broken file.
#   tools.sh FOLDER   (the unzipped ヴェルミナス)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"  # its X display, scratch folder and fail
source "$here/env.sh"
app=$1
start_x  # the checker runs on Windows' own platform, which wine shows on X
cd "$WORK"

printf '蒸留は、液体を熱して\r\n～①の順に\nＡ' > text.txt
"${WINE[@]}" "$app/verminas-text-to-data.exe" text.txt out.txt 2>err.txt || fail "converter: $(cat err.txt)"
printf '蒸留は、液体を熱して\r\n～①の順に\r\nＡ\r\n' | iconv -f UTF-8 -t CP932 > expected.txt
cmp -s out.txt expected.txt || fail "converted text differs: $(od -An -tx1 out.txt | head -3)"

printf 'ok\n' > old.txt && cp old.txt kept.txt
printf '一行目\n吉と𠮷\n' > bad.txt
"${WINE[@]}" "$app/verminas-text-to-data.exe" bad.txt kept.txt 2>err.txt && fail "a character outside code page 932 was converted"
grep -q 'bad.txt:2:3: 「𠮷」（U+20BB7）' err.txt || fail "the converter did not name the character: $(cat err.txt)"
cmp -s kept.txt old.txt || fail "the converter touched the target"

out=$("${WINE[@]}" "$app/verminas-check.exe" 2>&1) || fail "verminas-check on the shipped data: $out"
mkdir -p copy && cp -r "$app/器具" "$app/説明" "$app/音声" copy/
printf 'GIF89a' > "copy/器具/k3.gif"
out=$("${WINE[@]}" "$app/verminas-check.exe" copy 2>&1) && fail "verminas-check passed a cut picture"
grep -q 'k3.gif' <<< "$out" || fail "verminas-check did not name k3.gif: $out"
wineserver -k 2>/dev/null
echo "tools under wine: ok"
