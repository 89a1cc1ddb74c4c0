// The apparatus drill: forty names to drag onto forty pictures spread over six
// pages, a ○ or × with a sound for every drop on a picture, and a medal with a
// fanfare once all forty are placed.
#pragma once

#include "devices.h"
#include "shell/screen.h"

#include <array>

namespace drill {

inline constexpr int NameCount = 40;
inline constexpr int PageCount = 6;

// Where picture Image1(index) stands on its page, in twips from the page's corner.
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
    bool matched(int i) const { return Matched[i] != 0; }
    int correctCount() const { return CorrectCount; }
    int litIndex() const { return LitIndex; }
    int markStart() const { return MarkStart; }
    int shownPage() const;

protected:
    void load() override;
    void click(shell::Control& c) override;
    void mouseDown(shell::Control& c, Qt::MouseButton button) override;
    void mouseMove(shell::Control& c) override;
    void backgroundMouseMove() override;
    void dragOver(shell::Control& target, shell::Control& source, shell::DragState state) override;
    void dragDrop(shell::Control& target, shell::Control& source) override;
    void backgroundDragDrop(shell::Control& source) override;
    void timerTick(shell::Control& c) override;

private:
    // Pages and buttons.
    void TurnPage(int arrow);
    // Matching.
    void ShowHover();
    void PutOutLight();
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
    std::unique_ptr<Player> MediaPlayer1, MediaPlayer2, MediaPlayer3;

    // The state record: made at load, gone with the screen.
    std::array<qint16, NameCount> Matched{};
    qint16 CorrectCount = 0;
    qint16 DragIndex = 0;
    qint16 HoverIndex = 0;
    qint16 LitIndex = -1;
    qint32 MarkStart = 0;
};

}  // namespace drill
