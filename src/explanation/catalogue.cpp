/*
 * Holds the fixed table of forty apparatus entries and turns an index into its data file paths and
 * its name label. ApparatusCatalogue builds the table once, on its first call, as a function-local
 * static. picturePath and textPath both number files through FileNo, so index 0 maps to k1.gif and
 * s1.txt. nameGrid reads the table to caption each label and to choose its face.
 */
#include "catalogue.h"

namespace explanation {

const std::array<Apparatus, ApparatusCount>& ApparatusCatalogue()
{
    // Each entry's first field equals its position in the array, so ApparatusCatalogue()[i].index
    // is i; the bool picks the proportional face in nameGrid.
    static const std::array<Apparatus, ApparatusCount> all = {{
        {0, "石綿つき金網", false},   {1, "枝付フラスコ", false},   {2, "ガス吸収管", false},
        {3, "ガスバーナー", false},   {4, "キップの装置", false},   {5, "吸引びん", false},
        {6, "吸引ろうと", false},     {7, "共せんびん", false},     {8, "コニカルビーカー", true},
        {9, "三角フラスコ", false},   {10, "三脚", false},          {11, "シャーレ", false},
        {12, "集気びん", false},      {13, "蒸発皿", false},        {14, "水浴なべ", false},
        {15, "水流ポンプ", false},    {16, "スタンド", false},      {17, "洗気びん", false},
        {18, "滴びん", false},        {19, "時計皿", false},        {20, "デシケーター", false},
        {21, "乳ばち", false},        {22, "燃焼さじ", false},      {23, "はかりびん", false},
        {24, "ビーカー", false},      {25, "平底フラスコ", false},  {26, "ビュレット", false},
        {27, "分液ろうと", false},    {28, "保温ろうと", false},    {29, "ホールピペット", false},
        {30, "丸底フラスコ", false},  {31, "メスシリンダー", false}, {32, "メスピペット", false},
        {33, "メスフラスコ", false},  {34, " リービッヒ冷却器", true}, {35, "るつぼ", false},
        {36, "レトルト", false},      {37, "ろうと", false},        {38, "ろうと管", false},
        {39, "ろうと台", false},
    }};
    return all;
}

QString picturePath(const QString& baseFolder, int index)
{
    // Example: index 8 gives FileNo 9, so the path is baseFolder + /器具/k9.gif, with the number
    // unpadded.
    return baseFolder + QStringLiteral("/器具/k") + QString::number(FileNo(index)) + QStringLiteral(".gif");
}

QString textPath(const QString& baseFolder, int index)
{
    return baseFolder + QStringLiteral("/説明/s") + QString::number(FileNo(index)) + QStringLiteral(".txt");
}

std::vector<shell::ControlDef> nameGrid()
{
    std::vector<shell::ControlDef> rows;
    rows.reserve(ApparatusCount);
    // Listed from 39 down to 0: where a label ever overlaps another, the higher index lies above.
    for (int i = ApparatusCount - 1; i >= 0; --i) {
        const Apparatus& a = ApparatusCatalogue()[i];
        // Indexes 0 to 19 go in the left column at 180, 20 to 39 in the right at 9000; i % 20
        // restarts the rows for the right column, 300 apart from 900. Example: i = 27 gives left
        // 9000 and top 900 + 300 * 7 = 3000. Each label is 285 high, which leaves a gap of 15
        // between rows.
        rows.push_back({.name = "Label1", .index = i, .kind = shell::Kind::Label,
                        .left = i < 20 ? 180 : 9000, .top = 900 + 300 * (i % 20), .width = 2325, .height = 285,
                        .caption = QString::fromUtf8(a.name), .back = 0x0000C0, .fore = 0xFFFFFF,
                        .font = {a.proportional ? shell::Face::PMincho : shell::Face::Mincho, 14.25}});
    }
    return rows;
}

}  // namespace explanation
