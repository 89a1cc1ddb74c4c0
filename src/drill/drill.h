// SPDX-License-Identifier: GPL-3.0-or-later
// The apparatus drill: forty names to drag onto forty pictures spread over six
// pages, a ○ or × with a sound for every drop on a picture, and a medal with a
// fanfare once all forty are placed.
#pragma once

#include "devices.h"
#include "rules.h"
#include "shell/screen.h"

#include <array>

namespace drill {

// The design names of the controls the screen binds (the names are apparatus::NameLabels).
inline constexpr shell::DesignName RightMark{"Frame3"}, WrongMark{"Frame2"}, Medal{"Picture1"}, Pages{"Frame1"},
    Pictures{"Image1"}, PageArrows{"Image2"}, ToExplanation{"Command1"}, ToMenu{"Command2"},
    CompletionTimer{"Timer1"}, MarkTimer{"Timer2"};
inline constexpr int ArrowCount = 2 * PageCount;  // up (the page before) and down (the page after) on each

// Where picture `index` stands on its page, in twips from the page's corner.
struct PagePicture {
    int page, index, left, top;
};
const std::array<PagePicture, NameCount>& pageTable();

shell::ScreenDesign designTable();

class Drill : public shell::Screen {
public:
    explicit Drill(shell::App& app, Devices devices = installedDevices());
    ~Drill() override;

    // The screen state, for tests and scenes to read.
    bool matched(int i) const { return rules_.placed(i); }
    int correctCount() const { return rules_.placedCount(); }
    int litIndex() const { return rules_.lit(); }
    int markStart() const { return rules_.markStart(); }
    int shownPage() const { return rules_.page(); }

protected:
    void bindControls() override;
    void load() override;
    void backgroundMouseMove() override;
    void backgroundDragDrop(shell::Control& source) override;

private:
    // Pages and buttons.
    void TurnPage(int arrow);
    // Matching.
    void ShowHover(int i);
    void PutOutLight();
    void ShowLight(int before);
    void StartDrag(int i);
    void ShowBorder(int k, shell::DragState state);
    void JudgeDrop(int k);
    void ReturnDraggedLabel();
    // Marks, sounds and waits.
    void PreparePlayers();
    void ShowRightMark();
    void ShowWrongMark();
    void StartCompletionWait();
    void MarkTimerTick();
    void CompletionTimerTick();
    double Clock() const { return devices_.clock->seconds(); }

    Devices devices_;
    std::unique_ptr<Player> rightSound, wrongSound, passedSound;
    Rules rules_;  // made anew at load

    std::array<shell::Label*, NameCount> names{};
    std::array<shell::ImageBox*, NameCount> pictures{};
    std::array<shell::Panel*, PageCount> pages{};
    std::array<shell::ImageBox*, ArrowCount> pageArrows{};
    shell::Panel* rightMark = nullptr;
    shell::Panel* wrongMark = nullptr;
    shell::Panel* medal = nullptr;
    shell::Timer* markTimer = nullptr;
    shell::Timer* completionTimer = nullptr;
    shell::Button* toExplanation = nullptr;
    shell::Button* toMenu = nullptr;
};

}  // namespace drill
