// SPDX-License-Identifier: GPL-3.0-or-later
// The experiment screens as a pupil sees them, and one picture per set-up with
// every hot zone of the real screen outlined and named over the real picture.
#include "experiments/experiment.h"
#include "scenes.h"
#include "shell/app.h"
#include "shell/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace shots {

namespace {

using shell::App;
using shell::Screen;
using shell::ScreenId;

// A pointer move at a point of the client area, to whatever lies there.
void pointAt(Screen& s, QPoint p)
{
    QWidget* target = s.childAt(p);
    if (!target) target = &s;
    const QPointF local = target->mapFrom(&s, p);
    QMouseEvent move(QEvent::MouseMove, local, s.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

QPoint centreOf(shell::Control& c)
{
    QWidget* w = c.widget();
    return w->mapTo(w->window(), w->rect().center());
}

// Shows a finished picture in a window of the program's own kind, so that the
// shots program grabs it like any screen.
class Sheet : public Screen {
public:
    Sheet(App& app, ScreenId id, QImage image)
        : Screen(app, id, {.caption = "zones", .width = image.width() * 15, .height = image.height() * 15}),
          image_(std::move(image))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

// The set-up and its surroundings, twice enlarged, with every zone outlined in
// its own colour and named; arrows shown where the screen has them.
Screen* zoneSheet(App& app, ScreenId id, bool cockOpen)
{
    app.SwitchScreen(id);
    auto* s = static_cast<experiments::Experiment*>(app.openScreen());
    if (cockOpen) s->button("Command1").click();
    if (s->precautionScreen()) s->button("Command1").click();
    for (auto* list : {"List1", "List2"})
        if (auto* c = s->find(list)) c->SetVisible(false);  // lists would hide the set-up's lower parts
    QApplication::processEvents();

    QRect area;
    std::vector<shell::Control*> zones;
    for (shell::Control* c : s->controls()) {
        if (!c->widget() || !c->widget()->isVisibleTo(s)) continue;
        using namespace experiments;
        if (c->is(SetupPicture) || c->is(Zones) || c->is(Arrows)) area |= c->widget()->geometry();
        if (c->is(Zones)) zones.push_back(c);
    }
    area.adjust(-8, -24, 8, 8);
    const int scale = 2;
    QImage shot = s->grab(area).toImage().scaled(area.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QPainter p(&shot);
    static const QColor colours[] = {QRgb(0xFF00FF), QRgb(0x0000FF), QRgb(0xFF7F00), QRgb(0x008000), QRgb(0x000000),
                                     QRgb(0xC00000), QRgb(0x7F00CC), QRgb(0x006A6A), QRgb(0x7F4000)};
    QFont font = s->font();
    font.setFamily(QStringLiteral("IPAPGothic"));
    font.setPixelSize(13);
    p.setFont(font);
    const QFontMetrics fm(font);
    std::vector<QRect> taken;
    std::sort(zones.begin(), zones.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
    for (shell::Control* z : zones) {
        const QColor colour = colours[z->index() % 9];
        const QRect r = z->widget()->geometry().translated(-area.topLeft());
        const QRect big(r.topLeft() * scale, r.size() * scale);
        p.setPen(QPen(colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(big.adjusted(1, 1, -1, -1));
        const QString tag = QString::number(z->index()) + QLatin1Char(' ') + s->label("Label2", z->index()).caption();
        const QSize ts(fm.horizontalAdvance(tag) + 6, fm.height() + 2);
        // Inside the top-left corner, else just above it, else further down the edge,
        // wherever the tag covers no other tag.
        QRect box;
        for (int dy = 2; dy < big.height(); dy += ts.height() + 1) {
            box = QRect(big.topLeft() + QPoint(2, dy), ts);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(box); })) break;
            box = QRect(big.topLeft() + QPoint(2, -ts.height() - dy + 2), ts);
            if (box.top() >= 0 && std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(box); })) break;
        }
        taken.push_back(box);
        p.fillRect(box, QColor(255, 255, 255, 220));
        p.setPen(colour);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, tag);
    }
    p.end();
    s->hide();
    // Owned by the screen, so it goes when the App closes that screen.
    auto* sheet = new Sheet(app, id, shot);
    sheet->setParent(s, sheet->windowFlags());
    sheet->show();
    return sheet;
}

Screen* open(App& app, ScreenId id)
{
    app.SwitchScreen(id);
    QApplication::processEvents();
    return app.openScreen();
}

}  // namespace

void addExperimentScenes(std::vector<Scene>& out)
{
    out.push_back({"distillation", [](App& app) { return open(app, ScreenId::蒸留); }});
    // The pupil points at the condenser, then presses the precautions button from the keyboard.
    out.push_back({"distillation-precautions", [](App& app) {
                       Screen* s = open(app, ScreenId::蒸留);
                       pointAt(*s, centreOf(s->image("Image2", 1)));
                       s->button("Command1").click();
                       return s;
                   }});
    out.push_back({"titration-lit", [](App& app) {
                       Screen* s = open(app, ScreenId::中和滴定);
                       pointAt(*s, centreOf(s->image("Image2", 1)));
                       return s;
                   }});
    out.push_back({"titration-pipette", [](App& app) {
                       Screen* s = open(app, ScreenId::中和滴定);
                       pointAt(*s, centreOf(s->image("Image2", 3)));
                       return s;
                   }});
    out.push_back({"kipp-closed", [](App& app) {
                       Screen* s = open(app, ScreenId::キップの装置);
                       pointAt(*s, centreOf(s->image("Image2", 1)));
                       return s;
                   }});
    out.push_back({"kipp-open", [](App& app) {
                       Screen* s = open(app, ScreenId::キップの装置);
                       s->button("Command1").click();
                       pointAt(*s, centreOf(s->image("Image2", 0)));
                       return s;
                   }});
    out.push_back({"gasdrying-lit", [](App& app) {
                       Screen* s = open(app, ScreenId::気体の乾燥);
                       pointAt(*s, centreOf(s->image("Image2", 6)));
                       return s;
                   }});
    out.push_back({"gasdrying-precautions", [](App& app) {
                       Screen* s = open(app, ScreenId::気体の乾燥);
                       s->button("Command1").click();
                       return s;
                   }});
    out.push_back({"distillation-zones", [](App& app) { return zoneSheet(app, ScreenId::蒸留, false); }});
    out.push_back({"titration-zones", [](App& app) { return zoneSheet(app, ScreenId::中和滴定, false); }});
    out.push_back({"kipp-closed-zones", [](App& app) { return zoneSheet(app, ScreenId::キップの装置, false); }});
    out.push_back({"kipp-open-zones", [](App& app) { return zoneSheet(app, ScreenId::キップの装置, true); }});
    out.push_back({"gasdrying-zones", [](App& app) { return zoneSheet(app, ScreenId::気体の乾燥, false); }});
}

}  // namespace shots
