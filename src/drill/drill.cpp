#include "drill.h"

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
constexpr int TickMs = 100;
}  // namespace

Drill::Drill(shell::App& app, Devices devices)
    : Screen(app, shell::ScreenId::ドリル, designTable()), devices_(std::move(devices))
{
}

Drill::~Drill() = default;

int Drill::shownPage() const
{
    for (int page = 0; page < PageCount; ++page)
        if (panel("Frame1", page).Visible()) return page;
    return -1;
}

void Drill::load()
{
    CorrectCount = 0;
    Matched.fill(0);
    panel("Frame1", 0).SetVisible(true);
    PreparePlayers();
}

void Drill::click(Control& c)
{
    if (c.is("Image2")) TurnPage(c.index());
    else if (c.is("Command1")) app().SwitchScreen(shell::ScreenId::説明);
    else if (c.is("Command2")) app().SwitchScreen(shell::ScreenId::メニュー);
}

void Drill::mouseDown(Control& c, Qt::MouseButton)
{
    if (c.is("Label1")) StartDrag(c.index());
}

void Drill::mouseMove(Control& c)
{
    if (!c.is("Label1")) return;
    HoverIndex = c.index();
    ShowHover();
}

void Drill::backgroundMouseMove() { PutOutLight(); }

void Drill::dragOver(Control& target, Control&, DragState state)
{
    if (target.is("Image1")) ShowBorder(target.index(), state);
}

void Drill::dragDrop(Control& target, Control&)
{
    if (target.is("Image1")) JudgeDrop(target.index());
    else if (target.is("Label1")) ReturnDraggedLabel();
    // Anywhere else (the bare page, an arrow, the prompt, a button, a mark,
    // the medal) the drop does nothing and the name stays lit.
}

void Drill::backgroundDragDrop(Control&) { ReturnDraggedLabel(); }

void Drill::timerTick(Control& c)
{
    if (c.is("Timer2")) MarkTimerTick();
    else if (c.is("Timer1")) CompletionTimerTick();
}

// ---------------------------------------------------------------- pages

void Drill::TurnPage(int arrow)
{
    const int page = arrow / 2;  // only the shown page's arrows can be clicked
    const int target = arrow % 2 == 0 ? (page + PageCount - 1) % PageCount : (page + 1) % PageCount;
    panel("Frame1", page).SetVisible(false);
    panel("Frame1", target).SetVisible(true);
}

// ---------------------------------------------------------------- matching

void Drill::ShowHover()
{
    if (LitIndex == HoverIndex) return;
    PutOutLight();
    if (!Matched[HoverIndex]) {
        label("Label1", HoverIndex).setBackColour(Lit);
        LitIndex = HoverIndex;
    }
}

void Drill::PutOutLight()
{
    if (LitIndex != -1) label("Label1", LitIndex).setBackColour(Normal);
    LitIndex = -1;
}

void Drill::StartDrag(int i)
{
    if (Matched[i]) return;  // an emptied slot cannot be taken
    DragIndex = static_cast<qint16>(i);
    // The light moves to the dragged name (another label may still be lit).
    PutOutLight();
    label("Label1", i).setBackColour(Lit);
    LitIndex = static_cast<qint16>(i);
    beginDrag(label("Label1", i), shell::builtinPicture(QStringLiteral(":/ui/drag-icon.png"), zoom()), DragIconHotSpot);
}

void Drill::ShowBorder(int k, DragState state)
{
    if (Matched[k]) return;
    if (state == DragState::Enter) image("Image1", k).setBorder(true);
    else if (state == DragState::Leave) image("Image1", k).setBorder(false);
}

void Drill::JudgeDrop(int k)
{
    image("Image1", k).setBorder(false);
    if (k == DragIndex) {
        ShowRightMark();
        shell::Label& name = label("Label1", DragIndex);
        name.setCaption(QString());
        name.setBackColour(Normal);
        image("Image1", k).SetVisible(false);
        Matched[DragIndex] = 1;
        ++CorrectCount;
    } else {
        ShowWrongMark();
        label("Label1", DragIndex).setBackColour(Normal);
    }
    LitIndex = -1;
    if (CorrectCount == NameCount) StartCompletionWait();
}

void Drill::ReturnDraggedLabel()
{
    label("Label1", DragIndex).setBackColour(Normal);
    LitIndex = -1;
}

// ---------------------------------------------------------------- marks and sounds

void Drill::PreparePlayers()
{
    auto prepare = [&](data::Sound sound) {
        std::unique_ptr<Player> player = devices_.player(data::soundPath(app().BaseFolder(), sound));
        player->stop();  // the screen opens in silence
        return player;
    };
    MediaPlayer1 = prepare(data::Sound::Right);
    MediaPlayer2 = prepare(data::Sound::Wrong);
    MediaPlayer3 = prepare(data::Sound::Passed);
}

void Drill::ShowRightMark()
{
    panel("Frame3").SetVisible(true);
    MediaPlayer1->play();
    timer("Timer2").setInterval(TickMs);
    MarkStart = wholeSeconds(Clock());
}

void Drill::ShowWrongMark()
{
    panel("Frame2").SetVisible(true);
    MediaPlayer2->play();
    timer("Timer2").setInterval(TickMs);
    MarkStart = wholeSeconds(Clock());
}

void Drill::StartCompletionWait()
{
    timer("Timer1").setInterval(TickMs);
    MarkStart = wholeSeconds(Clock());
}

void Drill::MarkTimerTick()
{
    if (Clock() - MarkStart > 1.0) {
        timer("Timer2").setInterval(0);
        panel("Frame2").SetVisible(false);
        panel("Frame3").SetVisible(false);
    }
}

void Drill::CompletionTimerTick()
{
    if (Clock() - MarkStart > 2.0) {
        timer("Timer1").setInterval(0);
        panel("Picture1").SetVisible(true);
        MediaPlayer3->play();
    }
}

}  // namespace drill
