#pragma once

// Page 52, the live door monitor: a device tree of the access devices and
// their doors on the left; on the right the ticked doors as cards with
// their state and today's passes, four counters (opened, closed, offline,
// alarms), the door operations on every ticked controller door or on one
// card's door, a filter by door state, and below them the live access
// records the server pushes (the newest 200 shown, 201 kept, numbered from
// 1, from 0 after a clear) filtered by record type.
//
// Every request goes through ClientRequest; a door reload asked after
// another drops the older answer. A fire alarm disables the all-door
// operations except clearing; any other access alarm enables them again.

#include "access/live/accesscontrollivefilterdlg.h"

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "message/accessrecordmessages.h"
#include "video/kit/live/livefeed.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <map>

class AccessControlLiveCard;
class DoorOperations;
class SearchFilterChips;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class TelvarAlarmMessage;
class TelvarDevice;
class ZNFlowView;
class ZNLoaddingWidget;
class ZNTableView;
class ZNTreeView;
enum TelvarOperatorType : int;

class AccessControlLiveWidget : public BaseWidget
{
    Q_OBJECT
public:
    // The records kept and the rows shown.
    static constexpr int kKeptRecords = 201;
    static constexpr int kShownRecords = 200;

    explicit AccessControlLiveWidget(QWidget *parent = nullptr);
    ~AccessControlLiveWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The status text of a record type and code (the search page's too).
    static QString getRecordStatusText(int recordType, int statusCode);

    // What the tests read.
    ZNTreeView *tree() const { return m_tree; }
    ZNTableView *recordTable() const { return m_recordTable; }
    QList<AccessControlLiveCard *> cards() const;
    AccessControlLiveCard *card(const QString &uid) const;
    int openCount() const { return m_openCount; }
    int closeCount() const { return m_closeCount; }
    int offlineCount() const { return m_offlineCount; }
    int alarmCount() const { return m_alarmCount; }
    int storedRecords() const { return m_records.size(); }
    int nextRecordNumber() const { return m_records.nextNumber(); }
    int filterType() const { return m_filterType; }
    // Milliseconds from now to the day timer's first timeout.
    int dayTimerInterval() const;
    bool reloading() const { return m_reloadAsked != m_reloadAnswered; }

Q_SIGNALS:
    // A door reload was answered (code 0 with the cards made).
    void doorsReloaded(int code);
    // A door operation was answered.
    void operationAnswered(int code, int failures);

public Q_SLOTS:
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType operatorType);
    void slotRefreshDevTree();
    void on_pushButtonFilter_clicked();
    void startFilterSearch(EN_MSGACDoorFilterType filterType);
    void filterTipsclose(const QString &key);
    void on_pushButtonExpanding_clicked();
    void slot_treeItemClicked(const NODE &node);
    void slotAccessControlRealTimeMsgReceived(const TelvarAccessControlRealTimeMsgNotifyMessage &notice);
    void slotAlarmNotifyReceived(const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &alarms);
    void slotClearTimerOutTime();
    void slotCardDoAccessControlDoorOperate(const TelvarAccessControlDoorOperateRequestMessage &request);
    void on_pushButtonOpenAllDoor_clicked() { doAllDoorOperate(0); }
    void on_pushButtonCloseAllDoor_clicked() { doAllDoorOperate(1); }
    void on_pushButtonAlwaysOpen_clicked() { doAllDoorOperate(2); }
    void on_pushButtonAlwaysClose_clicked() { doAllDoorOperate(3); }
    void on_pushButtonTriggerAlarm_clicked() { doAllDoorOperate(4); }
    void on_pushButtonClearAlarm_clicked() { doAllDoorOperate(5); }
    void refreshRecordTable();
    void on_pushButtonClearRecord_clicked();

private:
    void buildForm();
    void initDevTree();
    void reloadDoors();
    void showDoors(const TelvarAccessControlDoorRecordInfoResponseMessage &answer);
    void doAllDoorOperate(int operation);
    QString getDoorStateIcon(int doorState, bool count);
    void updateDoorCount();
    void addRecord(const ST_MSGACRealTimeRecord &record);
    bool typeShown(int recordType) const;
    void setAllDoorButtonsEnabled(bool enabled);
    void startDayTimer();

    bool m_firstShowPending = true;
    QTimer *m_treeTimer = nullptr;
    QTimer *m_dayTimer = nullptr;
    AccessControlLiveFilterDlg *m_filterDialog = nullptr;
    int m_filterType = 0;
    SearchFilterChips *m_chips = nullptr;
    int m_openCount = 0;
    int m_closeCount = 0;
    int m_offlineCount = 0;
    int m_alarmCount = 0;
    QMap<QString, AccessControlLiveCard *> m_cards;
    // One more than shown, numbered from 1 (from 0 after a clear).
    LiveFeed<ST_MSGACRealTimeRecord> m_records{kShownRecords + 1, 1};
    int m_reloadAsked = 0;
    int m_reloadAnswered = 0;

    ZNTreeView *m_tree = nullptr;
    QLabel *m_deviceLabel = nullptr;
    QWidget *m_monitoring = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_openLabel = nullptr;
    QLabel *m_closeLabel = nullptr;
    QLabel *m_offlineLabel = nullptr;
    QLabel *m_alarmLabel = nullptr;
    QLabel *m_openValue = nullptr;
    QLabel *m_closeValue = nullptr;
    QLabel *m_offlineValue = nullptr;
    QLabel *m_alarmValue = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_allButtons[6] = {};
    ZNFlowView *m_flow = nullptr;
    QLabel *m_recordTitle = nullptr;
    QPushButton *m_expand = nullptr;
    QCheckBox *m_typeBoxes[4] = {};
    QPushButton *m_clearRecords = nullptr;
    ZNTableView *m_recordTable = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    DoorOperations *m_operations = nullptr;
};
