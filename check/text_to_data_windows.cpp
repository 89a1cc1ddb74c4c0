// SPDX-License-Identifier: GPL-3.0-or-later
// verminas-text-to-data.exe: the teachers' text converter on Windows, where
// tools/text-to-data (a shell script around iconv) cannot run. It does the same:
//
//   verminas-text-to-data.exe INPUT OUTPUT
//
// INPUT is UTF-8, with or without a byte order mark, or UTF-16 with one
// (Notepad's "Unicode"), its lines ended by CR LF, CR or LF in any mix ("-":
// standard input). OUTPUT gets code page 932, every line ended by CR LF,
// written whole or not at all ("-": standard output). A character that code
// page 932 lacks, or that no font shows, is named with its line and column,
// and nothing is written; so is a text longer than the program reads.
// Windows' own code page 932 is the one the program reads.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

const wchar_t* me = L"verminas-text-to-data";

// What the program reads of a text (MaxTextBytes and MaxTextLines in
// src/shell/files.h, with its words); this program is built without Qt.
constexpr size_t maxBytes = 256 * 1024, maxLines = 1000;

// Code page 932 gives the private-use area codes, but no font has them.
bool isPrivateUse(wchar_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// To a console as characters (its code page is not UTF-8), elsewhere as UTF-8.
void say(const std::wstring& text)
{
    const std::wstring line = text + L"\n";
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(err, &mode)) {
        WriteConsoleW(err, line.data(), DWORD(line.size()), &written, nullptr);
        return;
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), bytes.data(), n, nullptr, nullptr);
    WriteFile(err, bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

int usage()
{
    say(std::wstring(L"使い方: ") + me + L" 入力ファイル 出力ファイル\n\n"
        L"UTF-8 で書いたテキスト（改行は CR LF、CR、LF のどれでもよい）を、\n"
        L"ヴェルミナスが読む形（シフト JIS〈コードページ 932〉、改行 CR LF）にして書き出します。\n"
        L"メモ帳の「Unicode」（UTF-16）で保存したテキストも変換できます。\n"
        L"例: " + me + L" 蒸留の説明.txt 説明\\jouryu1.txt\n"
        L"「-」は標準入力・標準出力です。");
    return 2;
}

bool readAll(FILE* f, std::string& out)
{
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    return !std::ferror(f);
}

bool decodes(UINT codePage, const std::string& bytes, std::wstring* text = nullptr)
{
    if (bytes.empty()) {
        if (text) text->clear();
        return true;
    }
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    if (text) {
        text->assign(n, L'\0');
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), text->data(), n);
    }
    return true;
}

// Code page 932 bytes of a piece of text, or false if any character has none
// (no "best fit": ～ stays ～ or fails, it never turns into ~).
bool encode932(const std::wstring& text, std::string* out)
{
    if (text.empty()) return true;
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    if (out) {
        const size_t at = out->size();
        out->resize(at + n);
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), out->data() + at, n, nullptr, nullptr);
    }
    return true;
}

std::vector<std::wstring> lines(const std::wstring& text)
{
    std::vector<std::wstring> result;
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            result.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) result.push_back(line);  // the last line gets its break too
    return result;
}

std::wstring number(unsigned long n, const wchar_t* format = L"%lu")
{
    wchar_t buffer[16];
    std::swprintf(buffer, 16, format, n);
    return buffer;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return usage();
    const std::wstring input = argv[1], output = argv[2];
    if (input == L"-h" || input == L"--help") return usage();
    const std::wstring name = input == L"-" ? L"標準入力" : input;
    const std::wstring prefix = std::wstring(me) + L": ";

    // A folder in the output's place cannot be replaced by the file.
    const DWORD attributes = output == L"-" ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(output.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        say(prefix + output + L": フォルダーです。書き出すファイルの名前まで指定してください（例: 説明\\jouryu1.txt）。");
        return 1;
    }

    std::string bytes;
    if (input == L"-") {
        _setmode(_fileno(stdin), _O_BINARY);
        readAll(stdin, bytes);
    } else {
        FILE* f = _wfopen(input.c_str(), L"rb");
        if (!f) {
            say(prefix + input + L": ファイルがありません。");
            return 1;
        }
        const bool ok = readAll(f, bytes);
        std::fclose(f);
        if (!ok) {
            say(prefix + input + L": 読めません。");
            return 1;
        }
    }
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);  // a byte order mark is not text

    std::wstring text;
    const bool littleEndian = bytes.rfind("\xFF\xFE", 0) == 0;
    if (littleEndian || bytes.rfind("\xFE\xFF", 0) == 0) {  // UTF-16, told by its mark
        if (bytes.size() % 2) {
            say(prefix + name + L": UTF-16 として読めません。UTF-8 で保存し直してください。");
            return 1;
        }
        for (size_t i = 2; i < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            text += wchar_t(littleEndian ? a | b << 8 : a << 8 | b);
        }
    } else if (!decodes(CP_UTF8, bytes, &text)) {
        if (decodes(932, bytes))
            say(prefix + name + L": UTF-8 ではありません。すでにシフト JIS で書かれているようです（verminas-check で確かめられます）。");
        else
            say(prefix + name + L": UTF-8 ではありません。UTF-8 で保存し直してください。");
        return 1;
    }

    std::string out;
    bool failed = false, lacking = false;
    const std::vector<std::wstring> all = lines(text);
    for (size_t n = 0; n < all.size(); ++n) {
        const std::wstring& line = all[n];
        bool shown = true;
        for (wchar_t c : line) shown = shown && !isPrivateUse(c);
        if (shown && encode932(line, &out)) {
            out += "\r\n";
            continue;
        }
        failed = true;
        unsigned long column = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            ++column;
            const bool pair = IS_HIGH_SURROGATE(line[i]) && i + 1 < line.size() && IS_LOW_SURROGATE(line[i + 1]);
            const std::wstring ch = line.substr(i, pair ? 2 : 1);
            const unsigned long code = pair ? 0x10000 + ((line[i] - 0xD800UL) << 10) + (line[i + 1] - 0xDC00UL) : line[i];
            if (pair) ++i;
            const std::wstring where = name + L":" + number(n + 1) + L":" + number(column) + L": ";
            if (!encode932(ch, nullptr)) {
                lacking = true;
                say(where + L"「" + ch + L"」（U+" + number(code, L"%04lX") + L"）はシフト JIS（コードページ 932）にない文字です。別の字に書き換えてください。");
            } else if (isPrivateUse(ch[0])) {
                say(where + L"外字（利用者定義文字）があります。フォントにないので表示されません。");
            }
        }
    }
    if (failed) {
        say(prefix + (lacking ? L"変換できない文字があるので、何も書き出していません。" : L"表示されない文字があるので、何も書き出していません。"));
        return 1;
    }
    // Measured as the program measures its file: bytes, and the CRs that end lines.
    if (out.size() > maxBytes) {
        say(prefix + name + L": 変換すると、ファイルが大きすぎます（" + number(out.size()) + L" バイト。読めるのは " + number(maxBytes) +
            L" バイトまでです）。何も書き出していません。");
        return 1;
    }
    if (all.size() > maxLines) {
        say(prefix + name + L": 変換すると、行が多すぎます（" + number(all.size()) + L" 行。読めるのは " + number(maxLines) +
            L" 行までです）。何も書き出していません。");
        return 1;
    }

    if (output == L"-") {
        _setmode(_fileno(stdout), _O_BINARY);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Written beside the target first, so that a failure leaves the old file as it was.
    const std::wstring part = output + L".text-to-data.part";
    FILE* f = _wfopen(part.c_str(), L"wb");
    if (!f) {
        say(prefix + output + L": 書き出せません（フォルダーがないか、書き込みが許されていません）。");
        return 1;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0 || !written ||
        !MoveFileExW(part.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        _wremove(part.c_str());
        say(prefix + output + L": 書き出せません。");
        return 1;
    }
    return 0;
}
