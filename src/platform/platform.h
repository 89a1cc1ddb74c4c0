// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between the systems: the desktop and the browser in one small
// unit each chosen at build time (desktop.cpp, web.cpp), the file system's
// spelling of a path in files.cpp. The screens never see it, and it sees
// nothing of the program above it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

class QObject;
class QPixmap;
class QWidget;

namespace platform {

// The folder that holds 器具, 説明 and 音声, and the faces carried with the program.
QString programFolder();

// The program folder as the program can open it (path) and as a teacher reads
// its name (shown). On Linux a folder whose name is not UTF-8 (unzipped from
// an archive made on Windows with Shift_JIS names) has no QString spelling
// that opens it again: it is reached through a descriptor held open for the
// whole run, and its name shown with the unreadable bytes marked. path is
// empty when the folder cannot be reached at all. Call it once.
struct OpenedFolder {
    QString path, shown;
};
OpenedFolder openProgramFolder();

// How a fatal error is shown and how the program ends, where the system
// differs from the desktop's modal message box and the event loop's end
// (empty: the desktop's way).
struct Ending {
    std::function<void(QWidget* over, const QString& title, const QString& text)> showError;
    std::function<void(int code)> endProgram;
};
// Called once the program exists (context: while it lives). openScreen gives
// the screen open now, or none; place where a window of a size opens on an
// area of the display, for a system whose display changes size under it.
Ending adapt(QObject* context, std::function<QWidget*()> openScreen, std::function<QPoint(const QRect& area, QSize window)> place);
// Runs the program until it ends and gives its exit status; endedWith: the
// status of a program that ended before its event loop ran. An error message
// that does not block is still open when the program has already ended.
int exec(std::optional<int> endedWith);

// What a teacher can do where no installed face draws Japanese, in Japanese and in English.
struct Advice {
    QString ja, en;
};
Advice missingFontAdvice();

// For a tool that measures text in widgets it never shows (the data checker):
// a platform without a display where the system has one besides its own;
// Windows always has its own, with the faces the program uses. Call it before
// the QApplication is made.
void measureWithoutDisplay();

// The path as the system's file functions take it.
std::filesystem::path filePath(const QString& path);
// The error the system gave for the last failed open.
std::error_code lastOpenError();

// Where the larger rendering of a built-in picture (":/hidpi/…@2x.png") is
// loaded from. The desktop has them built in. The page fetches each from its
// site the first time a screen asks for it with fetch (most never need 4x, and
// only the screens opened need theirs): until then it gives an empty path, and
// runs the function given to onRenderingsArrived when some have come.
QString renderingPath(const QString& resource, bool fetch);
void onRenderingsArrived(std::function<void()> arrived);

// The drag icon under the pointer for the length of a manual drag.
void showDragIcon(QWidget* window, const QPixmap& icon, QPoint hotSpot);
void moveDragIcon(QPoint globalPos);
void hideDragIcon();

// Full screen as the system offers it besides F11 and Esc (on Windows an
// item in the window's system menu, which runs toggle). false: the system has
// no full screen of the program's own (the page).
bool offerFullScreen(QWidget* window, std::function<void()> toggle);
// true: every screen is shown full screen, and the display is its only
// window (the page, whose canvas is the display).
bool alwaysFullScreen();
// The colour around a full-screen screen narrower or shorter than its display.
unsigned marginRgb();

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
