// SPDX-License-Identifier: GPL-3.0-or-later
#include "app.h"

#include "errors.h"
#include "platform/platform.h"
#include "screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace shell {

QString baseFolderFrom(const QString& executableFolder)
{
    QString folder = executableFolder;
    // Only one separator goes: a program in the root folder gives "" ("C:" on Windows),
    // so that folder + "/説明/…" is still a well-formed path.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder;
}

App::App(const QString& executableFolder, ScreenFactory makeScreen, const QString& shownFolder)
    : baseFolder_(baseFolderFrom(executableFolder)),
      shownFolder_(baseFolderFrom(shownFolder.isEmpty() ? executableFolder : shownFolder)),
      makeScreen_(std::move(makeScreen))
{
    showError = [](QWidget* over, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, over);
        box.exec();
    };
    endProgram = [](int code) { QCoreApplication::exit(code); };
    availableArea = [] { return QGuiApplication::primaryScreen()->availableGeometry(); };
    displayArea = [](QWidget& window) { return window.screen()->geometry(); };
    fullScreen_ = platform::alwaysFullScreen();
}

App::~App()
{
    delete open_.data();
}

void App::start() { SwitchScreen(ScreenId::メニュー); }

void App::SwitchScreen(ScreenId target)
{
    if (ended_) return;
    switchTo(makeScreen_(*this, target));
}

void App::switchTo(std::unique_ptr<Screen> next)
{
    if (ended_ || !next) return;
    if (open_ && open_->isVisible()) {
        const QRect inner = open_->geometry(), outer = open_->frameGeometry();
        // Some systems report a frame inside the window (wine's, by a pixel): none.
        frame_ = QMargins(std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
                          std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
    }
    // Close first: the two screens are never on the desktop together.
    close(open_);

    // Build, load, then show: a screen is never seen half filled. If the load
    // fails, the boundary of the handler that called us reports it.
    Screen* screen = next.release();
    open_ = screen;
    present(*screen, false);
    screen->build();
    screen->runLoad();
    if (ended_) return;
    present(*screen, true);
    screen->activateWindow();
    screen->focusFirst();
    offerFullScreen(*screen);
}

void App::present(Screen& screen, bool show)
{
    if (fullScreen_) {
        if (display_) screen.setScreen(display_);
        const QRect area = displayArea(screen);
        if (!screen.filling() || screen.size() != area.size()) screen.fill(area.size());
        if (!show) return;
        screen.setGeometry(area);
        screen.showFullScreen();
        return;
    }
    const QRect desk = availableArea();
    const QMargins frame = frame_.value_or(QMargins(8, 32, 8, 8));
    const double zoom = fittingZoom(desk, screen.designedSize(), frame);
    if (screen.filling() || screen.zoom() != zoom) screen.setZoom(zoom);
    if (!show) return;
    screen.move(placement(desk, screen.size(), frame));
    // Not show(): the browser's platform would stretch a plain show() over the whole page.
    screen.showNormal();
}

// F11 and Esc, and wherever the system offers it (a system menu's item).
void App::offerFullScreen(Screen& screen)
{
    if (!platform::offerFullScreen(&screen, [this] { toggleFullScreen(); })) return;
    auto* toggle = new QShortcut(QKeySequence(Qt::Key_F11), &screen);
    connect(toggle, &QShortcut::activated, this, &App::toggleFullScreen);
    // Esc means nothing else on any screen; it only ever leaves full screen.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), &screen);
    connect(leave, &QShortcut::activated, this, [this] {
        if (fullScreen_) toggleFullScreen();
    });
}

void App::toggleFullScreen()
{
    if (ended_ || !open_) return;
    Screen& screen = *open_;
    fullScreen_ = !fullScreen_;
    display_ = fullScreen_ ? screen.screen() : nullptr;
    present(screen, true);
    screen.activateWindow();
}

void App::close(Screen* screen)
{
    if (!screen) return;
    screen->closing_ = true;
    screen->hide();
    // The handler that asked for the switch is still running on this screen.
    screen->deleteLater();
    if (open_ == screen) open_ = nullptr;
}

void App::ExitProgram()
{
    close(open_);
    end(0);
}

void App::windowClosed(Screen& screen)
{
    if (&screen != open_) return;
    close(&screen);
    end(0);
}

void App::end(int code)
{
    if (ended_) return;
    ended_ = true;
    exitCode_ = code;
    if (endProgram) endProgram(code);
}

QString App::errorText(const DataFileError& error) const
{
    QString path = error.path();
    if (path.startsWith(baseFolder_ + QLatin1Char('/'))) path.replace(0, baseFolder_.size(), shownFolder_);
    return QStringLiteral("データファイルを読み込めませんでした。\n\nファイル：%1\n理由：%2\n\nプログラムを終了します。")
        .arg(path, error.reason());
}

QPoint App::placement(const QRect& desk, QSize window, QMargins frame)
{
    // On a screen smaller than the window the title bar and the top buttons stay reachable.
    const int x = std::min(desk.x() + (desk.width() - window.width()) / 2,
                           desk.x() + desk.width() - window.width() - frame.left() - frame.right());
    const int y = std::min(desk.y() + (desk.height() - window.height()) / 2,
                           desk.y() + desk.height() - window.height() - frame.top() - frame.bottom());
    return {std::max(desk.x(), x), std::max(desk.y(), y)};
}

double App::fittingZoom(const QRect& desk, QSize designed, QMargins frame)
{
    const double across = double(desk.width() - frame.left() - frame.right()) / designed.width();
    const double down = double(desk.height() - frame.top() - frame.bottom()) / designed.height();
    // Never so small that nothing can be read; such a display cannot show it anyway.
    return std::clamp(std::min(across, down), 0.25, 1.0);
}

void App::fail(const DataFileError& error) { failWith(errorText(error)); }

void App::failOutOfMemory()
{
    failWith(QStringLiteral("メモリーが足りなくなりました。\n\nほかのプログラムを閉じてから、もう一度起動してください。\n\nプログラムを終了します。"));
}

void App::failWith(const QString& text)
{
    if (ended_) return;
    Screen* over = open_ && open_->isVisible() ? open_.data() : nullptr;
    if (showError) showError(over, QStringLiteral("ヴェルミナス"), text);
    close(open_);
    end(1);
}

}  // namespace shell
