// SPDX-License-Identifier: GPL-3.0-or-later
// 説明: the forty apparatus names in two columns; clicking one shows that
// apparatus's picture, centred in the display area, and its text in a list,
// both read from the data files at that moment. The name under the pointer is lit.
#pragma once

#include "shell/screen.h"

#include "apparatus/catalogue.h"

#include <QSize>
#include <array>
#include <cstdint>

namespace explanation {

class Explanation : public shell::Screen {
public:
    explicit Explanation(shell::App& app);
    static shell::ScreenDesign designTable();
    // The picture box as designed, in pixels: a larger picture covers the names it reaches.
    static QSize pictureBox();

    // The design names of the controls the screen binds; Text shows data::textFile(i).
    static constexpr shell::DesignName ToDrill{"Command1"}, ToMenu{"Command2"}, Text{"List1"}, Picture{"Image1"};

    // Created at load, discarded with the screen.
    struct State {
        std::int16_t ShownNo = 0;  // FileNo of the apparatus shown; 0: nothing yet
        std::int16_t BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;  // the picture box as designed, twips
        std::int16_t HoverIndex = 0;  // the name that last reported a mouse-move
        std::int16_t LitIndex = -1;   // the name hovering has lit; -1: none
    };
    const State& state() const { return state_; }

protected:
    void bindControls() override;
    void load() override;
    void backgroundMouseMove() override;

private:
    void ShowApparatus(int index);
    void CentrePicture();
    void ShowHover();
    void setNameColour(int index, shell::Colour colour);

    std::array<shell::Label*, apparatus::ApparatusCount> names{};
    shell::ImageBox* picture = nullptr;  // takes the size of every picture shown in it
    shell::ListBox* text = nullptr;
    shell::Button* toDrill = nullptr;
    shell::Button* toMenu = nullptr;
    State state_;
};

}  // namespace explanation
