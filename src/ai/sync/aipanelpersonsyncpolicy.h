#pragma once

// The library sync policy page (the fourth page of page 30): the user's
// sync strategies on the left; on the right the strategy in the editor
// (name, target devices: face panels and recorders with face analysis, each
// in at most one strategy; platform person groups) above the sync state of
// each of its devices, a page at a time, which the server's pushes update
// in place. From a row the operator synchronises the device again, chooses
// a recorder's target library (FormSyncToGroup) or opens the persons that
// failed (FormViewFailedLog).
//
// The strategies' names and their devices and groups are read anew every
// time the page shows, so strategies changed elsewhere show what they
// hold. Every question goes out through DAXPanelFaceLibManager or
// ClientRequest; answers of a showing that a newer one replaced are dropped.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "ai/airowbuttons.h"
#include "dm/telvarenums.h"

#include <QtCore/QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class FormSyncToGroup;
class FormViewFailedLog;
class PersonSyncTableView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ST_MSGDeviceArchvieSyncInfo;
class TelvarDevice;
class TelvarSyncDeviceArchiveStateNotificationMessage;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTreeView;
class ZNTreeViewSimplify;

class AIPanelPersonSyncPolicy : public BaseWidget
{
    Q_OBJECT
public:
    explicit AIPanelPersonSyncPolicy(QWidget *parent = nullptr);
    ~AIPanelPersonSyncPolicy() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &message) override;

    // Whether the target tree offers the device: a face panel, or a
    // recorder with face analysis.
    static bool isEligible(const TelvarDevice &device);
    // The state list's row cells of a record numbered n.
    static ZNTableRow stateRowOf(const ST_MSGDeviceArchvieSyncInfo &info, int n);

    // For tests.
    ZNTreeView *policyTree() const { return m_policyTree; }
    ZNTreeView *deviceTree() const { return m_deviceTree; }
    ZNTreeViewSimplify *groupTree() const { return m_groupTree; }
    PersonSyncTableView *stateTable() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    QLineEdit *nameEdit() const { return m_name; }
    FormSyncToGroup *syncToGroupDialog() const { return m_syncToGroupDialog; }
    FormViewFailedLog *failedLogDialog() const { return m_objViewFailedLog; }
    QString currentPolicyId() const { return m_currentPolicyId; }
    bool isAdding() const { return m_isAdding; }
    const std::map<int, std::string> &policyNames() const { return m_policyNames; }
    const std::map<int, std::vector<std::string>> &policyDevices() const { return m_policyDevices; }
    const std::map<int, std::vector<int>> &policyGroups() const { return m_policyGroups; }
    // The record of a shown row, or null.
    const ST_MSGDeviceArchvieSyncInfo *rowSyncInfo(int row) const;
    // A question of the page is still unanswered.
    bool isBusy() const;

public Q_SLOTS:
    void slot_deviceInfoChanged(const TelvarDevice &device, TelvarOperatorType operation);
    void slot_syncDeviceArchiveStateNotify(const TelvarSyncDeviceArchiveStateNotificationMessage &notify);
    void slot_treeItemClicked(const NODE &node);
    void slot_saveSyncGroup(int strategyId, const QString &dataId, const ST_MSGDeviceArchvieSyncInfo &info);
    void slot_viewFail(const QString &dataId);
    void slot_addPolicy();
    void slot_apply();
    void slot_stateChanged(int state);
    void slot_deletePolicy();
    void slot_operatorButtonClicked(ZNOperatorType type, QString dataId);
    void slot_goToPage(int pageNum, int pageSize);

Q_SIGNALS:
    // The strategies (names, devices, groups) were read and the tree filled.
    void policiesLoaded();
    // A page of the state list came (or failed).
    void statesLoaded();
    // An apply, delete, sync again or new target answered.
    void changeAnswered(bool ok);

private:
    struct Private;
    void buildForm();
    void loadPolicyTree();
    void loadPolicyDetails(int generation);
    void fillPolicyTree();
    void loadDeviceTree();
    void loadPersonGroupTree(const std::vector<int> &groups);
    QVector<NODE> addDevicesNodes(const std::vector<TelvarDevice> &devices, const std::vector<std::string> &checked);
    void updatePageTool();
    void showEditor(bool show);
    void initSyncTable();
    std::vector<std::string> checkedDevicesOf(const QString &policyId) const;
    QString refusalText(int code, const QString &fallback) const;

    // Form.
    QLabel *m_policyTitle;
    QPushButton *m_add;
    ZNTreeView *m_policyTree;
    QWidget *m_editor;
    QLabel *m_policyName;
    QPushButton *m_delete;
    QFrame *m_line;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_modeLabel;
    QComboBox *m_mode;
    QLabel *m_deviceLabel;
    ZNTreeView *m_deviceTree;
    QLabel *m_libLabel;
    QCheckBox *m_selectLib;
    QFrame *m_line3;
    ZNTreeViewSimplify *m_groupTree;
    QPushButton *m_apply;
    QFrame *m_line2;
    QWidget *m_stateWidget;
    QLabel *m_stateTitle;
    PersonSyncTableView *m_table;
    ZNPageToolView *m_pageTool;
    FormSyncToGroup *m_syncToGroupDialog = nullptr;
    FormViewFailedLog *m_objViewFailedLog = nullptr;

    // State.
    std::map<int, std::string> m_policyNames;
    std::map<int, std::vector<std::string>> m_policyDevices;
    std::map<int, std::vector<int>> m_policyGroups;
    QString m_currentPolicyId;
    bool m_isAdding = false;
    int m_newPolicyIndex = 1;
    int m_generation = 0;
    quint64 m_pageTicket = 0;
    std::unique_ptr<Private> d;
};
