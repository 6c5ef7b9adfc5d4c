#pragma once

// One row of the real-time alarm panel: the alarm's time of day, its
// channel (cut to the row with an ellipsis) and its type, all plain text. A
// press hands the alarm on.

#include "clientlib/widgets/basewidget.h"
#include "dm/alarmrecords.h"

#include <QtCore/QScopedPointer>

namespace Ui { class WidgetAlarmItem; }

class WidgetAlarmItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit WidgetAlarmItem(QWidget *parent = nullptr);
    ~WidgetAlarmItem() override;

    void setAlarmInfo(const QString &time, const QString &channelName, const QString &alarmName,
                      const TelvarAlarmMessage &message);
    const TelvarAlarmMessage &alarmMessage() const { return m_message; }

Q_SIGNALS:
    void sig_AlarmMessageClicked(const TelvarAlarmMessage &message);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChannelName();

    QScopedPointer<Ui::WidgetAlarmItem> ui;
    TelvarAlarmMessage m_message;
    QString m_channelName;
};
