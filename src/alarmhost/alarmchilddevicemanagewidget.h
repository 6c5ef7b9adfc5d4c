#pragma once

// The alarm host's child devices: the list the host reports, an add by hand,
// a rename, a delete after a question, and the automatic search. Changes go
// to the host at once (Apply has nothing to do here) and the list is read
// again after each.

#include "devconfig/kit/devieconfigitemwidget.h"
#include "dm/alarmhostrecords.h"
#include "clientlib/widgets/zntabledata.h"

#include <vector>

class AddAlarmChildDeviceWidget;
class AlarmChildDeviceSearchWidget;
class QLabel;
class QPushButton;
class ZNMessageDialog;
class ZNTableView;

class AlarmChildDeviceManageWidget : public DevieConfigItemWidget
{
    Q_OBJECT
public:
    explicit AlarmChildDeviceManageWidget(QWidget *parent = nullptr);
    ~AlarmChildDeviceManageWidget() override;

    void retranslateUi() override;
    void initForm() override;
    void queryConfig() override;
    void applyResponse(TelvarResponseMessage *response) override;
    void queryFailed() override;

    const std::vector<ST_MSGFSIoTDeviceInfo> &children() const { return m_children; }
    bool isLoaded() const { return m_loaded; }
    ZNTableView *table() const { return m_table; }
    AddAlarmChildDeviceWidget *editDialog() const { return m_editDialog; }
    AlarmChildDeviceSearchWidget *searchDialog() const { return m_searchDialog; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

public Q_SLOTS:
    void slot_deviceModifySuccess();
    void on_pushButtonAdd_clicked();
    void on_pushButtonAutoSearch_clicked();
    void slot_operateButtonClicked(ZNOperatorType type, QString dataId);

Q_SIGNALS:
    // The list was read (true) or the read failed (false).
    void loaded(bool ok);
    // A delete ended (true: the host took it).
    void deleteFinished(bool ok);

private:
    void deleteChild(const ST_MsgChannelUidInfo &host, const std::string &devId, const std::string &devName);
    QVector<ZNTableColumn> columns() const;

    std::vector<ST_MSGFSIoTDeviceInfo> m_children;
    ST_MsgChannelUidInfo m_queried;
    ST_MsgChannelUidInfo m_loadedFor;
    bool m_loaded = false;
    AlarmChildDeviceSearchWidget *m_searchDialog = nullptr;
    AddAlarmChildDeviceWidget *m_editDialog = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    ZNTableView *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_search = nullptr;
    QLabel *m_count = nullptr;
};
