#pragma once

// One row of the real-time alarm panel: the alarm's time of day, its
// channel (cut to the row with an ellipsis, whole in the tool tip over it)
// and its type, all plain text, above a thin line. The row paints its texts
// itself, from text layouts kept until a text changes: a refresh that gives
// a row another alarm repaints that row alone, without laying out or
// styling any child. A press hands the alarm on.

#include "clientlib/widgets/basewidget.h"
#include "dm/alarmrecords.h"

#include <QtGui/QStaticText>

class WidgetAlarmItem : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit WidgetAlarmItem(QWidget *parent = nullptr);
    ~WidgetAlarmItem() override;

    void setAlarmInfo(const QString &time, const QString &channelName, const QString &alarmName,
                      const TelvarAlarmMessage &message);
    const TelvarAlarmMessage &alarmMessage() const { return m_message; }
    // The texts as the row shows them (the channel cut to its place), the
    // whole channel name, and where each part stands in the row.
    enum Part { TimePart, ChannelPart, TypePart };
    QString shownText(Part part) const;
    QString channelName() const { return m_channelName; }
    QRect partRect(Part part) const;
    // Where the row's arrow stands.
    QRect arrowRect() const { return m_iconRect; }
    // The colour of the texts: the theme's alarm colour, the palette's text
    // colour when the theme has none.
    void setTextColor(const QColor &colour);

    QSize sizeHint() const override;

Q_SIGNALS:
    void sig_AlarmMessageClicked(const TelvarAlarmMessage &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Text
    {
        QString text;
        QStaticText layout;
    };
    void placeParts();
    void elideChannel();
    static void setText(Text &slot, const QString &text, const QFont &font);

    TelvarAlarmMessage m_message;
    QString m_channelName;
    Text m_time;
    Text m_channel;
    Text m_type;
    QFont m_smallFont;
    QFont m_typeFont;
    QColor m_colour;
    QPixmap m_icon;
    QRect m_timeRect;
    QRect m_channelRect;
    QRect m_typeRect;
    QRect m_iconRect;
    int m_lineY = 0;
};
