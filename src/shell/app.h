// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the program folder, switching between screens and ending the program.
#pragma once

#include "screen.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QScreen;

namespace shell {

class DataFileError;

#ifndef Q_MOC_RUN  // moc's tokenizer reads ASCII names only
enum class ScreenId { メニュー, 説明, ドリル, 蒸留, 中和滴定, キップの装置, 気体の乾燥 };
#endif

// The program folder without one trailing separator ("/" becomes "", "C:\" becomes "C:").
QString baseFolderFrom(const QString& executableFolder);

class App;
// Makes a screen from its id; the program's own is screens::make.
using ScreenFactory = std::function<std::unique_ptr<Screen>(App& app, ScreenId id)>;

class App : public QObject {
public:
    // executableFolder: the folder of the running program (tests give their own).
    // shownFolder: the same folder as a teacher should read it in a message.
    App(const QString& executableFolder, ScreenFactory makeScreen, const QString& shownFolder = {});
    ~App() override;

    const QString& BaseFolder() const { return baseFolder_; }

    void start();                    // opens the menu
    void SwitchScreen(ScreenId target);
    // The same, for a screen already made (SwitchScreen makes it from its id).
    void switchTo(std::unique_ptr<Screen> next);
    void ExitProgram();
    void windowClosed(Screen& screen);  // the close box of the open screen

    Screen* openScreen() const { return open_; }

    // Full screen: the open screen, and every screen after it, drawn as large
    // as the display allows, until toggled again (F11; Esc also leaves it).
    void toggleFullScreen();
    bool fullScreen() const { return fullScreen_; }

    // The error boundary: show the message that names the file, then end with status 1.
    void fail(const DataFileError& error);
    // The same boundary for memory that ran out inside a handler.
    void failOutOfMemory();
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // How a fatal error is shown; tests replace it to read the message.
    std::function<void(QWidget* over, const QString& title, const QString& text)> showError;
    // What ending does once the screen is gone; the program quits the event loop.
    std::function<void(int code)> endProgram;
    // The desktop's area for windows (the primary display's, without task bars);
    // tests give a smaller display.
    std::function<QRect()> availableArea;
    // The whole display a full-screen window covers: that of the window.
    std::function<QRect(QWidget& window)> displayArea;

    QString errorText(const DataFileError& error) const;
    // Shows the message and ends the program with status 1.
    void failWith(const QString& text);

    // Where a window of the given size opens on a desktop's available area:
    // centred, but never with its top-left corner off the area, nor, where it
    // fits with its frame, its frame's right or lower edge.
    static QPoint placement(const QRect& desk, QSize window, QMargins frame = {});
    // The zoom at which a screen of the designed size, with the window's frame
    // around it, fits the available area: 1 where it fits as designed.
    static double fittingZoom(const QRect& desk, QSize designed, QMargins frame);

private:
    void close(Screen* screen);
    void end(int code);
    // Sizes a screen for a window or full screen; show: also places and shows it.
    void present(Screen& screen, bool show);
    void offerFullScreen(Screen& screen);

    QString baseFolder_, shownFolder_;
    ScreenFactory makeScreen_;
    QPointer<Screen> open_;
    // The window frame's widths, as last seen around a screen (none seen yet:
    // none, or where a screen must fit, a usual title bar and border).
    std::optional<QMargins> frame_;
    bool ended_ = false;
    int exitCode_ = 0;
    bool fullScreen_ = false;
    QPointer<QScreen> display_;  // the display full screen was asked on
};

}  // namespace shell
