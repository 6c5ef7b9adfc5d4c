/*
 * Slides a message box in from above its host's top edge and later fades it out. showMessage
 * styles, measures and places the box in that order, starts the slide, then arms a timer or a
 * click filter. Both lead to fadeOut, whose finished animation closes the box, and
 * WA_DeleteOnClose then deletes it along with its child animations and filter.
 */
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QStyle>

namespace {
constexpr int kDefaultMs = 3000;
constexpr int kFadeMs = 400;
constexpr int kTop = 10;
void fadeOut(QWidget *box)
{
    // A second click during the fade stops here; otherwise setGraphicsEffect would delete the
    // effect the running animation still changes.
    if (box->property("fading").toBool())
        return;
    box->setProperty("fading", true);
    auto *effect = new QGraphicsOpacityEffect(box);
    box->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", box);
    fade->setDuration(kFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, box, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// A box kept until read fades when clicked.
class ClickToFade : public QObject
{
public:
    explicit ClickToFade(QWidget *box) : QObject(box), m_box(box) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::MouseButtonPress)
            fadeOut(m_box);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_box;
};

} // namespace

ZNMessageBoxFlowDownWidget::ZNMessageBoxFlowDownWidget(const QString &text, QWidget *parent, int kind)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("ZNMessageBoxFlowDownWidget"));
    // Style sheets colour the box by kind: [kind="2"] for errors.
    setProperty("kind", kind);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(10);
}

ZNMessageBoxFlowDownWidget *ZNMessageBoxFlowDownWidget::showMessage(const QString &text, QWidget *parent, int kind,
                                                                    int durationMs)
{
    QWidget *host = parent ? parent : QApplication::activeWindow();
    auto *box = new ZNMessageBoxFlowDownWidget(text, host, kind);
    box->style()->polish(box);
    const int hostWidth = host ? host->width() : 400;
    // In an 800 wide host a 300 wide text gives 360, and a 900 wide one 760, wrapped. The inner
    // qMax keeps the upper bound from falling below 200 in a narrow host.
    box->setFixedWidth(qBound(200, box->fontMetrics().horizontalAdvance(text) + 60, qMax(200, hostWidth - 40)));
    box->adjustSize();
    const int x = (hostWidth - box->width()) / 2;
    const int top = BaseWidget::tipTop(host, kTop);
    box->move(x, -box->height());
    box->show();
    box->raise();

    auto *slide = new QPropertyAnimation(box, "pos", box);
    slide->setDuration(250);
    // No start value is set, so the slide begins at the current position: the box must already
    // have been moved above the edge.
    slide->setEndValue(QPoint(x, top));
    slide->start(QAbstractAnimation::DeleteWhenStopped);

    if (durationMs < 0) {
        // Until read: it goes when clicked, not by itself.
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(new ClickToFade(box));
        return box;
    }
    // box is the timer's context, so the call is dropped if the box is destroyed first.
    QTimer::singleShot(durationMs > 0 ? durationMs : kDefaultMs, box, [box] { fadeOut(box); });
    return box;
}
