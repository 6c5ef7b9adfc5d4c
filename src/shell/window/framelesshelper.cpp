#include "shell/window/framelesshelper.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QHoverEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QWidget>

namespace {
// Width in pixels of the band along the border where a drag resizes.
constexpr int kBorderWidth = 5;
// Shared by every helper: a window's title bar has one height.
int g_titleBarHeight = 30;
} // namespace

// Where a point lies in the border band of a frame.
class FrameEdgeHit
{
public:
    void update(const QPoint &p, const QRect &frame)
    {
        // Every comparison inclusive: the band is kBorderWidth + 1 pixels,
        // reaching one pixel past the last one of the frame on the right and
        // at the bottom.
        const int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
        left = p.x() >= x && p.x() <= x + kBorderWidth;
        right = p.x() >= x + w - kBorderWidth && p.x() <= x + w;
        top = p.y() >= y && p.y() <= y + kBorderWidth;
        bottom = p.y() >= y + h - kBorderWidth && p.y() <= y + h;
        topLeft = left && top;
        bottomLeft = left && bottom;
        topRight = right && top;
        bottomRight = right && bottom;
        onEdge = left || right || top || bottom;
    }
    void clear() { *this = FrameEdgeHit(); }

    bool onEdge = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;
};

class FramelessWidgetState;

class FramelessHelperPrivate
{
public:
    QHash<QWidget *, FramelessWidgetState *> widgets;
    bool movable = true;
    bool resizable = true;
    bool resizeRubberBand = false;
    bool moveRubberBand = false;
};

// What the helper knows of one watched widget: the drag in progress and the
// cursor it set.
class FramelessWidgetState
{
public:
    FramelessWidgetState(FramelessHelperPrivate *data, QWidget *widget)
        : m_data(data), m_widget(widget), m_savedFlags(widget->windowFlags())
    {
        m_widget->setMouseTracking(true);
        m_widget->setAttribute(Qt::WA_Hover, true);
        syncRubberBand();
    }

    // Gives the widget back what attaching changed.
    void tearDown()
    {
        m_widget->setMouseTracking(false);
        m_widget->setWindowFlags(m_savedFlags);
        m_widget->setAttribute(Qt::WA_Hover, false);
        deleteRubberBand();
    }

    // The widget is being destroyed: only what the state owns is released.
    void deleteRubberBand()
    {
        delete m_rubberBand;
        m_rubberBand = nullptr;
    }

    void syncRubberBand()
    {
        if (!m_data->moveRubberBand && !m_data->resizeRubberBand) {
            deleteRubberBand();
        } else if (!m_rubberBand) {
            // Top-level, so the outline can reach past the window it resizes.
            m_rubberBand = new QRubberBand(QRubberBand::Rectangle);
        }
    }

    void handleEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            onMousePress(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            onMouseRelease(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            onMouseMove(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::Leave:
            // During a drag the pointer may leave the window; the cursor stays.
            if (!m_leftPressed)
                m_widget->unsetCursor();
            break;
        case QEvent::HoverMove:
            if (m_data->resizable)
                updateCursor(m_widget->mapToGlobal(static_cast<QHoverEvent *>(event)->pos()));
            break;
        default:
            break;
        }
    }

private:
    void onMousePress(QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_leftPressed = true;
        m_titlePressed = event->pos().y() < g_titleBarHeight;
        const QRect frame = m_widget->frameGeometry();
        m_pressHit.update(event->globalPos(), frame);
        m_dragOffset = event->globalPos() - frame.topLeft();
        if (!m_rubberBand)
            return;
        // With resizing off an edge press resizes nothing, so it shows no outline.
        if ((m_pressHit.onEdge && m_data->resizeRubberBand && m_data->resizable)
            || (!m_pressHit.onEdge && m_data->moveRubberBand && m_titlePressed)) {
            m_rubberBand->setGeometry(frame);
            m_rubberBand->show();
        }
    }

    void onMouseRelease(QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_leftPressed = false;
        m_titlePressed = false;
        m_pressHit.clear();
        if (m_rubberBand && m_rubberBand->isVisible()) {
            m_rubberBand->hide();
            m_widget->setGeometry(m_rubberBand->geometry());
        }
    }

    void onMouseMove(QMouseEvent *event)
    {
        const QPoint g = event->globalPos();
        if (m_leftPressed) {
            if (m_data->resizable && m_pressHit.onEdge)
                resizeWindow(g);
            else if (m_data->movable && m_titlePressed)
                moveWindow(g);
        } else if (m_data->resizable) {
            updateCursor(g);
        }
    }

    void moveWindow(const QPoint &g)
    {
        const QPoint target = g - m_dragOffset;
        if (m_data->moveRubberBand && m_rubberBand)
            m_rubberBand->move(target);
        else
            m_widget->move(target);
    }

    void resizeWindow(const QPoint &g)
    {
        const bool band = m_data->resizeRubberBand && m_rubberBand;
        QWidget *source = band ? static_cast<QWidget *>(m_rubberBand) : m_widget;
        // The rubber band is a bare outline: its geometry is the rectangle it
        // shows, whatever frame a platform may count around a top-level.
        const QRect old = band ? m_rubberBand->geometry() : m_widget->frameGeometry();
        int left = old.left(), top = old.top(), right = old.right(), bottom = old.bottom();

        // A corner beats the two edges that form it.
        if (m_pressHit.topLeft) {
            left = g.x();
            top = g.y();
        } else if (m_pressHit.bottomLeft) {
            left = g.x();
            bottom = g.y();
        } else if (m_pressHit.topRight) {
            right = g.x();
            top = g.y();
        } else if (m_pressHit.bottomRight) {
            right = g.x();
            bottom = g.y();
        } else if (m_pressHit.left) {
            left = g.x();
        } else if (m_pressHit.right) {
            right = g.x();
        } else if (m_pressHit.top) {
            top = g.y();
        } else if (m_pressHit.bottom) {
            bottom = g.y();
        }

        QRect rect(QPoint(left, top), QPoint(right, bottom));
        // Dragged across the opposite edge.
        if (!rect.isValid())
            return;
        // An axis that would fall below the minimum keeps its previous extent.
        if (rect.width() < m_widget->minimumWidth()) {
            if (left == old.left())
                rect.setRight(old.right());
            else
                rect.setLeft(old.left());
        }
        if (rect.height() < m_widget->minimumHeight()) {
            if (top == old.top())
                rect.setBottom(old.bottom());
            else
                rect.setTop(old.top());
        }
        source->setGeometry(rect);
    }

    void updateCursor(const QPoint &g)
    {
        if (m_widget->isFullScreen() || m_widget->isMaximized()) {
            if (m_cursorChanged) {
                m_widget->unsetCursor();
                m_cursorChanged = false;
            }
            return;
        }
        m_hoverHit.update(g, m_widget->frameGeometry());
        if (m_hoverHit.topLeft || m_hoverHit.bottomRight) {
            setCursor(Qt::SizeFDiagCursor);
        } else if (m_hoverHit.topRight || m_hoverHit.bottomLeft) {
            setCursor(Qt::SizeBDiagCursor);
        } else if (m_hoverHit.left || m_hoverHit.right) {
            setCursor(Qt::SizeHorCursor);
        } else if (m_hoverHit.top || m_hoverHit.bottom) {
            setCursor(Qt::SizeVerCursor);
        } else if (m_cursorChanged) {
            m_widget->unsetCursor();
            m_cursorChanged = false;
        }
    }

    void setCursor(Qt::CursorShape shape)
    {
        m_widget->setCursor(shape);
        m_cursorChanged = true;
    }

    FramelessHelperPrivate *m_data;
    // No parent: a child would be clipped to the widget it outlines. Owned here.
    QRubberBand *m_rubberBand = nullptr;
    QWidget *m_widget;
    QPoint m_dragOffset; // global press position minus the frame's top-left
    FrameEdgeHit m_pressHit;
    FrameEdgeHit m_hoverHit;
    bool m_leftPressed = false;
    bool m_cursorChanged = false;
    bool m_titlePressed = false;
    Qt::WindowFlags m_savedFlags;
};

FramelessHelper::FramelessHelper(QObject *parent) : QObject(parent), d(new FramelessHelperPrivate)
{
}

FramelessHelper::~FramelessHelper()
{
    const QList<QWidget *> widgets = d->widgets.keys();
    for (QWidget *widget : widgets) {
        FramelessWidgetState *state = d->widgets.take(widget);
        state->tearDown();
        delete state;
    }
    delete d;
}

void FramelessHelper::attachTo(QWidget *widget)
{
    if (!widget || d->widgets.contains(widget))
        return;
    d->widgets.insert(widget, new FramelessWidgetState(d, widget));
    widget->installEventFilter(this);
    // A widget destroyed before the helper leaves no state behind to touch it.
    connect(widget, &QObject::destroyed, this, [this, widget] {
        FramelessWidgetState *state = d->widgets.take(widget);
        if (state)
            state->deleteRubberBand();
        delete state;
    });
}

void FramelessHelper::setMovable(bool movable)
{
    d->movable = movable;
}

void FramelessHelper::setResizable(bool resizable)
{
    d->resizable = resizable;
}

void FramelessHelper::setMoveRubberBand(bool rubberBand)
{
    d->moveRubberBand = rubberBand;
    for (FramelessWidgetState *state : qAsConst(d->widgets))
        state->syncRubberBand();
}

void FramelessHelper::setResizeRubberBand(bool rubberBand)
{
    d->resizeRubberBand = rubberBand;
    for (FramelessWidgetState *state : qAsConst(d->widgets))
        state->syncRubberBand();
}

void FramelessHelper::setTitleBarHeight(int height)
{
    if (height != 0)
        g_titleBarHeight = height;
}

bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (!d->widgets.isEmpty()) {
        if (FramelessWidgetState *state = d->widgets.value(static_cast<QWidget *>(watched)))
            state->handleEvent(event);
    }
    return QObject::eventFilter(watched, event);
}
