// SPDX-License-Identifier: GPL-3.0-or-later
// The drill tests' shared fixture: a drill opened from the menu with a
// hand-set clock and players that only keep a log, and a few ways to
// find points and colours on it.
#pragma once

#include "drill/drill.h"
#include "apparatus/catalogue.h"
#include "shell/app.h"
#include "support.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontInfo>

using namespace shell;
using drill::Drill;
using testing::centre;

namespace {

const ScreenId MenuId = ScreenId::メニュー;
const ScreenId ExplanationId = ScreenId::説明;
const QColor Normal(0x0000C0), Red(0xFF0000);

class LoggingPlayer final : public drill::Player {
public:
    LoggingPlayer(std::shared_ptr<QStringList> log, QString file) : log_(std::move(log)), file_(std::move(file)) {}
    void stop() override { log_->append(file_ + " stop"); }
    void play() override { log_->append(file_ + " play"); }

private:
    std::shared_ptr<QStringList> log_;
    QString file_;
};

// A drill opened from the menu's button, with a hand-set clock and logging players.
struct Run {
    testing::TestApp t;
    std::shared_ptr<drill::ManualClock> clock = std::make_shared<drill::ManualClock>(100.0);
    std::shared_ptr<QStringList> sounds = std::make_shared<QStringList>();
    Drill* d = nullptr;

    // desk: the display's area for windows, where the test gives one.
    explicit Run(QRect desk = {})
    {
        if (!desk.isNull()) t.app.availableArea = [desk] { return desk; };
        drill::installedDevices() = {clock, [log = sounds](const QString& file) -> std::unique_ptr<drill::Player> {
                                         return std::make_unique<LoggingPlayer>(log, QFileInfo(file).fileName());
                                     }};
        t.app.start();
        Screen& menu = *t.screen();
        if (!QTest::qWaitForWindowExposed(&menu)) qWarning("menu not exposed");
        testing::click(menu, centre(menu.button("Command2")));
        d = dynamic_cast<Drill*>(t.screen());
        if (d && !QTest::qWaitForWindowExposed(d)) qWarning("drill not exposed");
        sounds->clear();
    }
    ~Run() { drill::installedDevices() = drill::machineDevices(); }

    Label& name(int i) const { return d->label("Label1", i); }
    ImageBox& picture(int k) const { return d->image("Image1", k); }
    ImageBox& arrow(int j) const { return d->image("Image2", j); }
    Panel& page(int p) const { return d->panel("Frame1", p); }

    // A point of the control where nothing else lies above it.
    QPoint pointOn(Control& c) const
    {
        QWidget* w = c.widget();
        if (d->controlAt(centre(c)) == &c) return centre(c);
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x) {
                const QPoint p = w->mapTo(d, QPoint(x, y));
                if (d->controlAt(p) == &c) return p;
            }
        qWarning("control covered everywhere");
        return centre(c);
    }

    void turnTo(int p)
    {
        while (d->shownPage() != p) testing::click(*d, pointOn(arrow(2 * d->shownPage() + 1)));
    }

    // Press on the name, move in two steps, release.
    void drag(int i, QPoint to, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPoint from = centre(name(i));
        testing::move(*d, from);
        testing::press(*d, from, b);
        testing::move(*d, (from + to) / 2);
        testing::move(*d, to);
        testing::release(*d, to, b);
    }

    void dropOn(int i, int k)
    {
        for (const drill::PagePicture& p : drill::pageTable())
            if (p.index == k) turnTo(p.page);
        drag(i, pointOn(picture(k)));
    }

    // Lets the marks go: the clock moves on and the ticking timers tick.
    void waitOut(double seconds = 2.0) { testing::waitOut(*d, *clock, seconds); }

    QList<int> redLabels() const
    {
        QList<int> red;
        for (int i = 0; i < drill::NameCount; ++i)
            if (name(i).backColour() == Red) red << i;
        return red;
    }
};

QPoint overlapCentre(Control& upper, Control& lower)
{
    QWidget* a = upper.widget();
    QWidget* b = lower.widget();
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    const QRect both = ra & rb;
    if (both.isEmpty()) qWarning("no overlap");
    return both.center();
}

QRect pixels(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

}  // namespace
