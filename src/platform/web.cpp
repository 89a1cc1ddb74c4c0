// SPDX-License-Identifier: GPL-3.0-or-later
// The browser. The page's loader has fetched the data folders and the faces
// from the site into the root of the program's file system before main().
// A page cannot block in a modal loop (the runtime would abort) nor close
// itself: the message box is opened without waiting, over a still picture of
// the screen it interrupts, and the program ends when it is dismissed, into a
// plain page that says so. The wasm platform cannot show a picture as the
// cursor: the drag icon is drawn under the pointer, which also shows it
// under a finger. The screen is the page: each one is shown full screen on the
// canvas, without a drawn frame, re-fitted when the browser's window changes
// size or a tablet turns, and its caption is the tab's title. The larger
// renderings of the built-in pictures stay on the site until a screen drawn
// larger first needs one.
#include "platform/platform.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <emscripten.h>

namespace platform {

namespace {
QPointer<QMessageBox> errorBox;
QPointer<QWidget> still;  // the interrupted screen, behind the message
QPointer<QLabel> dragIcon;
QPoint dragHotSpot;
QSet<QString> renderingsAsked;
std::function<void()> renderingsArrived;
bool renderingsPending = false;

// The message box's icon. The page leaves out the styles' stock pictures
// (0.3 MB of the download) for this one: a red disc with a white cross.
QPixmap errorIcon(qreal ratio)
{
    const int size = 32;
    QPixmap icon(QSize(size, size) * ratio);
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9C, 0x10, 0x10), 1.5));
    p.setBrush(QColor(0xE0, 0x24, 0x24));
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
    return icon;
}

// A window that looks like the screen (its caption, its place, its last
// picture) and does nothing, so that the message is read over what it is about.
void showStill(QWidget* screen)
{
    auto* window = new QWidget(nullptr, screen->windowFlags());
    window->setWindowTitle(screen->windowTitle());
    auto* picture = new QLabel(window);
    picture->setPixmap(screen->grab());
    picture->resize(screen->size());
    window->setAttribute(Qt::WA_DeleteOnClose);
    still = window;
    window->setGeometry(screen->geometry());
    window->showFullScreen();
}

// The tab's title follows the caption of the window in front.
class TitleFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::WindowTitleChange && e->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || !w->isVisible() || w->windowTitle().isEmpty()) return false;
        const QByteArray title = w->windowTitle().toUtf8();
        EM_ASM({ document.title = UTF8ToString($0); }, title.constData());
        return false;
    }
};

void finish(int code)
{
    delete still.data();
    // The page replaces the canvas with its closing note.
    EM_ASM({ if (Module.verminasEnded) Module.verminasEnded($0); }, code);
    QCoreApplication::exit(code);
}
}  // namespace

QString programFolder() { return QStringLiteral("/"); }

OpenedFolder openProgramFolder() { return {programFolder(), programFolder()}; }

Ending adapt(QObject* context, std::function<QWidget*()> openScreen, std::function<QPoint(const QRect&, QSize)> place)
{
    QScreen* page = QGuiApplication::primaryScreen();
    // The screen fits itself again on its new size (its resize event).
    QObject::connect(page, &QScreen::geometryChanged, context, [openScreen, place](const QRect& area) {
        for (QWidget* window : {openScreen(), still.data()})
            if (window && window->isFullScreen()) window->setGeometry(area);
        if (errorBox) errorBox->move(place(area, errorBox->size()));
    });
    qApp->installEventFilter(new TitleFilter(context));
    Ending ending;
    ending.showError = [](QWidget* over, const QString& title, const QString& text) {
        // The screen itself closes right after this returns.
        if (over) showStill(over);
        auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
        box->setIconPixmap(errorIcon(box->devicePixelRatio()));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        errorBox = box;
        box->open();
    };
    ending.endProgram = [](int code) {
        if (errorBox && errorBox->isVisible())
            QObject::connect(errorBox, &QDialog::finished, [code] { finish(code); });
        else
            finish(code);
    };
    return ending;
}

int exec(std::optional<int>)
{
    // The program goes on while a message is open, even when it has ended.
    return QApplication::exec();
}

Advice missingFontAdvice()
{
    return {QStringLiteral("サーバーのこのページのフォルダーに fonts/verminas-mincho.ttc があり、files.txt にその行があるかを確かめてください。"),
            QStringLiteral("Check that the page's folder on the server holds fonts/verminas-mincho.ttc and that files.txt lists it.")};
}

// The page has only its own platform, and no tool that measures.
void measureWithoutDisplay() {}

void showDragIcon(QWidget* window, const QPixmap& icon, QPoint hotSpot)
{
    if (dragIcon || icon.isNull()) return;
    auto* label = new QLabel(window);
    label->setPixmap(icon);
    label->resize(icon.size());
    // Never a drop target nor under the pointer for routing.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAttribute(Qt::WA_NoSystemBackground);
    label->setAutoFillBackground(false);
    dragIcon = label;
    dragHotSpot = hotSpot;
    moveDragIcon(QCursor::pos());
    label->show();
}

void moveDragIcon(QPoint globalPos)
{
    if (!dragIcon) return;
    dragIcon->move(dragIcon->parentWidget()->mapFromGlobal(globalPos) - dragHotSpot);
    dragIcon->raise();
}

void hideDragIcon() { delete dragIcon.data(); }

bool offerFullScreen(QWidget*, std::function<void()>) { return false; }

bool alwaysFullScreen() { return true; }

// The page's own ground (index.html), so that the margins are the page's.
unsigned marginRgb() { return 0xC0C0C0; }

bool runWithoutFreezing(std::function<void()> work, std::chrono::milliseconds)
{
    work();
    return true;
}

bool waitingForWork() { return false; }

QString renderingPath(const QString& resource, bool fetch)
{
    const QString file = resource.mid(1);  // ":/hidpi/…" → "/hidpi/…"
    if (QFileInfo::exists(file)) return file;
    if (fetch && !renderingsAsked.contains(file)) {
        renderingsAsked.insert(file);
        // The page writes it into the file system, then calls back below.
        const QByteArray path = file.toUtf8();
        EM_ASM({ if (Module.verminasFetchRendering) Module.verminasFetchRendering(UTF8ToString($0)); }, path.constData());
    }
    return {};
}

void onRenderingsArrived(std::function<void()> arrived) { renderingsArrived = std::move(arrived); }

}  // namespace platform

// The page has written a rendering into the file system. Called from its
// promise: the screens hear of it from the event loop, once for those that
// came together. One it could not fetch never comes, and that picture stays
// enlarged from its designed pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void verminas_rendering_arrived()
{
    using namespace platform;
    if (!renderingsArrived || renderingsPending) return;
    renderingsPending = true;
    QTimer::singleShot(0, qApp, [] {
        renderingsPending = false;
        renderingsArrived();
    });
}

// QApplication loads the styles' stock pictures by name; the page's link
// leaves them out (cmake/web.cmake), so there is nothing to load.
int qInitResources_qstyle() { return 1; }
