#pragma once

// Copies chosen groups of one door's settings to other doors of its kind in
// one request: a tree of the operator's devices where only doors of the
// source's kind count as targets, the groups as check boxes, and the doors
// that were not stored named after the answer.

#include "access/settings/doorconfiggroups.h"
#include "access/settings/doorcopy.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zndialog.h"
#include "message/accessmessages.h"

class QCheckBox;
class QLabel;
class QPushButton;
class ZNTreeView;

class DoorParamCopyDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DoorParamCopyDialog(QWidget *parent = nullptr);

    // source: the door whose settings go; request: the door form's request
    // of all its groups (its values, kind and server uid).
    void showCopyDialog(NODE source, TelvarSetAccessControlConfigsRequestMessage request);
    // The doors the last copy did not store, by name; empty after success.
    QStringList failedDoors() const { return m_failed; }

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { copy(); }

Q_SIGNALS:
    // After each answer: how many doors were stored and how many were not.
    void copyFinished(int stored, int failed);

private:
    void initDoorTree();
    void recount();
    void copy();
    DoorKind sourceKind() const;

    NODE m_source;
    TelvarSetAccessControlConfigsRequestMessage m_request;
    QStringList m_failed;
    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_door = nullptr;
    QLabel *m_optional = nullptr;
    QLabel *m_optionalValue = nullptr;
    QLabel *m_selected = nullptr;
    QLabel *m_selectedValue = nullptr;
    QCheckBox *m_openDoor = nullptr;
    QCheckBox *m_relay = nullptr;
    QCheckBox *m_exitSwitch = nullptr;
    QCheckBox *m_cardReader = nullptr;
    QCheckBox *m_alarm = nullptr;
    QCheckBox *m_facePanel = nullptr;
    ZNTreeView *m_tree = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};
