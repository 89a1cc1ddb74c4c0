// SPDX-License-Identifier: GPL-3.0-or-later
// The control kinds every screen is built from. Each is a real widget that
// reports its events to its screen, which runs the handler it gave the control.
#pragma once

#include "design.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace shell {

class Screen;

enum class DragState { Enter = 0, Leave = 1, Over = 2 };

// What every control shares: its name and index, its screen, its place in
// twips and the screen's handlers for its events.
class Control {
public:
    Control(Screen& screen, const ControlDef& def);
    virtual ~Control() = default;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    Kind kind() const { return kind_; }
    // By design name, for the tests and tools that check a screen against its table.
    bool is(const char* name) const { return name_ == QLatin1String(name); }
    bool is(const char* name, int index) const { return is(name) && index_ == index; }
    Screen& form() const { return screen_; }

    virtual QWidget* widget() = 0;

    // Place and size in twips, as the design tables give them.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void moveTo(double left, double top);           // may end in half a twip
    void resizeTo(double width, double height);
    bool Visible() { return widget() && !widget()->isHidden(); }
    void SetVisible(bool visible) { widget()->setVisible(visible); }

    // Set by the screen when it binds the control; an empty one ignores the
    // event. The screen runs them inside its error boundary.
    std::function<void()> onClick;
    std::function<void(Qt::MouseButton)> onMouseDown;
    std::function<void()> onMouseMove;
    std::function<void(Control& source, DragState)> onDragOver;
    std::function<void(Control& source)> onDrop;
    std::function<void()> onTick;

    // The screen's zoom changed: place again and redraw at the new size.
    virtual void zoomChanged() { place(); }
    // Its built-in picture may now come from a larger rendering.
    virtual void picturesChanged() {}

protected:
    void place();
    // Line widths in pixels: one as designed, more on a screen drawn larger.
    int lineWidth() const;

private:
    Screen& screen_;
    QString name_;
    int index_;
    Kind kind_;
    double left_, top_, width_, height_;
};

// Mouse plumbing shared by the widget kinds: moves, downs, clicks and the drag.
// The second press of a double-click arrives as a double-click event, which
// every control swallows: a double-click is one click, never two.
class MouseReporter {
protected:
    void pressed(Control& c, QMouseEvent* e);
    void moved(Control& c, QMouseEvent* e);
    void released(Control& c, QMouseEvent* e, bool clickable);
    bool down_ = false;
};

class Label : public QWidget, public Control, private MouseReporter {
public:
    Label(Screen& screen, const ControlDef& def, QWidget* parent);
    QWidget* widget() override { return this; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor backColour() const { return back_; }
    void setBackColour(QColor colour);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { pressed(*this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { moved(*this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { released(*this, e, true); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }  // see MouseReporter

private:
    QString caption_;
    QColor back_, fore_;
    bool transparent_, centred_;
};

// Flat face colour with a raised edge, a pressed look and a focus mark.
class Button : public QPushButton, public Control {
public:
    Button(Screen& screen, const ControlDef& def, QWidget* parent);
    QWidget* widget() override { return this; }
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }  // see MouseReporter

private:
    QColor face_;
};

class ListBox : public QListWidget, public Control {
public:
    ListBox(Screen& screen, const ControlDef& def, QWidget* parent);
    QWidget* widget() override { return this; }
    QStringList items() const;
    void setItems(const QStringList& items);   // replaces every item
    int rowHeight() const { return rowHeight_; }
    // Rows as high as the font; the height trimmed to whole rows (as many as
    // first fitted, whatever the zoom).
    void fitRows();
    void zoomChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowHeight_;
    int rows_ = 0;
};

// Shows its picture at natural size and takes its size; without a picture it
// draws nothing but still receives the pointer over its whole rectangle.
class ImageBox : public QWidget, public Control, private MouseReporter {
public:
    ImageBox(Screen& screen, const ControlDef& def, QWidget* parent);
    QWidget* widget() override { return this; }
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    bool hasBorder() const { return border_; }
    void setBorder(bool border);
    void zoomChanged() override;
    void picturesChanged() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { pressed(*this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { moved(*this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { released(*this, e, true); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }  // see MouseReporter

private:
    QPixmap picture_;
    QString builtin_;  // the design's own picture, drawn again at each zoom
    bool border_;
};

// A frame or a picture box: a panel filled with its colour (a picture box also
// draws its picture from the top-left corner, clipped). It takes the pointer
// over its bare area and does nothing with it.
class Panel : public QWidget, public Control, private MouseReporter {
public:
    Panel(Screen& screen, const ControlDef& def, QWidget* parent);
    QWidget* widget() override { return this; }
    void zoomChanged() override;
    void picturesChanged() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { pressed(*this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { moved(*this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { released(*this, e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

private:
    QColor back_;
    QPixmap picture_;
    QString builtin_;
};

// Interval 0 means stopped; any other interval ticks on the event thread.
class Timer : public QObject, public Control {
public:
    Timer(Screen& screen, const ControlDef& def);
    QWidget* widget() override { return nullptr; }
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isTicking() const { return timer_.isActive(); }

private:
    QTimer timer_;
    int interval_ = 0;
};

}  // namespace shell
