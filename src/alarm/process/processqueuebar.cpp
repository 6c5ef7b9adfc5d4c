#include "alarm/process/processqueuebar.h"

#include "alarm/process/processalarmqueue.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

ProcessQueueBar::ProcessQueueBar(const Widgets &widgets, ProcessAlarmQueue &queue, QObject *parent)
    : QObject(parent), m_widgets(widgets), m_queue(queue), m_timer(new QTimer(this))
{
    m_widgets.count->clear();
    m_widgets.before->hide();
    m_widgets.after->hide();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ProcessQueueBar::tick);
}

void ProcessQueueBar::retranslate()
{
    m_widgets.previous->setText(AppLanguageTr::translate("TK_PreAlarm"));
    m_widgets.next->setText(AppLanguageTr::translate("TK_NextAlarm"));
    m_widgets.before->setText(AppLanguageTr::translate("TK_CountDown"));
    m_widgets.after->setText(AppLanguageTr::translate("TK_Second"));
}

void ProcessQueueBar::update()
{
    ProcessAlarmQueue &queue = m_queue;
    const int size = queue.size();
    bool counting = false;
    if (size > 1) {
        m_widgets.count->show();
        m_widgets.next->show();
        m_widgets.previous->show();
        const int index = queue.currentIndex();
        if (index == size - 1) {
            m_widgets.next->setEnabled(false);
            m_widgets.previous->setEnabled(true);
            m_timer->stop();
        } else {
            m_widgets.next->setEnabled(true);
            m_widgets.previous->setEnabled(index != 0);
            if (!m_timer->isActive() && !m_pointerInside)
                m_timer->start();
        }
        counting = m_timer->isActive();
    } else {
        queue.setCurrentIndex(0);
        m_widgets.count->hide();
        m_widgets.next->hide();
        m_widgets.previous->hide();
        m_timer->stop();
    }
    m_widgets.seconds->setVisible(counting || (queue.isEmpty() && m_secondsShown));
    m_widgets.before->setVisible(counting);
    m_widgets.after->setVisible(counting);
    m_widgets.count->setText(QStringLiteral("%1/%2").arg(queue.currentIndex() + 1).arg(size));
}

void ProcessQueueBar::restart(int seconds)
{
    m_remaining = seconds;
    m_widgets.seconds->setText(QString::number(seconds));
    m_widgets.seconds->setVisible(m_secondsShown);
}

void ProcessQueueBar::stop()
{
    m_timer->stop();
}

void ProcessQueueBar::pointerInside(bool inside)
{
    m_pointerInside = inside;
    if (inside) {
        m_timer->stop();
        return;
    }
    // Only a queue with entries after the shown one counts down, and shows it.
    if (!m_timer->isActive() && m_queue.size() > 1 && m_queue.currentIndex() < m_queue.size() - 1) {
        m_timer->start();
        showCountdown(true);
    }
}

void ProcessQueueBar::tick()
{
    if (m_remaining > 0) {
        m_widgets.seconds->setText(QString::number(m_remaining));
        --m_remaining;
        return;
    }
    m_remaining = 5;
    if (m_queue.isEmpty() || m_queue.currentIndex() == m_queue.size() - 1)
        return;
    // Nobody is looking at the older alarms.
    Q_EMIT newestDue();
}

void ProcessQueueBar::shownNewest()
{
    showCountdown(false);
    m_widgets.seconds->setText(QStringLiteral("5"));
}

void ProcessQueueBar::showCountdown(bool shown)
{
    for (QLabel *label : {m_widgets.seconds, m_widgets.before, m_widgets.after})
        label->setVisible(shown);
}
