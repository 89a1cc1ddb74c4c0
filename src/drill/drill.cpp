// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill.h"

#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "shell/app.h"
#include "shell/pictures.h"

#include <QColor>

namespace drill {

using shell::Control;
using shell::DragState;

namespace {
const QColor Normal(QRgb(shell::NameBlue.rgb));
const QColor Lit(QRgb(shell::LitRed.rgb));
const QPoint DragIconHotSpot(11, 11);  // the centre of the lens
// The timers only poll every 100 ms. How long a mark or the medal's wait lasts is judged by the
// rules against Clock(), so the tick only bounds how late these end.
constexpr int TickMs = 100;
}  // namespace

// designTable runs for each drill, so the marks take the palette's window colour at construction.
Drill::Drill(shell::App& app, Devices devices)
    : Screen(app, shell::ScreenId::ドリル, designTable()), devices_(std::move(devices))
{
}

Drill::~Drill() = default;

void Drill::bindControls()
{
    bind(names, apparatus::NameLabels);
    bind(pictures, Pictures);
    bind(pages, Pages);
    bind(pageArrows, PageArrows);
    bind(rightMark, RightMark);
    bind(wrongMark, WrongMark);
    bind(medal, Medal);
    bind(markTimer, MarkTimer);
    bind(completionTimer, CompletionTimer);
    bind(toExplanation, ToExplanation);
    bind(toMenu, ToMenu);

    // Dropped anywhere else (the bare page, an arrow, the prompt, a button, a
    // mark, the medal) a name stays lit and nothing happens.
    for (int i = 0; i < NameCount; ++i) {
        // Label i and picture i share the apparatus index that the rules compare. A name dropped
        // on another name is simply put back.
        names[i]->onMouseDown = [this, i](Qt::MouseButton) { StartDrag(i); };
        names[i]->onMouseMove = [this, i] { ShowHover(i); };
        names[i]->onDrop = [this](Control&) { ReturnDraggedLabel(); };
        pictures[i]->onDragOver = [this, i](Control&, DragState state) { ShowBorder(i, state); };
        pictures[i]->onDrop = [this, i](Control&) { JudgeDrop(i); };
    }
    // Arrow j turns the page by its parity; addPage numbers the arrows.
    for (int j = 0; j < ArrowCount; ++j) pageArrows[j]->onClick = [this, j] { TurnPage(j); };
    markTimer->onTick = [this] { MarkTimerTick(); };
    completionTimer->onTick = [this] { CompletionTimerTick(); };
    toExplanation->onClick = [this] { app().SwitchScreen(shell::ScreenId::説明); };
    toMenu->onClick = [this] { app().SwitchScreen(shell::ScreenId::メニュー); };
}

void Drill::load()
{
    // The rules start first, so page() names the page they start on. The players are remade at
    // every load.
    rules_.start();
    pages[rules_.page()]->SetVisible(true);
    PreparePlayers();
}

void Drill::backgroundMouseMove() { PutOutLight(); }

void Drill::backgroundDragDrop(Control&) { ReturnDraggedLabel(); }

// ---------------------------------------------------------------- pages

// Only the shown page's arrows can be clicked: the even one goes back, the odd one on.
void Drill::TurnPage(int arrow)
{
    const int page = rules_.page();
    // The current page is read before the turn so that its frame can be hidden. Hiding before
    // showing keeps the page visible when the turn returns the same page.
    const int target = rules_.turn(arrow % 2 == 0 ? Rules::Turn::Back : Rules::Turn::Forward);
    pages[page]->SetVisible(false);
    pages[target]->SetVisible(true);
}

// ---------------------------------------------------------------- matching

// Puts out the name lit before, where the rules have moved the light, and lights theirs.
void Drill::ShowLight(int before)
{
    // -1 stands for no lit name, on either side.
    const int now = rules_.lit();
    if (before == now) return;
    if (before != -1) names[before]->setBackColour(Normal);
    if (now != -1) names[now]->setBackColour(Lit);
}

void Drill::ShowHover(int i)
{
    // The light is read before the rules change so that ShowLight knows what to put out.
    const int before = rules_.lit();
    rules_.hover(i);
    ShowLight(before);
}

void Drill::PutOutLight()
{
    const int before = rules_.lit();
    rules_.leave();
    ShowLight(before);
}

void Drill::StartDrag(int i)
{
    const int before = rules_.lit();
    // A name the rules refuse starts no drag and leaves the light alone.
    if (!rules_.take(i)) return;
    // The light moves to the dragged name (another label may still be lit).
    ShowLight(before);
    beginDrag(*names[i], shell::builtinPicture(QStringLiteral(":/ui/drag-icon.png"), zoom()), DragIconHotSpot);
}

void Drill::ShowBorder(int k, DragState state)
{
    // A picture already placed gets no border.
    if (rules_.placed(k)) return;
    if (state == DragState::Enter) pictures[k]->setBorder(true);
    else if (state == DragState::Leave) pictures[k]->setBorder(false);
}

void Drill::JudgeDrop(int k)
{
    // The border goes whatever the outcome. The dragged name is read before drop so that it is
    // known afterwards.
    pictures[k]->setBorder(false);
    const int i = rules_.dragged();
    switch (rules_.drop(k, Clock())) {
    case Rules::Drop::Right:
        ShowRightMark();
        // A right match blanks the label and hides the picture.
        names[i]->setCaption(QString());
        names[i]->setBackColour(Normal);
        pictures[k]->SetVisible(false);
        // The medal's wait starts only once the rules report the drill finished.
        if (rules_.finished()) StartCompletionWait();
        break;
    case Rules::Drop::Wrong:
        ShowWrongMark();
        names[i]->setBackColour(Normal);
        break;
    case Rules::Drop::Ignored: break;
    }
}

void Drill::ReturnDraggedLabel()
{
    // Read before putBack; -1 means nothing was being dragged.
    const int i = rules_.dragged();
    rules_.putBack();
    if (i != -1) names[i]->setBackColour(Normal);
}

// ---------------------------------------------------------------- marks and sounds

void Drill::PreparePlayers()
{
    auto prepare = [&](data::Sound sound) {
        // Each sound gets its own player under the base folder's 音声, and stopping it at once keeps
        // the opening silent.
        std::unique_ptr<Player> player = devices_.player(data::soundPath(app().BaseFolder(), sound));
        player->stop();  // the screen opens in silence
        return player;
    };
    rightSound = prepare(data::Sound::Right);
    wrongSound = prepare(data::Sound::Wrong);
    passedSound = prepare(data::Sound::Passed);
}

void Drill::ShowRightMark()
{
    rightMark->SetVisible(true);
    rightSound->play();
    // The interval sets the timer polling, and MarkTimerTick sets it to 0 once the mark's time is
    // over.
    markTimer->setInterval(TickMs);
}

void Drill::ShowWrongMark()
{
    wrongMark->SetVisible(true);
    wrongSound->play();
    markTimer->setInterval(TickMs);
}

void Drill::StartCompletionWait() { completionTimer->setInterval(TickMs); }

void Drill::MarkTimerTick()
{
    // Both marks are hidden, whichever one was shown.
    if (!rules_.markOver(Clock())) return;
    markTimer->setInterval(0);
    wrongMark->SetVisible(false);
    rightMark->SetVisible(false);
}

void Drill::CompletionTimerTick()
{
    // Setting the interval to 0 on the first due tick means the medal is shown and the fanfare
    // played only once.
    if (!rules_.medalDue(Clock())) return;
    completionTimer->setInterval(0);
    medal->SetVisible(true);
    passedSound->play();
}

}  // namespace drill
