// verminas-text-to-data.exe: the teachers' text converter on Windows, where
// tools/text-to-data (a shell script around iconv) cannot run. It does the same:
//
//   verminas-text-to-data.exe INPUT OUTPUT
//
// INPUT is UTF-8, with or without a byte order mark, its lines ended by CR LF,
// CR or LF in any mix ("-": standard input). OUTPUT gets code page 932, every
// line ended by CR LF, written whole or not at all ("-": standard output). A
// character that code page 932 lacks is named with its line and column, and
// nothing is written. Windows' own code page 932 is the one the program reads.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

const wchar_t* me = L"verminas-text-to-data";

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
    if (!decodes(CP_UTF8, bytes, &text)) {
        if (decodes(932, bytes))
            say(prefix + name + L": UTF-8 ではありません。すでにシフト JIS で書かれているようです（verminas-check で確かめられます）。");
        else
            say(prefix + name + L": UTF-8 ではありません。UTF-8 で保存し直してください。");
        return 1;
    }

    std::string out;
    bool failed = false;
    const std::vector<std::wstring> all = lines(text);
    for (size_t n = 0; n < all.size(); ++n) {
        const std::wstring& line = all[n];
        if (encode932(line, &out)) {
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
            if (!encode932(ch, nullptr))
                say(name + L":" + number(n + 1) + L":" + number(column) + L": 「" + ch + L"」（U+" + number(code, L"%04lX") +
                    L"）はシフト JIS（コードページ 932）にない文字です。別の字に書き換えてください。");
        }
    }
    if (failed) {
        say(prefix + L"変換できない文字があるので、何も書き出していません。");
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
