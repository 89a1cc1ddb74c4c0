// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes.h"

#include "shell/screen.h"

#include <QApplication>
#include <QMouseEvent>

namespace shots {

namespace {

// The pointer as a pupil moves it: the event goes to the widget under the point.
void pointerEvent(shell::Screen& s, QEvent::Type type, QPoint at)
{
    QWidget* w = s.childAt(at);
    if (!w) w = &s;
    const QPoint local = w->mapFrom(&s, at);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPoint nameCell(int i) { return {(i < 20 ? 12 : 600) + 40, 60 + 20 * (i % 20) + 9}; }

shell::Screen* explanationScreen(shell::App& app)
{
    app.SwitchScreen(shell::ScreenId::説明);
    return app.openScreen();
}

}  // namespace

void addExplanationScenes(std::vector<Scene>& out)
{
    out.push_back({"explanation-empty", [](shell::App& app) -> shell::Screen* {
                       shell::Screen* s = explanationScreen(app);
                       if (s) pointerEvent(*s, QEvent::MouseMove, nameCell(9));  // one name lit under the pointer
                       return s;
                   }});
    // ガスバーナー chosen, the pointer then resting on the next name.
    out.push_back({"explanation-showing", [](shell::App& app) -> shell::Screen* {
                       shell::Screen* s = explanationScreen(app);
                       if (!s) return nullptr;
                       pointerEvent(*s, QEvent::MouseMove, nameCell(3));
                       pointerEvent(*s, QEvent::MouseButtonPress, nameCell(3));
                       pointerEvent(*s, QEvent::MouseButtonRelease, nameCell(3));
                       return s;
                   }});
    // The apparatus whose texts hold chemical formulas (s3.txt and s5.txt).
    for (int i : {2, 4})
        out.push_back({QStringLiteral("explanation-s%1").arg(i + 1), [i](shell::App& app) -> shell::Screen* {
                           shell::Screen* s = explanationScreen(app);
                           if (!s) return nullptr;
                           pointerEvent(*s, QEvent::MouseButtonPress, nameCell(i));
                           pointerEvent(*s, QEvent::MouseButtonRelease, nameCell(i));
                           return s;
                       }});
}

}  // namespace shots
