// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "apparatus/picture_sizes.inc"  // generated from tools/apparatus-sizes.tsv

namespace apparatus {

// The order here is the apparatus index used everywhere else: entry i is name label i, drill
// picture i and data file number i + 1. The array is built once, on the first call.
const std::array<Apparatus, ApparatusCount>& ApparatusCatalogue()
{
    // The list must hold exactly ApparatusCount entries: more fails to compile, and fewer would
    // leave the last entries with a null name.
    static const std::array<Apparatus, ApparatusCount> all = {{
        {"セラミック金網", false},     {"枝付フラスコ", false},   {"ガス吸収管", false},
        {"ガスバーナー", false},   {"キップの装置", false},   {"吸引びん", false},
        {"吸引ろうと", false},     {"共せんびん", false},     {"コニカルビーカー", true},
        {"三角フラスコ", false},   {"三脚", false},          {"シャーレ", false},
        {"集気びん", false},      {"蒸発皿", false},        {"水浴なべ", false},
        {"水流ポンプ", false},    {"スタンド", false},      {"洗気びん", false},
        {"滴びん", false},        {"時計皿", false},        {"デシケーター", false},
        {"乳ばち", false},        {"燃焼さじ", false},      {"はかりびん", false},
        {"ビーカー", false},      {"平底フラスコ", false},  {"ビュレット", false},
        {"分液ろうと", false},    {"保温ろうと", false},    {"ホールピペット", false},
        {"丸底フラスコ", false},  {"メスシリンダー", false}, {"メスピペット", false},
        {"メスフラスコ", false},  {" リービッヒ冷却器", true}, {"るつぼ", false},
        {"レトルト", false},      {"ろうと", false},        {"ろうと管", false},
        {"ろうと台", false},
    }};
    return all;
}

const PictureSize& drillPictureSize(int index)
{
    static constexpr PictureSize sizes[ApparatusCount] = {VERMINAS_DRILL_PICTURE_SIZES};
    // There is no range check, so index must lie in 0 … 39.
    return sizes[index];
}

std::vector<shell::ControlDef> nameGrid()
{
    std::vector<shell::ControlDef> rows;
    rows.reserve(ApparatusCount);
    // Listed from 39 down to 0: where a label ever overlaps another, the higher index lies above.
    for (int i = ApparatusCount - 1; i >= 0; --i) {
        const Apparatus& a = ApparatusCatalogue()[i];
        rows.push_back({.name = NameLabels, .index = i, .kind = shell::Kind::Label,
                        .left = i < 20 ? 180 : 9000, .top = 900 + 300 * (i % 20), .width = 2325, .height = 285,
                        .caption = QString::fromUtf8(a.name), .back = shell::NameBlue, .fore = 0xFFFFFF,
                        .font = {a.proportional ? shell::Face::PMincho : shell::Face::Mincho, 14.25}});
    }
    return rows;
}

}  // namespace apparatus
