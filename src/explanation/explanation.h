// 説明: the forty apparatus names in two columns; clicking one shows that
// apparatus's picture, centred in the display area, and its text in a list,
// both read from the data files at that moment. The name under the pointer is lit.
#pragma once

#include "shell/screen.h"

#include <QSize>
#include <cstdint>

namespace explanation {

class Explanation : public shell::Screen {
public:
    explicit Explanation(shell::App& app);
    static shell::ScreenDesign designTable();
    // Image1 as designed, in pixels: a larger picture covers the names it reaches.
    static QSize pictureBox();
    // The list that shows data::textFile(i).
    static constexpr const char* TextList = "List1";

    // Created at load, discarded with the screen.
    struct State {
        std::int16_t ShownNo = 0;  // FileNo of the apparatus shown; 0: nothing yet
        std::int16_t BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;  // Image1 as designed, twips
        std::int16_t HoverIndex = 0;  // the name that last reported a mouse-move
        std::int16_t LitIndex = -1;   // the name hovering has lit; -1: none
    };
    const State& state() const { return state_; }

protected:
    void load() override;
    void click(shell::Control& c) override;
    void mouseMove(shell::Control& c) override;
    void backgroundMouseMove() override;

private:
    void ShowApparatus(int index);
    void CentrePicture();
    void ShowHover();
    void setNameColour(int index, shell::Colour colour);

    State state_;
};

}  // namespace explanation
