#include "monitor/widgetalarmitem.h"

#include "ui_widgetalarmitem.h"

#include "monitor/panels/selectortext.h"

#include <QtCore/QEvent>

WidgetAlarmItem::WidgetAlarmItem(QWidget *parent) : BaseWidget(parent), ui(new Ui::WidgetAlarmItem)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // A long channel name is cut to the row's width with an ellipsis, never
    // widening the row past the panel (the list then scrolled sideways and
    // hid the rows' arrows); the whole name is in the tool tip.
    ui->labelDev->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->labelDev->installEventFilter(this);
}

WidgetAlarmItem::~WidgetAlarmItem() = default;

void WidgetAlarmItem::setAlarmInfo(const QString &time, const QString &channelName, const QString &alarmName,
                                   const TelvarAlarmMessage &message)
{
    ui->labelTime->setText(time);
    m_channelName = channelName;
    showChannelName();
    ui->labelAlarmtype->setText(alarmName);
    m_message = message;
}

void WidgetAlarmItem::showChannelName()
{
    monitorpanels::setElidedText(ui->labelDev, m_channelName);
}

bool WidgetAlarmItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->labelDev && event->type() == QEvent::Resize)
        showChannelName();
    return BaseWidget::eventFilter(watched, event);
}

void WidgetAlarmItem::mousePressEvent(QMouseEvent *event)
{
    emit sig_AlarmMessageClicked(m_message);
    BaseWidget::mousePressEvent(event);
}
