// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "pictures.h"
#include "rowtext.h"
#include "screen.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

namespace shell {

namespace {

QColor colourOf(Colour c, QColor fallback) { return c.set ? QColor::fromRgb(c.rgb) : fallback; }

// Routing: the topmost visible control gets the pointer and the event never
// reaches its container, whether or not the control has a handler.
void takePointer(QWidget* w)
{
    // Mouse tracking reports moves while no button is held. Without it, hovering would never reach
    // onMouseMove. With WA_NoMousePropagation, an event the control leaves unaccepted still stops
    // here instead of going on to the frame or screen below.
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
}

// One row per item, drawn in one line; a line feed inside an item shows as a blank.
class RowDelegate : public QStyledItemDelegate {
public:
    // Each list creates the delegate with itself as parent, so the delegate is deleted with that
    // list.
    RowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    void setRowHeight(int rowHeight) { rowHeight_ = rowHeight; }
    // The width is ignored. Every row gets rowHeight_, which ListBox::fitRows keeps equal to the
    // font's height.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, rowHeight_}; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        // An unselected row paints no background, so the view's Base colour shows through.
        if (selected) p->fillRect(option.rect, pal.color(QPalette::Highlight));
        QString text = index.data(Qt::DisplayRole).toString();
        // A line feed becomes a blank, so an item with one still fits its single row.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text starts one pixel in from the row's left edge.
        drawRowText(*p, option.rect.adjusted(1, 0, 0, 0), text, option.font);
        if (option.state & QStyle::State_HasFocus) {
            // The focus mark is a one-pixel dotted rectangle. It is shrunk by one on the right and
            // bottom so those edges fall inside the row.
            QPen pen(pal.color(QPalette::Text), 1, Qt::DotLine);
            p->setPen(pen);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    int rowHeight_;
};

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Screen& screen, const ControlDef& def)
    : screen_(screen), name_(QString::fromUtf8(def.name)), index_(def.index), kind_(def.kind),
      left_(def.left), top_(def.top), width_(def.width), height_(def.height)
{
}

// Position and size are stored even for a timer, which has no widget; place then returns early.
void Control::moveTo(double left, double top)
{
    left_ = left;
    top_ = top;
    place();
}

void Control::resizeTo(double width, double height)
{
    width_ = width;
    height_ = height;
    place();
}

void Control::place()
{
    const double zoom = screen_.zoom();
    QWidget* w = widget();
    if (!w) return;
    // Each edge is rounded on its own. For example, left 150 and width 1500 twips at zoom 1 give
    // pixel edges 10 and 110, so the rect runs from 10 to 109 and is 100 wide. At zoom 1.5 the
    // edges are 15 and 165, giving a width of 150.
    QRect r(QPoint(pixels(left_, zoom), pixels(top_, zoom)), QPoint(pixels(left_ + width_, zoom) - 1, pixels(top_ + height_, zoom) - 1));
    // Controls placed directly on the screen are shifted by the top-left of the screen's design
    // area. Controls inside a frame stay relative to that frame.
    if (w->parentWidget() == &screen_) r.translate(screen_.screenRect().topLeft());
    w->setGeometry(r);
}

// The zoom is rounded and never goes below 1. Zoom 0.8 gives 1, 1.5 gives 2 and 2.4 gives 2.
int Control::lineWidth() const { return std::max(1, int(std::lround(screen_.zoom()))); }

// ---------------------------------------------------------------- mouse

void MouseReporter::pressed(Control& c, QMouseEvent* e)
{
    // Accepting the event keeps it on this control. down_ records that the press began here, which
    // released needs before it can count a click.
    e->accept();
    down_ = true;
    c.form().routeMouseDown(c, e->button());
}

void MouseReporter::moved(Control& c, QMouseEvent* e)
{
    e->accept();
    // During a drag the implicit grab sends every move here; none is a mouse-move.
    if (c.form().dragging())
        c.form().routeDragMove(e->globalPosition().toPoint());
    else
        c.form().routeMouseMove(c);
}

void MouseReporter::released(Control& c, QMouseEvent* e, bool clickable)
{
    // Releasing during a drag ends the drag and never counts as a click.
    e->accept();
    Screen& s = c.form();
    if (s.dragging()) {
        down_ = false;
        s.routeDragRelease(e->globalPosition().toPoint());
        return;
    }
    const bool wasDown = down_;
    down_ = false;
    // A click needs four things: the press began on this control, no button is still held, the
    // release lands inside the widget, and the control is clickable. Pressing left, then right,
    // then releasing left therefore gives no click.
    if (clickable && wasDown && e->buttons() == Qt::NoButton && c.widget()->rect().contains(e->position().toPoint()))
        s.routeClick(c);
}

// ---------------------------------------------------------------- Label

Label::Label(Screen& screen, const ControlDef& def, QWidget* parent)
    : QWidget(parent), Control(screen, def), caption_(def.caption), back_(colourOf(def.back, QColor(Qt::white))),
      fore_(colourOf(def.fore, QColor(Qt::black))), transparent_(def.transparent), centred_(def.align == Align::Centre)
{
    takePointer(this);
    // Labels never take keyboard focus, so Tab skips them.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(caption_);
}

void Label::setCaption(const QString& caption)
{
    // An unchanged caption leaves the accessible name alone and causes no repaint.
    if (caption == caption_) return;
    // A name given in the design stays; otherwise the caption is the name.
    if (accessibleName() == caption_) setAccessibleName(caption);
    caption_ = caption;
    update();
}

void Label::setBackColour(QColor colour)
{
    if (colour == back_) return;
    back_ = colour;
    update();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A transparent label skips the fill, so whatever its parent drew stays visible behind the
    // text.
    if (!transparent_) p.fillRect(rect(), back_);
    p.setPen(fore_);
    p.setFont(font());
    p.drawText(rect(), (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

// ---------------------------------------------------------------- Button

Button::Button(Screen& screen, const ControlDef& def, QWidget* parent)
    : QPushButton(def.caption, parent), Control(screen, def), face_(colourOf(def.back, QColor(QRgb(ButtonFace.rgb))))
{
    takePointer(this);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(true);  // Enter clicks the focused button, as the space bar does
    // Every activation QPushButton reports as clicked (mouse, space or Enter) goes to the screen
    // as one click. Double-click events are swallowed, so they add none.
    connect(this, &QPushButton::clicked, this, [this] { this->form().routeClick(*this); });
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, face_);
    const bool sunken = isDown();
    const QColor light(Qt::white), shadow(QRgb(0x808080)), dark(QRgb(0x000000));
    const int t = lineWidth();
    // Draws a frame t pixels thick. The top and left strips stop t short, so the bottom and right
    // strips own the far corners.
    auto edge = [&](QRect q, QColor topLeft, QColor bottomRight) {
        p.fillRect(q.left(), q.top(), q.width() - t, t, topLeft);
        p.fillRect(q.left(), q.top(), t, q.height() - t, topLeft);
        p.fillRect(q.left(), q.bottom() - t + 1, q.width(), t, bottomRight);
        p.fillRect(q.right() - t + 1, q.top(), t, q.height(), bottomRight);
    };
    // Pressed, the outer edge reverses, dark at top-left and light at bottom-right, and the inner
    // edge turns shadow. Raised, the inner bottom-right edge is shadow.
    if (sunken) {
        edge(r, dark, light);
        edge(r.adjusted(t, t, -t, -t), shadow, face_);
    } else {
        edge(r, light, dark);
        edge(r.adjusted(t, t, -t, -t), face_, shadow);
    }
    p.setFont(font());
    p.setPen(Qt::black);
    // While pressed, the caption moves t pixels right and down.
    const QRect textRect = sunken ? r.translated(t, t) : r;
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen pen(Qt::black, t, Qt::DotLine);
        p.setPen(pen);
        // The pen's width straddles the path: keep its outer edge where a thin one lies.
        const int in = 4 * t + (t - 1) / 2, out = in + 1 + (t - 1) - (t - 1) / 2;
        p.drawRect(r.adjusted(in, in, -out, -out));
    }
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Screen& screen, const ControlDef& def, QWidget* parent)
    : QListWidget(parent), Control(screen, def), rowHeight_(1)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the same size, the delegate's row height.
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    const QColor back = colourOf(def.back, QColor(Qt::white)), fore = colourOf(def.fore, QColor(Qt::black));
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Text, fore);
    // The selection is navy, unless the list's own back colour is navy; then it is blue, so the
    // selection stays visible.
    pal.setColor(QPalette::Highlight, QColor(QRgb(0x000080)) == back ? QColor(QRgb(0x0000FF)) : QColor(QRgb(0x000080)));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    // The list reports moves over any part of itself, and nothing passes on.
    for (QWidget* w : {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(verticalScrollBar())}) {
        takePointer(w);
        w->installEventFilter(this);
    }
}

bool ListBox::eventFilter(QObject* watched, QEvent* event)
{
    // Scroll-bar drags and item presses still work; the move is also reported.
    if (event->type() == QEvent::MouseMove && !form().dragging()) form().routeMouseMove(*this);
    return QListWidget::eventFilter(watched, event);
}

void ListBox::fitRows()
{
    rowHeight_ = QFontMetrics(font()).height();
    // The first call installs the delegate. Later calls only change its row height and lay the
    // items out again.
    if (auto* rows = dynamic_cast<RowDelegate*>(itemDelegate())) {
        rows->setRowHeight(rowHeight_);
        scheduleDelayedItemsLayout();
    } else {
        setItemDelegate(new RowDelegate(rowHeight_, this));
    }
    const int frame = frameWidth() * 2;
    // The row count is fixed on the first call, from the designed height, and kept at every later
    // zoom. For example, height 100 with a 4-pixel frame and 16-pixel rows gives 6 rows. There is
    // always at least one row.
    if (rows_ == 0) rows_ = std::max(1, (QWidget::height() - frame) / rowHeight_);
    setFixedHeight(rows_ * rowHeight_ + frame);
}

void ListBox::zoomChanged()
{
    // The scroll bar grows with the text; never narrower than the system's.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // A scroll bar extent of 17 becomes 26 at zoom 1.5. At zoom 0.8 it stays 17.
    verticalScrollBar()->setFixedWidth(std::max(extent, int(std::lround(extent * form().zoom()))));
    // fitRows fixed the height at the old zoom. The limits are lifted first so place can set the
    // new geometry, and then fitRows fixes the height again.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    place();
    fitRows();
}

QStringList ListBox::items() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out.append(item(i)->text());
    return out;
}

void ListBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    // An empty list is not scrolled.
    if (count() > 0) scrollToTop();
}

// ---------------------------------------------------------------- ImageBox

ImageBox::ImageBox(Screen& screen, const ControlDef& def, QWidget* parent)
    : QWidget(parent), Control(screen, def), border_(def.border)
{
    takePointer(this);
    setFocusPolicy(Qt::NoFocus);
    // builtin_ keeps the resource path so the picture can be drawn again at each new zoom.
    if (!def.picture.isEmpty()) picture_ = builtinPicture(builtin_ = def.picture, screen.zoom());
}

void ImageBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // A picture given here replaces the built-in one. With builtin_ cleared, later zoom and
    // picture changes leave it alone.
    builtin_.clear();
    // The box takes the picture's natural size at once; Left and Top stay.
    const QSizeF size = picture.deviceIndependentSize();
    // Pixels are converted to twips; for example, 40×30 becomes 600×450. place then applies the
    // zoom.
    resizeTo(size.width() * TwipsPerPixel, size.height() * TwipsPerPixel);
    update();
}

void ImageBox::setBorder(bool border)
{
    if (border == border_) return;
    border_ = border;
    update();
}

void ImageBox::zoomChanged()
{
    if (!builtin_.isEmpty()) picture_ = builtinPicture(builtin_, form().zoom());
    place();
    update();
}

void ImageBox::picturesChanged()
{
    // A picture set from a file has no built-in path and stays as it is.
    if (builtin_.isEmpty()) return;
    picture_ = builtinPicture(builtin_, form().zoom());
    update();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    // With nothing to draw, no painter is opened.
    if (picture_.isNull() && !border_) return;
    QPainter p(this);
    // A file picture on a scaled display is enlarged smoothly, not as blocks.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull()) {
        // The painter state is saved and restored so the border below draws as if no picture came
        // first.
        p.save();
        drawZoomed(p, picture_, form().zoom());
        p.restore();
    }
    if (border_) {
        const int t = lineWidth();
        const QRect r = rect();
        // The border is t pixels thick, lying just inside each edge of the rect.
        p.fillRect(r.left(), r.top(), r.width(), t, Qt::black);
        p.fillRect(r.left(), r.bottom() - t + 1, r.width(), t, Qt::black);
        p.fillRect(r.left(), r.top(), t, r.height(), Qt::black);
        p.fillRect(r.right() - t + 1, r.top(), t, r.height(), Qt::black);
    }
}

// ---------------------------------------------------------------- Panel

Panel::Panel(Screen& screen, const ControlDef& def, QWidget* parent)
    : QWidget(parent), Control(screen, def), back_(colourOf(def.back, QColor(Qt::white)))
{
    takePointer(this);
    setFocusPolicy(Qt::NoFocus);
    // Uses the same built-in picture handling as ImageBox. A panel has no setPicture, so builtin_
    // never changes after this.
    if (!def.picture.isEmpty()) picture_ = builtinPicture(builtin_ = def.picture, screen.zoom());
}

void Panel::zoomChanged()
{
    if (!builtin_.isEmpty()) picture_ = builtinPicture(builtin_, form().zoom());
    place();
    update();
}

void Panel::picturesChanged()
{
    if (builtin_.isEmpty()) return;
    picture_ = builtinPicture(builtin_, form().zoom());
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The panel is filled with its back colour before the picture is drawn.
    p.fillRect(rect(), back_);
    if (!picture_.isNull()) drawZoomed(p, picture_, form().zoom());
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Screen& screen, const ControlDef& def) : Control(screen, def)
{
    // Each timeout goes to the screen, which runs the control's onTick.
    connect(&timer_, &QTimer::timeout, this, [this] { this->form().routeTimer(*this); });
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    // interval_ keeps whatever value is given, even zero or less, which stops the timer. start
    // restarts a running timer with the new interval.
    if (ms > 0)
        timer_.start(ms);
    else
        timer_.stop();
}

}  // namespace shell
