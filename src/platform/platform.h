// What differs between the desktop and the browser, in one small unit per
// system chosen at build time (desktop.cpp, web.cpp). The screens never see it.
#pragma once

#include <QPoint>
#include <QString>
#include <chrono>
#include <functional>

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

// Runs work where a read that stalls (a file share that stops answering)
// cannot freeze the window: the window keeps painting, takes no input, and
// the open screen's handlers and timers wait, until work ends or the limit
// passes. false: work did not end in time, or the program ended meanwhile;
// work is then left to finish on its own, so it must own what it touches.
// In the page every file is already in memory, and work runs at once.
bool runWithoutFreezing(std::function<void()> work, std::chrono::milliseconds limit);
// True while runWithoutFreezing waits.
bool waitingForWork();

}  // namespace platform
