#pragma once

// The screening page's over-temperature strip: OverTempSnapItem cards,
// newest on the left, at most 30, a clear button while the pointer is over
// it. A double click on a card (in private mode) or its temperature action
// opens the alarm area's processing dialog for that snapshot alone; its add
// action the face library kit's person selector. Processed alarms take
// their cards away.

#include "clientlib/widgets/basewidget.h"
#include "dm/ailiverecords.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "dm/alarmrecords.h"

#include <QtCore/QSize>
#include <QtCore/QVector>

class AlarmProcessor;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class OverTempSnapItem;

class OverTempSnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit OverTempSnapWidget(QWidget *parent = nullptr);

    // url: the local picture, which must load; the card shows the source's.
    void appendPersonInfo(const QString &url, const TelvarSnapTargetSource &source,
                          const TelvarArchiveCompareInfo &archiveImageInfo);
    void setCardSize(int mode);
    void setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy);

    QListWidget *listWidget() const { return m_list; }
    QPushButton *clearButton() const { return m_clear; }
    int count() const;
    OverTempSnapItem *card(int row) const;
    QSize cardSize() const { return m_cardSize; }
    // The processing dialog once made (the alarm area's), else null.
    QWidget *processor() const;
    static constexpr int kMaxCards = 30;

public Q_SLOTS:
    void slotOverTempAlarmProcessFinished(QVector<TelvarSnapTargetSource> snapSourceVec);
    void slot_handleOverTimeSnap();
    void slot_clearOverTempSnapPicture(bool p_bTimerClear = false);
    void slotPicLabClicked();
    void slotOverTemp();
    void slotSearch();

Q_SIGNALS:
    void signalSearch(QString url);
    void signalClearOverTempSnap();
    void signalStopSnapRefresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void retranslateUi() override;

private:
    void removeRow(int row);
    OverTempSnapItem *cardOf(QObject *o) const;
    void handleCardDoubleClick(OverTempSnapItem *card);
    void openOverTempProcess(const TelvarSnapTargetSource &source);
    void openPersonSelector(OverTempSnapItem *card);

    QLabel *m_infoLabel;
    QWidget *m_frame;
    QListWidget *m_list;
    QPushButton *m_clear;
    QTimer *m_newTimer;
    AlarmProcessor *m_processor = nullptr;
    QSize m_cardSize{123, 170};
    TelvarAiCompareVoiceBroadcastStrategy m_strategy;
};
