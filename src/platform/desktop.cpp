// The desktop: data beside the executable, a modal message box and the
// event loop's end (the App's own defaults), the drag icon as the cursor.
#include "platform/platform.h"

#include "shell/app.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {
bool iconShown = false;
int waiting = 0;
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

bool runWithoutFreezing(std::function<void()> work, std::chrono::milliseconds limit)
{
    // Shared with the thread, which may outlive this call.
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        QEventLoop* loop = nullptr;  // set while the event thread waits in it
    };
    auto state = std::make_shared<State>();
    try {
        std::thread([state, work = std::move(work)] {
            work();
            std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
            if (state->loop) QMetaObject::invokeMethod(state->loop, "quit", Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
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
        if (state->done) return true;
        state->loop = &loop;
    }
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                       &loop, &QEventLoop::quit);
    ++waiting;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --waiting;
    std::lock_guard lock(state->mutex);
    state->loop = nullptr;
    return state->done;
}

bool waitingForWork() { return waiting > 0; }

}  // namespace platform
