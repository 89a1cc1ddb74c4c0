// The desktop: data beside the executable, a modal message box and the
// event loop's end (the App's own defaults), the drag icon as the cursor.
#include "platform/platform.h"

#include "shell/app.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace platform {

namespace {
bool iconShown = false;
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

void adapt(shell::App&) {}

int exec(shell::App& app) { return app.ended() ? app.exitCode() : QApplication::exec(); }

void showDragIcon(QWidget*, const QPixmap& icon, QPoint hotSpot)
{
    if (iconShown) return;
    iconShown = true;
    QGuiApplication::setOverrideCursor(icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon, hotSpot.x(), hotSpot.y()));
}

void moveDragIcon(QPoint) {}  // the cursor follows by itself

void hideDragIcon()
{
    if (!iconShown) return;
    iconShown = false;
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
