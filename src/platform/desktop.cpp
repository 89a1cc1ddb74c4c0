// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop: data beside the executable, a modal message box and the
// event loop's end (the App's own defaults), the drag icon as the cursor.
#include "platform/platform.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
// Whether the override cursor is pushed, so that each show is matched by one restore and a second
// show or a hide without a show does nothing.
bool iconShown = false;
// Counts the runWithoutFreezing calls now inside their event loop; waitingForWork reads it.
int waiting = 0;

#ifdef Q_OS_WIN
// A system menu command of our own: below 0xF000, its low four bits clear.
constexpr UINT FullScreenCommand = 0x0F10;

// The open window's system menu item, answered once the menu has closed.
class SystemMenuFilter : public QAbstractNativeEventFilter {
public:
    // Messages for any other window pass on; each offerFullScreen call repoints this, so only the
    // latest window's item answers.
    HWND window = nullptr;
    std::function<void()> toggle;
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const MSG* msg = static_cast<const MSG*>(message);
        // Windows uses the low four bits of a system command's wParam itself, so they are masked
        // off before comparing with the command.
        if (msg->message != WM_SYSCOMMAND || msg->hwnd != window || (msg->wParam & 0xFFF0) != FullScreenCommand) return false;
        // The toggle runs from the event loop once the menu's own handling has returned; returning
        // true keeps the command from the default window procedure.
        QTimer::singleShot(0, qApp, toggle);
        return true;
    }
};
#endif
}  // namespace

QString programFolder() { return QCoreApplication::applicationDirPath(); }

OpenedFolder openProgramFolder()
{
    const QString qtFolder = programFolder();
#ifdef Q_OS_LINUX
    char buffer[PATH_MAX];
    // readlink writes no terminating zero and cuts a long path without saying so; only a result
    // shorter than the buffer is trusted.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && n < qsizetype(sizeof buffer)) {
        QByteArray raw(buffer, n);
        // Drops the executable's name; for "/prog" lastIndexOf gives 0, raised to 1, so the root
        // keeps its slash.
        raw.truncate(qMax(qsizetype(1), raw.lastIndexOf('/')));
        // Bytes that do not come back unchanged from a decode and encode have no QString that
        // reopens them.
        if (QFile::encodeName(QFile::decodeName(raw)) != raw) {
            // The descriptor is never closed, so the /proc/self/fd path stays valid for the whole
            // run.
            const int fd = open(raw.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) return {QStringLiteral("/proc/self/fd/%1").arg(fd), QFile::decodeName(raw)};
            return {QString(), QFile::decodeName(raw)};
        }
    }
#endif
    // Any folder Qt can spell, and every other system, is opened and shown by Qt's path.
    return {qtFolder, qtFolder};
}

// An empty Ending leaves App's modal box and event-loop exit in place.
Ending adapt(QObject*, std::function<QWidget*()>, std::function<QPoint(const QRect&, QSize)>) { return {}; }

// A status from a program that ended early is returned without entering the loop.
int exec(std::optional<int> endedWith) { return endedWith ? *endedWith : QApplication::exec(); }

Advice missingFontAdvice()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("プログラムと同じフォルダーの fonts フォルダーに IPA 明朝（ipam.ttf と ipamp.ttf）を置くか、日本語のフォントをインストールしてください。"),
            QStringLiteral("Put IPA Mincho (ipam.ttf and ipamp.ttf) in the fonts folder beside the program, or install a Japanese font.")};
#else
    return {QStringLiteral("IPA 明朝のフォント（Debian や Ubuntu のパッケージ fonts-ipafont-mincho）をインストールしてください。"),
            QStringLiteral("Please install the IPA Mincho font (package fonts-ipafont-mincho on Debian and Ubuntu).")};
#endif
}

void measureWithoutDisplay()
{
#ifndef Q_OS_WIN
    // Qt reads this when the application is made, so a later call has no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

void showDragIcon(QWidget*, const QPixmap& icon, QPoint hotSpot)
{
    if (iconShown) return;
    iconShown = true;
    // A null icon falls back to the stock drag-move cursor.
    QGuiApplication::setOverrideCursor(icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon, hotSpot.x(), hotSpot.y()));
}

void moveDragIcon(QPoint) {}  // the cursor follows by itself

void hideDragIcon()
{
    if (!iconShown) return;
    iconShown = false;
    QGuiApplication::restoreOverrideCursor();
}

bool alwaysFullScreen() { return false; }

unsigned marginRgb() { return 0x000000; }

bool offerFullScreen(QWidget* window, std::function<void()> toggle)
{
#ifdef Q_OS_WIN
    // Made and installed once per run and never removed; later calls only change its window and
    // toggle.
    static auto* filter = [] {
        auto* f = new SystemMenuFilter;
        qApp->installNativeEventFilter(f);
        return f;
    }();
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        // Each call adds another separator and item to that window's menu.
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, FullScreenCommand, reinterpret_cast<LPCWSTR>(QStringLiteral("全画面表示 (F11)").utf16()));
    }
    filter->window = hwnd;
    filter->toggle = std::move(toggle);
#else
    Q_UNUSED(window);
    Q_UNUSED(toggle);
#endif
    // True on every desktop system: F11 and Esc work even where no menu item was added.
    return true;
}

bool runWithoutFreezing(std::function<void()> work, std::chrono::milliseconds limit)
{
    // Shared with the thread, which may outlive this call.
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        QEventLoop* loop = nullptr;  // set while the event thread waits in it
    };
    // Shared ownership lets the detached thread still write the state after a call that timed out
    // has returned.
    auto state = std::make_shared<State>();
    try {
        // If no thread can be started, work never runs and the call gives false.
        std::thread([state, work = std::move(work)] {
            work();
            std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
            // The quit is queued to the loop's thread and posted under the mutex, so loop cannot
            // be cleared between the check and the post.
            if (state->loop) QMetaObject::invokeMethod(state->loop, "quit", Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    // Fixed before the first wait, so the short wait counts against limit: with 2000 ms, up to 100
    // ms here and about 1900 ms in the loop.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    {
        // A healthy disk answers within a few milliseconds: no loop for that.
        std::unique_lock lock(state->mutex);
        if (state->ended.wait_for(lock, std::min(limit, std::chrono::milliseconds(100)), [&] { return state->done; }))
            return true;
    }
    QEventLoop loop;
    {
        std::lock_guard lock(state->mutex);
        // Work may have ended between the two locks, and then no quit would be posted for the
        // loop.
        if (state->done) return true;
        state->loop = &loop;
    }
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                       &loop, &QEventLoop::quit);
    ++waiting;
    // Painting and other events go on while user input is held back.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --waiting;
    std::lock_guard lock(state->mutex);
    // Cleared under the lock so a late thread never posts quit to this loop after it is destroyed;
    // done stays false on timeout or an early end of the loop.
    state->loop = nullptr;
    return state->done;
}

bool waitingForWork() { return waiting > 0; }

// Renderings are built in, so the resource path is returned unchanged and nothing ever arrives for
// the callback.
QString renderingPath(const QString& resource, bool) { return resource; }

void onRenderingsArrived(std::function<void()>) {}

}  // namespace platform
