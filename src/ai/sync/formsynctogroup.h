#pragma once

// The sync-to-group dialog of a row of the sync state list: for a recorder,
// the scheme "a library per platform group" or "the list into one chosen
// library", the recorder's libraries read when the dialog shows; for a face
// panel only its white list, which cannot be confirmed. OK hands the edited
// record to the page (saveSyncGroup), which sends it; the dialog sends no
// change.

#include "clientlib/widgets/zndialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ST_MSGDeviceArchvieSyncInfo;

class FormSyncToGroup : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormSyncToGroup(QWidget *parent = nullptr);
    ~FormSyncToGroup() override;

    void retranslateUi() override;
    void initForm() override;

    void setSyncInfo(const QString &strategyId, const QString &dataId, const ST_MSGDeviceArchvieSyncInfo &info);
    const ST_MSGDeviceArchvieSyncInfo &syncInfo() const { return *m_info; }
    bool isFacePanelDevice() const { return m_facePanel; }
    QComboBox *groupBox() const { return m_group; }
    QPushButton *okButton() const { return m_ok; }
    // The recorder's libraries are being read.
    bool isLoading() const;

public Q_SLOTS:
    void slot_ok();
    void slot_canel();
    void slot_syncGroup(bool checked);

Q_SIGNALS:
    void saveSyncGroup(int strategyId, const QString &dataId, const ST_MSGDeviceArchvieSyncInfo &info);
    // The recorder's libraries came (or their read failed).
    void groupsLoaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_schemeLabel;
    QRadioButton *m_syncGroup;
    QRadioButton *m_specified;
    QLabel *m_groupLabel;
    QComboBox *m_group;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_strategyId;
    QString m_dataId;
    std::unique_ptr<ST_MSGDeviceArchvieSyncInfo> m_info;
    bool m_facePanel = false;
    quint64 m_ticket = 0;
};
