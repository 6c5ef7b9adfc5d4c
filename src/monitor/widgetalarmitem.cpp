#include "monitor/widgetalarmitem.h"

#include "ui_widgetalarmitem.h"

WidgetAlarmItem::WidgetAlarmItem(QWidget *parent) : BaseWidget(parent), ui(new Ui::WidgetAlarmItem)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
}

WidgetAlarmItem::~WidgetAlarmItem() = default;

void WidgetAlarmItem::setAlarmInfo(const QString &time, const QString &channelName, const QString &alarmName,
                                   const TelvarAlarmMessage &message)
{
    ui->labelTime->setText(time);
    ui->labelDev->setText(channelName);
    ui->labelAlarmtype->setText(alarmName);
    m_message = message;
}

void WidgetAlarmItem::mousePressEvent(QMouseEvent *event)
{
    emit sig_AlarmMessageClicked(m_message);
    BaseWidget::mousePressEvent(event);
}
