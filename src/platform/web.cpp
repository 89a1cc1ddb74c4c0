// The browser. The page's loader has fetched the data folders and the faces
// from the site into the root of the program's file system before main().
// A page cannot block in a modal loop (the runtime would abort) nor close
// itself: the message box is opened without waiting and the program ends
// when it is dismissed, into a plain page that says so. The wasm platform
// cannot show a picture as the cursor: the drag icon is drawn under the
// pointer, which also shows it under a finger.
#include "platform/platform.h"

#include "shell/app.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <emscripten.h>

namespace platform {

namespace {
QPointer<QMessageBox> errorBox;
QPointer<QLabel> dragIcon;
QPoint dragHotSpot;

void finish(int code)
{
    // The page replaces the canvas with its closing note.
    EM_ASM({ if (Module.verminasEnded) Module.verminasEnded($0); }, code);
    QCoreApplication::exit(code);
}
}  // namespace

QString programFolder() { return QStringLiteral("/"); }

void adapt(shell::App& app)
{
    app.showError = [](QWidget*, const QString& title, const QString& text) {
        // Not over the screen: the screen closes right after this returns.
        auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        errorBox = box;
        box->open();
    };
    app.endProgram = [](int code) {
        if (errorBox && errorBox->isVisible())
            QObject::connect(errorBox, &QDialog::finished, [code] { finish(code); });
        else
            finish(code);
    };
}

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

}  // namespace platform
