// SPDX-License-Identifier: GPL-3.0-or-later
// The drill: its first page, a right and a wrong drop, a drag over a picture,
// every page, and the medal. Drops go through the screen's own routing; the
// clock is set by hand so that the medal can be reached at once.
#include "drill/drill.h"
#include "scenes.h"

#include <QPoint>

namespace shots {

namespace {

using drill::Drill;

struct Run {
    std::shared_ptr<drill::ManualClock> clock = std::make_shared<drill::ManualClock>(1000.2);
    Drill* d = nullptr;

    explicit Run(shell::App& app)
    {
        drill::Devices& installed = drill::installedDevices();
        const drill::Devices machine = installed;
        installed = {clock, [](const QString&) -> std::unique_ptr<drill::Player> { return std::make_unique<sound::SilentPlayer>(); }};
        app.SwitchScreen(shell::ScreenId::ドリル);
        installed = machine;
        d = dynamic_cast<Drill*>(app.openScreen());
    }

    // A point of the control's own rectangle where nothing else lies above it.
    QPoint pointOn(shell::Control& c) const
    {
        QWidget* w = c.widget();
        const QPoint centre = w->mapTo(d, w->rect().center());
        if (d->controlAt(centre) == &c) return centre;
        for (int y = 0; y < w->height(); y += 2)
            for (int x = 0; x < w->width(); x += 2) {
                const QPoint p = w->mapTo(d, QPoint(x, y));
                if (d->controlAt(p) == &c) return p;
            }
        return centre;
    }

    void showPage(int page)
    {
        while (d->shownPage() != page) d->routeClick(d->image("Image2", 2 * d->shownPage() + 1));
    }

    void drop(int name, QPoint at)
    {
        d->routeMouseMove(d->label("Label1", name));
        d->routeMouseDown(d->label("Label1", name), Qt::LeftButton);
        d->routeDragMove(d->mapToGlobal(at));
        d->routeDragRelease(d->mapToGlobal(at));
    }

    // A mark covers some pictures whole (24 and 35): wait until it has gone.
    void dropOnPicture(int name, int picture)
    {
        if (d->panel("Frame2").Visible() || d->panel("Frame3").Visible()) tick(clock->seconds() + 2);
        for (const drill::PagePicture& p : drill::pageTable())
            if (p.index == picture) showPage(p.page);
        drop(name, pointOn(d->image("Image1", picture)));
    }

    void tick(double seconds)
    {
        clock->set(seconds);
        for (const char* t : {"Timer2", "Timer1"})
            if (d->timer(t).isTicking()) d->routeTimer(d->timer(t));
    }
};

}  // namespace

void addDrillScenes(std::vector<Scene>& out)
{
    out.push_back({"drill", [](shell::App& app) -> shell::Screen* { return Run(app).d; }});
    // Three names placed on page 0, the third just now: its ○ is up.
    out.push_back({"drill-right", [](shell::App& app) -> shell::Screen* {
                       Run r(app);
                       r.dropOnPicture(11, 11);
                       r.dropOnPicture(27, 27);
                       r.dropOnPicture(24, 24);
                       return r.d;
                   }});
    out.push_back({"drill-wrong", [](shell::App& app) -> shell::Screen* {
                       Run r(app);
                       r.dropOnPicture(7, 14);
                       return r.d;
                   }});
    // A name held over a picture: lit red, the picture outlined.
    out.push_back({"drill-drag", [](shell::App& app) -> shell::Screen* {
                       Run r(app);
                       r.d->routeMouseDown(r.d->label("Label1", 19), Qt::LeftButton);
                       r.d->routeDragMove(r.d->mapToGlobal(r.pointOn(r.d->image("Image1", 19))));
                       return r.d;
                   }});
    for (int page = 1; page < drill::PageCount; ++page)
        out.push_back({QStringLiteral("drill-page%1").arg(page), [page](shell::App& app) -> shell::Screen* {
                           Run r(app);
                           r.showPage(page);
                           return r.d;
                       }});
    // All forty placed, the wait over: the medal, over whatever page was last.
    out.push_back({"drill-medal", [](shell::App& app) -> shell::Screen* {
                       Run r(app);
                       for (const drill::PagePicture& p : drill::pageTable()) r.dropOnPicture(p.index, p.index);
                       r.tick(r.clock->seconds() + 3);
                       r.showPage(0);
                       return r.d;
                   }});
}

}  // namespace shots
