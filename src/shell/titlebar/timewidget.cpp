/*
 * Lays out the clock row and keeps its time current. A one-second timer rewrites the time label,
 * while the label's width is measured apart from that, at construction and whenever its font or
 * style changes. The user button and the gauge are only placed here, with their hover signals
 * connected straight to the row's own signals. A language change rewrites the caption alone, since
 * the time is formatted anew at each tick.
 */
#include "shell/titlebar/timewidget.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "shell/titlebar/customsystemwidget.h"
#include "shell/titlebar/customuserwidget.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {
constexpr int kClockMs = 1000;
// The label's size is fixed once, so the row does not jitter as digits change.
constexpr int kMinLabelWidth = 120;
constexpr int kMinLabelHeight = 18;

// Asked again for every tick and every measurement; nothing is cached here.
QString timeFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

TimeWidget::TimeWidget(QWidget *parent)
    : QWidget(parent),
      m_timeLabel(new QLabel(this)),
      m_loadLabel(new QLabel(this)),
      m_systemWidget(new CustomSystemWidget(this)),
      m_userWidget(new CustomUserWidget(this)),
      m_timer(new QTimer(this))
{
    m_timeLabel->setObjectName(QStringLiteral("systemTimeLabel"));
    m_loadLabel->setObjectName(QStringLiteral("systemLoadLabel"));
    m_loadLabel->setText(AppLanguageTr::translate("TK_SystemLoad"));
    m_timer->setObjectName(QStringLiteral("timerClock"));

    m_systemWidget->setFixedSize(38, 28);
    connect(m_systemWidget, &CustomSystemWidget::signalEnterSystemWidget, this, &TimeWidget::signalEnterSystemWidget);
    connect(m_systemWidget, &CustomSystemWidget::signalLeaveSystemWidget, this, &TimeWidget::signalLeaveSystemWidget);
    // Only a starting size: the layout may change it, unlike the fixed size of the gauge above.
    m_userWidget->resize(88, 28);
    connect(m_userWidget, &CustomUserWidget::signalEnterUserWidget, this, &TimeWidget::signalEnterUserWidget);
    connect(m_userWidget, &CustomUserWidget::signalLeaveUserWidget, this, &TimeWidget::signalLeaveUserWidget);

    auto *layout = new QHBoxLayout(this);
    // The expanding spacer takes all spare width and so pushes the rest of the row to the right.
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_userWidget);
    layout->addSpacing(6);
    layout->addWidget(m_loadLabel);
    layout->addWidget(m_systemWidget);
    layout->addWidget(m_timeLabel);
    layout->addSpacing(0);
    layout->setContentsMargins(0, 0, 10, 0);

    connect(m_timer, &QTimer::timeout, this, &TimeWidget::slot_updateSystemTime);
    m_timer->start(kClockMs);

    fitTimeLabel();
    m_timeLabel->installEventFilter(this);
    // The time shows at once, not only after the first second's tick.
    slot_updateSystemTime();
}

// Takes the widest of three widths. If now measures 131 px and the wide sample 138, the label gets
// 138; with 96 and 102 the minimum of 120 wins.
void TimeWidget::fitTimeLabel()
{
    // Measured in the label's own font, with the widest digits the format
    // can show as well as today's, so that no time is cut.
    const QFontMetrics metrics(m_timeLabel->font());
    const QString now = QDateTime::currentDateTime().toString(timeFormat());
    // With the format yyyy-MM-dd hh:mm:ss this gives 2888-08-28 18:58:58, mostly eights, which are
    // among the widest digits in proportional fonts.
    const QString wide = QDateTime(QDate(2888, 8, 28), QTime(18, 58, 58)).toString(timeFormat());
    const int width = std::max({metrics.horizontalAdvance(now), metrics.horizontalAdvance(wide), kMinLabelWidth});
    m_timeLabel->setFixedSize(width, std::max(metrics.height(), kMinLabelHeight));
}

bool TimeWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Measuring again only resizes the label, which raises neither of these events, so this cannot
    // loop. The label still handles the event itself, as the base class filters nothing out.
    if (watched == m_timeLabel && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitTimeLabel();
    return QWidget::eventFilter(watched, event);
}

TimeWidget::~TimeWidget()
{
    m_timer->stop();
}

void TimeWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_loadLabel->setText(AppLanguageTr::translate("TK_SystemLoad"));
    QWidget::changeEvent(event);
}

void TimeWidget::slot_updateSystemTime()
{
    m_timeLabel->setText(QDateTime::currentDateTime().toString(timeFormat()));
}
