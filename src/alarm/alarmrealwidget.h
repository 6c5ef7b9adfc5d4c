#pragma once

// The real-time alarm page (page 8): a page of the untreated alarms the
// alarm manager holds, with each pushed alarm put on top at once (one row,
// the oldest trimmed beyond the page size; the table is never rebuilt for a
// push; under a flood of pushes the table repaints a few times a second
// rather than once a push). Rows are processed one at a time or as a selection, and play the
// channel's live video or the clip around the alarm. While the pointer is
// over the list, pushed alarms wait and the rows hold still, so that the row
// and button under the pointer stay the ones the operator aims at; they come
// in, newest on top, when the pointer leaves.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/alarmrecords.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QVector>

#include <memory>
#include <vector>

class AlarmRowModel;
class AlarmSearchProcessDlg;
class AlarmClipPlayer;
class OverTemperatureProcessDialog;
class PointerHold;
class QCheckBox;
class QPushButton;
class QTimer;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;

class AlarmRealWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AlarmRealWidget(QWidget *parent = nullptr);
    ~AlarmRealWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Alarms held, newest first (one per row), and the same keyed by id.
    QList<TelvarAlarmMessage> alarmList() const;
    QMap<int, TelvarAlarmMessage> alarmMap() const;
    AlarmRowModel *rowModel() const { return m_rows; }
    OverTemperatureProcessDialog *processDialog() const { return m_pOverTempProcessDlg; }
    AlarmSearchProcessDlg *selectionDialog() const { return m_pProcessDlg; }
    AlarmClipPlayer *clipPlayer() const { return m_pAlarmVideoWidget; }

Q_SIGNALS:
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();

public Q_SLOTS:
    void on_pushButtonProcess_clicked();
    void on_pushButtonClear_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, QString key);
    void slotGoToPage(int pageNum, int pageSize);
    void slotAlarmNotifyReceived(TelvarAlarmMessage alarm, QList<TelvarAlarmMessage> alarms);
    void slotAlarmProcessFinised();
    void slotOtherUserProAlarm();

private:
    QVector<ZNTableColumn> organizeHeaders() const;
    // The rows of an answered page (alarms of unknown types left out).
    void showAlarms(const std::vector<TelvarAlarmMessage> &alarms);
    // count 0: the untreated alarms the last page's answer counted.
    void updatePageInfo(int count);
    void openAlarmProcessDialog(const QVector<int> &ids);
    void openAlarmOneProcessDialog(const QVector<int> &ids);
    // A channel alarm within its notice delay is not shown.
    bool withinNoticeDelay(const TelvarAlarmMessage &alarm) const;
    void setTexts();
    // A push repaints the table at once unless one did within the last
    // repaint interval; then the table's rows still change at once and are
    // painted when the interval ends.
    void holdRepaint();
    void releaseRepaint();
    // The alarms pushed while the pointer was over the list go on top.
    void showHeldRows();

    QPushButton *m_process = nullptr;
    QPushButton *m_clear = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    QCheckBox *m_stopRefresh = nullptr;
    AlarmSearchProcessDlg *m_pProcessDlg = nullptr;
    OverTemperatureProcessDialog *m_pOverTempProcessDlg = nullptr;
    // The rows and the alarm behind each.
    AlarmRowModel *m_rows = nullptr;
    AlarmClipPlayer *m_pAlarmVideoWidget = nullptr;
    QTimer *m_repaintTimer = nullptr;
    // Shown while a page is asked.
    ZNLoaddingWidget *m_loading = nullptr;
    // The page still asked, 0 for none.
    quint64 m_pageTicket = 0;
    // The untreated alarms the last answered page counted.
    int m_realCount = 0;
    // Pushed while the pointer was over the list, oldest first.
    QVector<TelvarAlarmMessage> m_heldAlarms;
    std::unique_ptr<PointerHold> m_hold;
};
