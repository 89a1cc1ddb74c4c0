// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include "accessibility.h"
#include "app.h"
#include "errors.h"
#include "fonts.h"
#include "pictures.h"
#include "platform/platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <new>
#include <map>

namespace shell {

// The key a control is found by: "Image1" with index -1 stays "Image1", while element 2 of an
// array becomes "Image1(2)".
QString controlKey(const QString& name, int index)
{
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The window has a title and a close button but stays a fixed size. It is not deleted on close, so
// closeEvent can hand it to the app. setZoom(1) runs before any control exists, so applyZoom's
// loop finds order_ empty.
Screen::Screen(App& app, ScreenId id, ScreenDesign design)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app), id_(id), design_(std::move(design))
{
    installAccessibility();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(design_.caption);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setZoom(1);
}

QSize Screen::designedSize(double zoom) const { return {pixels(design_.width, zoom), pixels(design_.height, zoom)}; }

// Leaves fill mode. The design is drawn again from the top-left, and setFixedSize pins the window
// to the designed size at this zoom.
void Screen::setZoom(double zoom)
{
    filling_ = false;
    origin_ = {};
    setFixedSize(designedSize(zoom));
    applyZoom(zoom);
}

// The zoom is the smaller of the two ratios, so the whole design fits. For a design of 800×600 in
// a 1920×1080 window, the zoom is min(2.4, 1.8) = 1.8, about 1440×1080 is drawn, and the origin is
// (240, 0). The size limits that setFixedSize pinned are lifted only on entering fill mode.
void Screen::fill(QSize window)
{
    const QSize designed = designedSize();
    const double zoom = std::min(double(window.width()) / designed.width(), double(window.height()) / designed.height());
    if (!filling_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    filling_ = true;
    filledFor_ = window;
    // The zoom may round an edge one pixel past the window: never off it.
    const QSize drawn = designedSize(zoom).boundedTo(window);
    origin_ = QPoint((window.width() - drawn.width()) / 2, (window.height() - drawn.height()) / 2);
    applyZoom(zoom);
}

// A running drag is cancelled first because beginDrag scaled its icon by the old zoom. The
// screen's font is set before the controls' fonts, because makeFont hands a control without a font
// of its own its parent's font, already scaled.
void Screen::applyZoom(double zoom)
{
    cancelDrag();
    zoom_ = zoom;
    setFont(makeFont(design_.font, QApplication::font(), zoom));
    if (!design_.backPicture.isEmpty()) background_ = builtinPicture(design_.backPicture, zoom);
    // In design order, as build() set them, so each inherits the same font.
    for (size_t i = 0; i < order_.size(); ++i) {
        QWidget* w = order_[i]->widget();
        if (!w) continue;
        w->setFont(makeFont(design_.controls[i].font, w->parentWidget()->font(), zoom));
        order_[i]->zoomChanged();
    }
    update();
}

// builtinPicture does not cache a picture whose larger rendering is still on its way. Asking again
// at the same zoom picks that rendering up once it has arrived.
void Screen::pickPicturesAgain()
{
    if (!design_.backPicture.isEmpty()) background_ = builtinPicture(design_.backPicture, zoom_);
    for (Control* control : order_) control->picturesChanged();
    update();
}

// Comparing against filledFor_ skips the resize that matches the last fill.
void Screen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The system has the last word on a full-screen window's size.
    if (filling_ && size() != filledFor_) fill(size());
}

Screen::~Screen()
{
    if (dragSource_) platform::hideDragIcon();
}

// bindControls comes last so that every control it looks up by name already exists, is stacked and
// has its tab order.
void Screen::build()
{
    makeControls();
    stackControls();
    orderTabs();
    bindControls();
}

// Frames first, so that the controls inside them have their parent; then each
// control takes its name, font, place and visibility from its row.
void Screen::makeControls()
{
    std::map<QString, QWidget*> containers;
    auto parentOf = [&](const ControlDef& d) -> QWidget* {
        if (!d.container) return this;
        auto it = containers.find(controlKey(QString::fromUtf8(d.container), d.containerIndex));
        // Only Frame rows are entered as containers, and all of them are made in the first pass in
        // table order. A control inside a picture box, or a frame inside a frame listed later,
        // stops the program here.
        if (it == containers.end()) qFatal("%s: no frame %s", d.name, d.container);
        return it->second;
    };
    auto make = [&](const ControlDef& d) -> Control* {
        QWidget* parent = parentOf(d);
        switch (d.kind) {
        case Kind::Label: return new Label(*this, d, parent);
        case Kind::Button: return new Button(*this, d, parent);
        case Kind::List: return new ListBox(*this, d, parent);
        case Kind::Image: return new ImageBox(*this, d, parent);
        case Kind::Frame:
        case Kind::PictureBox: return new Panel(*this, d, parent);
        // A timer has no parent widget to own it, so the screen keeps it in timers_.
        case Kind::Timer: timers_.push_back(std::make_unique<Timer>(*this, d)); return timers_.back().get();
        }
        return nullptr;
    };
    // order_ is indexed like design_.controls, so index i ties a row to its control in every later
    // loop.
    order_.assign(design_.controls.size(), nullptr);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < design_.controls.size(); ++i) {
            const ControlDef& d = design_.controls[i];
            if ((d.kind == Kind::Frame) != (pass == 0)) continue;
            Control* c = make(d);
            order_[i] = c;
            if (d.kind == Kind::Frame) containers[controlKey(c->name(), c->index())] = c->widget();
        }

    for (size_t i = 0; i < order_.size(); ++i) {
        const ControlDef& d = design_.controls[i];
        Control* c = order_[i];
        byName_.insert(controlKey(c->name(), c->index()), c);
        QWidget* w = c->widget();
        if (!w) continue;
        byWidget_.insert(w, c);
        if (!d.accessible.isEmpty()) w->setAccessibleName(d.accessible);
        w->setFont(makeFont(d.font, w->parentWidget()->font(), zoom_));
        c->moveTo(d.left, d.top);
        if (!d.visible) w->hide();
        if (d.kind == Kind::List) static_cast<ListBox*>(c)->fitRows();
    }
}

// Within each container the upper layer (buttons, lists, frames, picture
// boxes) lies above labels and image boxes; inside a layer the table's order,
// topmost first.
void Screen::stackControls()
{
    // Layer 0 (buttons, lists, frames, picture boxes) sorts before layer 1 (labels, images). The
    // stable sort keeps table order inside each layer.
    auto layer = [](Kind k) { return (k == Kind::Label || k == Kind::Image) ? 1 : 0; };
    std::vector<size_t> idx(order_.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        return layer(design_.controls[a].kind) < layer(design_.controls[b].kind);
    });
    // Raising from the back means the first entry is raised last and ends up on top. With rows
    // Label A, Button B and Button C, the sorted order is B, C, A; raising A, then C, then B
    // leaves B topmost. raise() orders only among siblings, so each container is stacked on its
    // own.
    for (auto it = idx.rbegin(); it != idx.rend(); ++it)
        if (QWidget* w = order_[*it]->widget()) w->raise();
}

// Tab order by tab index.
void Screen::orderTabs()
{
    // Rows with a negative tab index take no part. std::sort is not stable, so two rows with the
    // same tab index come out in an unspecified order.
    std::vector<std::pair<int, QWidget*>> tabs;
    for (size_t i = 0; i < order_.size(); ++i)
        if (design_.controls[i].tab >= 0 && order_[i]->widget()) tabs.emplace_back(design_.controls[i].tab, order_[i]->widget());
    std::sort(tabs.begin(), tabs.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < tabs.size(); ++i) QWidget::setTabOrder(tabs[i - 1].second, tabs[i].second);
}

void Screen::focusFirst()
{
    QWidget* best = nullptr;
    int bestTab = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const ControlDef& d = design_.controls[i];
        QWidget* w = order_[i]->widget();
        if (d.tab < 0 || !w || !w->isVisibleTo(this)) continue;
        // The strict comparison keeps the earlier row when two visible rows share a tab index.
        if (!best || d.tab < bestTab) best = w, bestTab = d.tab;
    }
    if (best) best->setFocus(Qt::OtherFocusReason);
}

void Screen::runLoad() { load(); }

Control* Screen::find(const QString& name, int index) const { return byName_.value(controlKey(name, index), nullptr); }

// A name the design does not have, or a control of another kind, is a fault
// in the program: it stops here, in every build, rather than later on null.
void Screen::noControl(const char* name, int index) const
{
    qFatal("%s has no control %s(%d) of that kind", qPrintable(design_.caption), name, index);
}

// Counts elements from index 0 until the first missing one. If Pic(0), Pic(1) and Pic(3) exist,
// the count is 2. A name without element 0 stops the program.
int Screen::arraySize(DesignName name) const
{
    int n = 0;
    while (find(QString::fromUtf8(name.text), n)) ++n;
    if (n == 0) noControl(name, 0);
    return n;
}

void Screen::guarded(const std::function<void()>& fn)
{
    // A closed screen waits for its deletion; a tick or event queued for it does
    // nothing. While a handler waits for a slow file, nothing else runs.
    if (app_.ended() || closing_ || platform::waitingForWork()) return;
    // Only data file faults and out-of-memory are turned into the app's failure paths; any other
    // exception passes on.
    try {
        fn();
    } catch (const DataFileError& e) {
        app_.fail(e);
    } catch (const std::bad_alloc&) {
        app_.failOutOfMemory();
    }
}

// ---------------------------------------------------------------- routing

Control* Screen::controlAt(QPoint clientPos) const
{
    // Walks up from the deepest child under the point, so a widget nested inside a control's
    // widget still maps to that control. Reaching the screen itself means the point is on the
    // background, and the result is nullptr.
    for (QWidget* w = childAt(clientPos); w; w = w->parentWidget()) {
        if (w == this) break;
        if (Control* c = byWidget_.value(w, nullptr)) return c;
    }
    return nullptr;
}

void Screen::routeClick(Control& c)
{
    // While a drag runs, clicks, presses and moves are not delivered to controls.
    if (dragging() || !c.onClick) return;
    guarded([&] { c.onClick(); });
}

void Screen::routeMouseDown(Control& c, Qt::MouseButton button)
{
    if (dragging() || !c.onMouseDown) return;
    guarded([&] { c.onMouseDown(button); });
}

void Screen::routeMouseMove(Control& c)
{
    if (dragging() || !c.onMouseMove) return;
    guarded([&] { c.onMouseMove(); });
}

void Screen::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // Mouse tracking, set in the constructor, delivers moves with no button held. During a drag
    // they steer the drag instead of reaching the background handler.
    if (dragging()) {
        routeDragMove(e->globalPosition().toPoint());
        return;
    }
    guarded([&] { backgroundMouseMove(); });
}

void Screen::routeTimer(Control& c)
{
    if (c.onTick) guarded([&] { c.onTick(); });
}

// ---------------------------------------------------------------- drag

void Screen::beginDrag(Control& source, const QPixmap& icon, QPoint hotSpot)
{
    // Only one drag at a time; a second beginDrag is ignored.
    if (dragSource_) return;
    dragSource_ = &source;
    dragOver_ = nullptr;
    dragOverInside_ = false;
    if (zoom_ == 1 || icon.isNull()) {
        platform::showDragIcon(this, icon, hotSpot);
        return;
    }
    // Drawn down from a rendering at least as large, at the display's pixels.
    const qreal ratio = devicePixelRatio();
    // For a 32×32 icon at zoom 1.5 on a display with ratio 2, the icon is scaled to 96×96 device
    // pixels with ratio 2, so it shows as 48×48. A hot spot at (10, 10) moves to (15, 15).
    QPixmap zoomed = icon.scaled((icon.deviceIndependentSize() * zoom_ * ratio).toSize(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    zoomed.setDevicePixelRatio(ratio);
    platform::showDragIcon(this, zoomed, (QPointF(hotSpot) * zoom_).toPoint());
}

void Screen::cancelDrag()
{
    // The drag state is cleared before the Leave handler runs, so that handler sees no drag and
    // may start a new one. Leave is sent only if the pointer was inside the screen.
    if (!dragSource_) return;
    Control& source = *dragSource_;
    Control* old = dragOverInside_ ? dragOver_ : nullptr;
    dragSource_ = nullptr;
    dragOver_ = nullptr;
    dragOverInside_ = false;
    platform::hideDragIcon();
    if (old && old->onDragOver) guarded([&] { old->onDragOver(source, DragState::Leave); });
}

void Screen::dragTarget(Control* target, bool inside)
{
    Control& source = *dragSource_;
    auto over = [&](Control* c, DragState state) {
        if (c && c->onDragOver) guarded([&] { c->onDragOver(source, state); });
    };
    // Over is sent for the same target, and Leave then Enter when the target changes. The
    // dragSource_ check skips Enter when the Leave handler has cancelled the drag.
    if (inside == dragOverInside_ && target == dragOver_) {
        over(target, DragState::Over);
        return;
    }
    Control* old = dragOver_;
    const bool oldInside = dragOverInside_;
    dragOver_ = target;
    dragOverInside_ = inside;
    if (oldInside) over(old, DragState::Leave);
    if (inside && dragSource_) over(target, DragState::Enter);
}

void Screen::routeDragMove(QPoint globalPos)
{
    if (!dragSource_) return;
    platform::moveDragIcon(globalPos);
    const QPoint p = mapFromGlobal(globalPos);
    // A point outside the drawn rectangle, such as in the margins while filling, counts as outside
    // the screen.
    const bool inside = screenRect().contains(p);
    dragTarget(inside ? controlAt(p) : nullptr, inside);
}

void Screen::routeDragRelease(QPoint globalPos)
{
    if (!dragSource_) return;
    Control& source = *dragSource_;
    const QPoint p = mapFromGlobal(globalPos);
    const bool inside = screenRect().contains(p);
    Control* target = inside ? controlAt(p) : nullptr;
    // The state is cleared before the drop handlers run, so they see no drag and routed clicks
    // work again. A release inside the screen but on no control is a drop on the background.
    dragSource_ = nullptr;
    dragOver_ = nullptr;
    dragOverInside_ = false;
    platform::hideDragIcon();
    if (!inside) return;  // released outside the screen: no drop anywhere
    if (!target)
        guarded([&] { backgroundDragDrop(source); });
    else if (target->onDrop)
        guarded([&] { target->onDrop(source); });
}

// ---------------------------------------------------------------- window

void Screen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect drawn = screenRect();
    // While filling, the whole window takes the margin colour, then the design's own back colour
    // covers the drawn area.
    if (filling_) p.fillRect(rect(), QColor::fromRgb(platform::marginRgb()));
    if (design_.back.set) p.fillRect(drawn, QColor::fromRgb(design_.back.rgb));
    if (background_.isNull()) return;
    p.translate(drawn.topLeft());
    // A ratio of 1 at a zoom above 1 means no larger rendering was found. The painter then scales
    // without smoothing, so the GIF's pixels grow with sharp edges.
    if (zoom_ > 1 && background_.devicePixelRatio() == 1) {
        // Flat rectangles only: enlarged pixels keep their edges sharp.
        p.scale(zoom_, zoom_);
        p.drawPixmap(0, 0, background_);
    } else {
        drawZoomed(p, background_, zoom_);
    }
}

void Screen::closeEvent(QCloseEvent* e)
{
    e->accept();
    // The window is accepted but not deleted. When closing_ is not set, the close is reported to
    // the app.
    if (!closing_) app_.windowClosed(*this);
}

}  // namespace shell
