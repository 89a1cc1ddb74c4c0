// What differs between the desktop and the browser, in one small unit per
// system chosen at build time (desktop.cpp, web.cpp). The screens never see it.
#pragma once

#include <QPoint>
#include <QString>

class QPixmap;
class QWidget;

namespace shell {
class App;
}

namespace platform {

// The folder that holds 器具, 説明 and 音声, and the faces carried with the program.
QString programFolder();

// How a fatal error is shown and how the program ends, where the system
// differs from the desktop's modal message box and the event loop's end.
void adapt(shell::App& app);
// Runs the program until it ends and gives its exit status. An error message
// that does not block is still open when the program has already ended.
int exec(shell::App& app);

// The drag icon under the pointer for the length of a manual drag.
void showDragIcon(QWidget* window, const QPixmap& icon, QPoint hotSpot);
void moveDragIcon(QPoint globalPos);
void hideDragIcon();

}  // namespace platform
