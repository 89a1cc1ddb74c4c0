// SPDX-License-Identifier: GPL-3.0-or-later
// The controls files.cpp fills; the fuzzers never build one. Defining each
// class's first out-of-line virtual function here gives the type information
// the undefined-behaviour checks look for.
#include "shell/controls.h"

namespace shell {
void ListBox::setItems(const QStringList&) {}
bool ListBox::eventFilter(QObject*, QEvent*) { return false; }
void ImageBox::setPicture(const QPixmap&) {}
void ImageBox::paintEvent(QPaintEvent*) {}
void MouseReporter::pressed(Control&, QMouseEvent*) {}
void MouseReporter::moved(Control&, QMouseEvent*) {}
void MouseReporter::released(Control&, QMouseEvent*, bool) {}
}  // namespace shell

// The fuzzers read one file at a time, never from a share that stalls.
#include "platform/platform.h"

namespace platform {
bool runWithoutFreezing(std::function<void()> work, std::chrono::milliseconds)
{
    work();
    return true;
}
bool waitingForWork() { return false; }
}  // namespace platform
