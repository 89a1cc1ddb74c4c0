// A screen: one top-level window built from its design table, with a state
// record and a few handlers in the subclass. The base routes every event of
// every control to those handlers through the error boundary.
#pragma once

#include "controls.h"
#include "design.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace shell {

class App;
enum class ScreenId : int;

enum class DragState { Enter = 0, Leave = 1, Over = 2 };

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

    // Builds the controls; then App runs load(), shows the window and focuses.
    void build();
    void focusFirst();

    // Lookups by name and index, as the design table names them.
    Control* find(const QString& name, int index = -1) const;
    Label& label(const char* name, int index = -1) const;
    Button& button(const char* name, int index = -1) const;
    ListBox& list(const char* name, int index = -1) const;
    ImageBox& image(const char* name, int index = -1) const;
    Panel& panel(const char* name, int index = -1) const;
    Timer& timer(const char* name, int index = -1) const;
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
    // The screen's handlers. A control without a handler ignores the event.
    virtual void load() {}
    virtual void click(Control&) {}
    virtual void mouseDown(Control&, Qt::MouseButton) {}
    virtual void mouseMove(Control&) {}
    virtual void backgroundMouseMove() {}
    virtual void dragOver(Control& /*target*/, Control& /*source*/, DragState) {}
    virtual void dragDrop(Control& /*target*/, Control& /*source*/) {}
    virtual void backgroundDragDrop(Control& /*source*/) {}
    virtual void timerTick(Control&) {}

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

}  // namespace shell
