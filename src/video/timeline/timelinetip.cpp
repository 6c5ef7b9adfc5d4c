/*
 * Runs a label through two timers and an animation. showAt places the label and starts the delay;
 * its end shows the label and starts the duration; that one's end calls fadeOut, and the end of
 * the fade hides the label. hide() breaks the chain at whichever step it has reached.
 */
#include "video/timeline/timelinetip.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/look/qssformathelper.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDateTime>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>

TimelineTip::TimelineTip(QWidget *host) : QObject(host), m_host(host)
{
    m_label = new QLabel(host);
    m_label->setObjectName(QStringLiteral("labelTips"));
    m_label->resize(0, 0);
    QssFormatHelper *colors = QssFormatHelper::getInstance();
    QString background = colors->findColorByKey(QStringLiteral("$password_tips_color")).name();
    // name() gives "#rrggbb", so the insertion makes it "#F2rrggbb", where F2 is the alpha.
    background.insert(1, QStringLiteral("F2"));
    const QString border = colors->findColorByKey(QStringLiteral("$border_color_3")).name();
    m_label->setStyleSheet(QStringLiteral("background-color:%1; border:1px solid %2; border-radius:0px;")
                                   .arg(background, border));
    m_label->hide();
    m_effect = new QGraphicsOpacityEffect(m_label);
    m_animation = new QPropertyAnimation(m_effect, "opacity", this);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setDuration(500);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        m_label->hide();
        m_animation->stop();
    });
    m_duration = new QTimer(this);
    connect(m_duration, &QTimer::timeout, this, &TimelineTip::fadeOut);
    m_delay = new QTimer(this);
    connect(m_delay, &QTimer::timeout, this, [this] {
        // QTimer repeats by default, so each timeout stops its own timer.
        m_delay->stop();
        // A finished fade leaves the opacity at 0 and one cut short leaves it partway, so it is
        // reset before showing.
        m_effect->setOpacity(1);
        m_label->show();
        m_label->raise();
        m_duration->start(2000);
    });
}

void TimelineTip::showAt(quint32 time, const QPoint &pos)
{
    const int tw = m_label->width();
    const int th = m_label->height();
    // Right of the mouse unless the label would pass the host's edge: at x 200 in a host 300 wide,
    // a label of 120 goes to 75.
    const int x = m_host->width() < tw + pos.x() + 12 ? pos.x() - tw - 5 : pos.x() + 12;
    const int y = m_host->height() < pos.y() + th + 12 ? pos.y() - th - 5 : pos.y() + 12;
    m_label->move(x, y);
    m_label->setText(recordtime::toDateTime(time).toString(DateTimeFormat::chosen(recordtime::kFormat)));
    m_label->adjustSize();
    // Starting a running timer restarts it, so every call begins the wait anew.
    m_delay->start(1000);
}

void TimelineTip::hide()
{
    m_label->hide();
    m_delay->stop();
    m_duration->stop();
    m_animation->stop();
}

bool TimelineTip::isPending() const
{
    return m_delay->isActive();
}

void TimelineTip::fadeOut()
{
    m_duration->stop();
    m_label->setGraphicsEffect(m_effect);
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    m_animation->start();
}
