// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Windows' code page 932 as a C++ table, taken from the C library's
// own "CP932" converter (glibc's, written from Microsoft's table: 0x8160 is
// U+FF5E, 0x8740 is ①, the NEC and IBM extensions and the user-defined area
// as Windows maps them). The build runs it on the build machine, so every
// build, native or cross, decodes from the same table.
//
//   make-codepage932-table OUTPUT
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr unsigned NoCharacter = 0xFFFF;
constexpr unsigned LeadByte = 0xFFFE;
constexpr int FirstTrail = 0x40, LastTrail = 0xFC;

// The one UTF-16 unit that exactly these bytes give, or why not.
unsigned decode(iconv_t cd, const unsigned char* bytes, size_t n)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t out[4];
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    char* o = reinterpret_cast<char*>(out);
    size_t inLeft = n, outLeft = sizeof out;
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    if (r == size_t(-1)) return n == 1 && errno == EINVAL ? LeadByte : NoCharacter;  // EINVAL: waits for a second byte
    if (inLeft != 0 || o != reinterpret_cast<char*>(out + 1)) return NoCharacter;
    return out[0];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == iconv_t(-1)) {
        std::perror("iconv_open CP932");
        return 1;
    }
    unsigned single[256];
    std::vector<int> leads;
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        single[b] = decode(cd, &byte, 1);
        if (single[b] == LeadByte) leads.push_back(int(b));
    }
    // One row per lead byte that begins at least one character.
    std::vector<std::vector<unsigned>> rows;
    unsigned rowOf[256] = {};
    int characters = 0;
    for (int lead : leads) {
        std::vector<unsigned> row;
        bool any = false;
        for (int t = FirstTrail; t <= LastTrail; ++t) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(t)};
            row.push_back(decode(cd, pair, 2));
            if (row.back() != NoCharacter) any = true, ++characters;
        }
        if (!any) continue;
        rows.push_back(row);
        rowOf[lead] = unsigned(rows.size());
    }
    iconv_close(cd);
    if (characters < 7000 || single[0x41] != 0x41 || rowOf[0x81] == 0) {
        std::fprintf(stderr, "%s: the C library's CP932 looks wrong (%d two-byte characters)\n", argv[0], characters);
        return 1;
    }

    std::string out;
    auto hex = [&](unsigned v) {
        char s[8];
        std::snprintf(s, sizeof s, "0x%X,", v);
        out += s;
    };
    out += "// Made by tools/make-codepage932-table.cpp from the C library's CP932. Do not edit.\n";
    out += "// " + std::to_string(characters) + " two-byte characters.\n";
    out += "namespace formats::cp932table {\n";
    out += "constexpr char16_t NoCharacter = 0xFFFF, LeadByte = 0xFFFE;\n";
    out += "constexpr int FirstTrail = 0x40, LastTrail = 0xFC;\n";
    out += "constexpr char16_t Single[256] = {";
    for (unsigned v : single) hex(v);
    out += "};\n// The row of a lead byte's characters, counted from 1; 0: none.\n";
    out += "constexpr unsigned char RowOf[256] = {";
    for (unsigned v : rowOf) out += std::to_string(v) + ",";
    out += "};\nconstexpr char16_t Rows[" + std::to_string(rows.size()) + "][LastTrail - FirstTrail + 1] = {\n";
    for (const auto& row : rows) {
        out += "{";
        for (unsigned v : row) hex(v);
        out += "},\n";
    }
    out += "};\n}  // namespace formats::cp932table\n";

    // Written whole or not at all: a half-written table must not build.
    const std::string temporary = std::string(argv[1]) + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0
        || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
