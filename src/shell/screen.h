// SPDX-License-Identifier: GPL-3.0-or-later
// A screen: one top-level window built from its design table. At the end of
// build() the subclass binds the controls it works with to members named for
// what they show and gives each its handlers; the base routes every event of
// every control to its handler through the error boundary.
//
// Names, one style for each kind of thing:
//   design names    UpperCamel constants beside the table (RightMark{"…"}), used
//                   by its row and by the binding; the quoted name is the table's alone
//   controls        lowerCamel nouns for what they show (rightMark, names[i], toMenu)
//   operations      UpperCamel verbs, the screen's own vocabulary (JudgeDrop, ShowHover),
//                   and the state they keep on the screen (HoverIndex, CockOpen)
//   everything else lowerCamel, as Qt (build, routeClick, zoom; the drill's rules)
#pragma once

#include "controls.h"
#include "design.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace shell {

class App;
enum class ScreenId : int;

class Screen : public QWidget {
public:
    Screen(App& app, ScreenId id, ScreenDesign design);
    ~Screen() override;

    ScreenId id() const { return id_; }
    App& app() const { return app_; }
    const ScreenDesign& design() const { return design_; }

    // The scale the screen is drawn at: 1 as designed, less where the display
    // is too small for it, more in full screen. setZoom fixes the window at the
    // screen's size; fill() frees it and draws the screen as large as fits in
    // the given window size, centred on black, and again at every resize. On a
    // built screen either re-places, re-fonts and re-draws every control and
    // keeps its state; a drag under way ends as if released outside the window.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void fill(QSize window);
    bool filling() const { return filling_; }
    // Where the screen lies in its window.
    QRect screenRect() const { return {origin_, designedSize(zoom_)}; }
    QSize designedSize(double zoom = 1) const;
    // Larger renderings of the built-in pictures have come: they are drawn
    // from now on, and nothing else changes (a drag goes on).
    void pickPicturesAgain();

    // Builds the controls and binds them; then App runs load(), shows the
    // window and focuses.
    void build();
    void focusFirst();

    // Lookups by design name and index, for the tests, scenes and checker that
    // hold the tables against the layout. A name the design does not have, or
    // a control of another kind, stops the program (qFatal).
    Control* find(const QString& name, int index = -1) const;
    template <class T>
    T& control(const char* name, int index = -1) const;
    Label& label(const char* name, int index = -1) const { return control<Label>(name, index); }
    Button& button(const char* name, int index = -1) const { return control<Button>(name, index); }
    ListBox& list(const char* name, int index = -1) const { return control<ListBox>(name, index); }
    ImageBox& image(const char* name, int index = -1) const { return control<ImageBox>(name, index); }
    Panel& panel(const char* name, int index = -1) const { return control<Panel>(name, index); }
    Timer& timer(const char* name, int index = -1) const { return control<Timer>(name, index); }
    const std::vector<Control*>& controls() const { return order_; }

    // The manual drag: starts at once from a handler (normally a mouse-down);
    // the pointer shows the drag icon until the button is released.
    void beginDrag(Control& source, const QPixmap& icon = {}, QPoint hotSpot = {});
    bool dragging() const { return dragSource_ != nullptr; }

    // Entry points from the controls; each runs its handler inside the boundary.
    void routeClick(Control& c);
    void routeMouseDown(Control& c, Qt::MouseButton button);
    void routeMouseMove(Control& c);
    void routeDragMove(QPoint globalPos);
    void routeDragRelease(QPoint globalPos);
    void routeTimer(Control& c);

    // Runs fn; a data file error ends the program through App.
    void guarded(const std::function<void()>& fn);

    // The control under a point of the client area (nullptr: the screen itself).
    Control* controlAt(QPoint clientPos) const;

protected:
    // Takes the controls the screen works with and sets their handlers (the
    // slots on Control); runs once, at the end of build(). A name the table
    // lacks stops the program there, in the first test that builds the screen.
    virtual void bindControls() {}
    template <class T>
    void bind(T*& member, DesignName name, int index = -1) const { member = &control<T>(name, index); }
    // A control array, index 0 to size-1.
    template <class T, std::size_t N>
    void bind(std::array<T*, N>& members, DesignName name) const
    {
        for (std::size_t i = 0; i < N; ++i) bind(members[i], name, static_cast<int>(i));
    }
    // A control array of the size the table gives it (at least one).
    template <class T>
    void bind(std::vector<T*>& members, DesignName name) const
    {
        members.assign(static_cast<std::size_t>(arraySize(name)), nullptr);
        for (std::size_t i = 0; i < members.size(); ++i) bind(members[i], name, static_cast<int>(i));
    }

    // The screen's own events: its opening, and the pointer on its bare area.
    virtual void load() {}
    virtual void backgroundMouseMove() {}
    virtual void backgroundDragDrop(Control& /*source*/) {}

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    friend class App;
    void runLoad();
    void makeControls();
    void stackControls();
    void orderTabs();
    void dragTarget(Control* target, bool insideWindow);
    [[noreturn]] void noControl(const char* name, int index) const;
    int arraySize(DesignName name) const;
    void applyZoom(double zoom);
    void cancelDrag();

    App& app_;
    ScreenId id_;
    ScreenDesign design_;
    double zoom_ = 1;
    bool filling_ = false;
    QPoint origin_;
    QSize filledFor_;
    QPixmap background_;
    QHash<QString, Control*> byName_;
    std::vector<Control*> order_;  // design order
    std::vector<std::unique_ptr<Timer>> timers_;
    QHash<const QWidget*, Control*> byWidget_;

    Control* dragSource_ = nullptr;
    Control* dragOver_ = nullptr;
    bool dragOverInside_ = false;
    bool closing_ = false;
};

QString controlKey(const QString& name, int index);

template <class T>
T& Screen::control(const char* name, int index) const
{
    auto* c = dynamic_cast<T*>(find(QString::fromUtf8(name), index));
    if (!c) noControl(name, index);
    return *c;
}

}  // namespace shell
