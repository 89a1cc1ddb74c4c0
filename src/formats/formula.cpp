// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// What counts as a formula. A candidate is a longest run of letters, digits
// and parentheses, ASCII or full width (full width is read as its ASCII form,
// so ＣａＣｌ２ and CaCl2 come out the same). It is a formula when all of it
// reads as: a coefficient (digits), then element symbols of the periodic table
// (a capital and maybe a small letter) and parenthesised groups, each symbol
// with an optional count and each group with a count, as in Ca(OH)2.
// Counts and coefficients are written from 2 up (nobody writes H1O or 1H2O),
// so 0 and 1 in those places mean the run is something else.
//
// Runs that parse but are not meant as formulas, left as they are:
// - one one-letter symbol without a count (C, O, "Bの管", 100V, 3F, 5K): in a
//   Japanese text a lone capital is a label or a unit far more often than an
//   element, and a lone capital has nothing to be mistaken for;
// - B with a number and nothing else (B4, B5): a paper size. Boron written
//   alone with a count (B2) has no place in these texts.
// A lone two-letter symbol (Cl, Na) is a formula: "Cl" is exactly what the
// Mincho draws as "C1". Parentheses at the ends of a run that would not parse
// with them (（CO2）, CO2)) are punctuation around the formula.
// A4, 100mL, pH, ①, Ⅳ and １０分の１ fail to parse or are no candidates at all.

namespace formats {

namespace {

constexpr std::array<std::string_view, 118> Elements = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",
    "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr",
    "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",
    "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

bool isElement(std::string_view s) { return std::find(Elements.begin(), Elements.end(), s) != Elements.end(); }

// The ASCII form of a character a formula may hold, or 0.
char asciiOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        const char a = char(u);
        if ((a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z') || (a >= '0' && a <= '9') || a == '(' || a == ')') return a;
        return 0;
    }
    if (u >= 0xFF21 && u <= 0xFF3A) return char('A' + (u - 0xFF21));
    if (u >= 0xFF41 && u <= 0xFF5A) return char('a' + (u - 0xFF41));
    if (u >= 0xFF10 && u <= 0xFF19) return char('0' + (u - 0xFF10));
    if (u == 0xFF08) return '(';
    if (u == 0xFF09) return ')';
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::optional<std::vector<FormulaPiece>> run()
    {
        const std::string_view coefficient = digits();
        if (!coefficient.empty() && !isNumber(coefficient)) return std::nullopt;
        plain_ += coefficient;
        if (!sequence(0) || pos_ != s_.size()) return std::nullopt;
        if (symbols_ == 0) return std::nullopt;
        if (symbols_ == 1 && counts_ == 0 && oneLetterSymbols_ == 1) return std::nullopt;
        if (coefficient.empty() && symbols_ == 1 && oneLetterSymbols_ == 1 && s_[0] == 'B' && pos_ > 1 && isDigit(s_[1]))
            return std::nullopt;
        flush();
        return std::move(pieces_);
    }

private:
    static bool isNumber(std::string_view d) { return d[0] != '0' && d != "1"; }

    std::string_view digits()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }

    // A count after a symbol or group: optional after a symbol, required after a group.
    bool count(bool required)
    {
        const std::string_view d = digits();
        if (d.empty()) return !required;
        if (!isNumber(d)) return false;
        flush();
        pieces_.push_back({QString::fromLatin1(d.data(), qsizetype(d.size())), true});
        ++counts_;
        return true;
    }

    bool sequence(int depth)
    {
        const int before = symbols_;
        while (pos_ < s_.size() && s_[pos_] != ')') {
            const char c = s_[pos_];
            if (isUpper(c)) {
                std::size_t len = pos_ + 1 < s_.size() && isLower(s_[pos_ + 1]) ? 2 : 1;
                const std::string_view symbol = s_.substr(pos_, len);
                if (!isElement(symbol)) return false;
                pos_ += len;
                plain_ += symbol;
                ++symbols_;
                if (len == 1) ++oneLetterSymbols_;
                if (!count(false)) return false;
            } else if (c == '(') {
                ++pos_;
                plain_ += '(';
                if (!sequence(depth + 1) || pos_ >= s_.size()) return false;
                ++pos_;  // the ')'
                plain_ += ')';
                if (!count(true)) return false;
            } else {
                return false;
            }
        }
        // A group holds at least one symbol; only a group ends at ')'.
        if (depth > 0) return symbols_ > before && pos_ < s_.size();
        return true;
    }

    void flush()
    {
        if (plain_.empty()) return;
        pieces_.push_back({QString::fromLatin1(plain_.data(), qsizetype(plain_.size())), false});
        plain_.clear();
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string plain_;
    std::vector<FormulaPiece> pieces_;
    int symbols_ = 0, oneLetterSymbols_ = 0, counts_ = 0;
};

void addPlain(std::vector<TextRun>& runs, const QString& text)
{
    if (text.isEmpty()) return;
    if (!runs.empty() && !runs.back().formula)
        runs.back().text += text;
    else
        runs.push_back({text, false, {}});
}

}  // namespace

std::vector<TextRun> splitFormulas(const QString& line)
{
    std::vector<TextRun> runs;
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (!asciiOf(line[i])) {
            ++i;
            continue;
        }
        std::string ascii;
        qsizetype end = i;
        while (end < line.size() && asciiOf(line[end])) ascii += asciiOf(line[end++]);
        const std::size_t n = ascii.size();
        // The whole run, else without the parentheses at its ends.
        const bool open = ascii.front() == '(', close = ascii.back() == ')';
        const std::pair<std::size_t, std::size_t> tries[] = {
            {0, n}, {open ? 1 : n, close ? n - 1 : 0}, {open ? 1 : n, n}, {0, close ? n - 1 : 0}};
        for (const auto& [from, to] : tries) {
            if (from >= to) continue;
            const std::optional<std::vector<FormulaPiece>> pieces = Parser(std::string_view(ascii).substr(from, to - from)).run();
            if (!pieces) continue;
            addPlain(runs, line.mid(plainFrom, i + qsizetype(from) - plainFrom));
            runs.push_back({QString::fromLatin1(ascii.data() + from, qsizetype(to - from)), true, *pieces});
            plainFrom = i + qsizetype(to);
            break;
        }
        i = end;
    }
    addPlain(runs, line.mid(plainFrom));
    return runs;
}

bool hasFormula(const QString& line)
{
    const std::vector<TextRun> runs = splitFormulas(line);
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return r.formula; });
}

}  // namespace formats
