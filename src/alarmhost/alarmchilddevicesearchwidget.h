#pragma once

// The automatic search of an alarm host's child devices: starts the host's
// search, counts 30 s down (then stops it), lists each device the host
// reports once, marks those already registered, and adds the ticked ones in
// one batch, each named after its type. The batch's adds go one after the
// other without blocking; a refused add stops it with the host's reason.

#include "clientlib/widgets/zndialog.h"
#include "dm/alarmhostrecords.h"
#include "dm/deviceparamrecords.h"

#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class ZNTableView;

class AlarmChildDeviceSearchWidget : public ZNDialog
{
    Q_OBJECT
public:
    AlarmChildDeviceSearchWidget(QWidget *parent, const std::vector<ST_MSGFSIoTDeviceInfo> &children);
    ~AlarmChildDeviceSearchWidget() override;

    void retranslateUi() override;
    void initForm() override;

    // Before every showing: the host and its registered children. A search
    // of the same host that is running keeps its rows; otherwise the rows and
    // the devices found start empty (another host's search is stopped).
    void setDeviceInfo(const ST_MsgChannelUidInfo &identity, const std::vector<ST_MSGFSIoTDeviceInfo> &children);

    bool isSearching() const { return m_searching; }
    int countdown() const { return m_countdown; }
    const std::vector<ST_MSGFSNotifyIoTDevice> &found() const { return m_found; }
    ZNTableView *table() const { return m_table; }
    bool isAdding() const { return m_adding; }

public Q_SLOTS:
    void on_pushButtonSearch_clicked();
    void slot_timerEndSearch();
    void slot_handleIotDeviceNotify(QString channelUid, ST_MSGFSNotifyIoTDevice device);
    void slot_itemSelectStateChanged();
    void on_pushButtonAdd_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

Q_SIGNALS:
    // The host's children changed.
    void signalUpdate();
    void signalModifySuccess();
    // A batch ended: how many were added, and whether all were.
    void batchFinished(int added, bool complete);

private:
    void stopSearch();
    void closeIfIdle();
    void setCounts(int available, int selected);
    bool isRegistered(const std::string &devId) const;
    void addNext();

    bool m_searching = false;
    ST_MsgChannelUidInfo m_deviceInfo;
    QTimer *m_timer = nullptr;
    int m_countdown = 30;
    std::vector<ST_MSGFSNotifyIoTDevice> m_found;
    std::vector<ST_MSGFSIoTDeviceInfo> m_children;

    // The batch under way: indexes into m_found still to add, how many went.
    std::vector<int> m_batch;
    size_t m_batchNext = 0;
    int m_batchAdded = 0;
    bool m_adding = false;

    ZNTableView *m_table = nullptr;
    QPushButton *m_searchButton = nullptr;
    QLabel *m_available = nullptr;
    QLabel *m_selected = nullptr;
};
