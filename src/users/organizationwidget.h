#pragma once

// Page 9: the organisation tree of the signed-in user, the information of
// the current organisation with edit, save, cancel and delete, new
// organisations through OrganizationAddWidget (with the next free child
// code), and the users and devices of the current organisation below.
// Follows the client's organisation cache (SessionDeviceNotices::signalOrgaInfoChanged).

#include "clientlib/widgets/basewidget.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"

#include <functional>

struct NODE; // clientlib/widgets/treenode.h

class DeviceInOrgaWidget;
class OrganizationAddWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UserInOrgaWidget;
class ZNMessageDialog;
class ZNTreeView;

class OrganizationWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit OrganizationWidget(QWidget *parent = nullptr);
    ~OrganizationWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Stores a new (id 0 or less) or changed organisation and returns at
    // once. done(true, stored) when the server kept it (stored has its id and
    // code); done(false, record) when it was refused (a sibling's name, no
    // free code, the server), so the caller keeps what was typed. A closed
    // page calls nothing.
    using OrgaStored = std::function<void(bool saved, const TelvarGroup &stored)>;
    void addOrUpdateOrga(const TelvarGroup &record, OrgaStored done);
    const TelvarGroup &editedOrga() const { return m_edited; }
    OrganizationAddWidget *addDialog() const { return m_addDialog; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonDelete_clicked();
    // Checks that nothing is left in the current organisation, then deletes
    // it; returns at once, the outcome is shown when the answers have come.
    void slotConfirmDeleteOrg();
    void selectOrga(int id);

Q_SIGNALS:
    void signalCurOrgaChanged(int orgaId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    enum class DeleteStep { Users, Roles, Devices, Delete };
    void checkThenDelete(const TelvarGroup &orga, DeleteStep step);
    void endDeletion();
    void orgaStored(const TelvarGroup &record, bool added);
    void slotOrgaTreeItemClicked(const NODE &node);
    void slotOrgaInfoChanged(const TelvarGroup &record, TelvarOperatorType kind);
    void slotCheckBoxShowSubOrgChanged(int state);
    void slotTabWidgetChanged(int index);
    void selectRootOrga();
    void showOrgaInfo(const TelvarGroup &record);
    void showFieldStarts();
    void updateParentOrgaCombo();
    bool verifyOrgaInfo();
    void setEditing(bool editing);
    void fillTree();

    ZNTreeView *m_tree;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_delete;
    QLineEdit *m_name;
    QLineEdit *m_contact;
    QLineEdit *m_address;
    QLineEdit *m_phone;
    QComboBox *m_parentCombo;
    QTabWidget *m_tabs;
    UserInOrgaWidget *m_users;
    DeviceInOrgaWidget *m_devices;
    QCheckBox *m_showSub;
    OrganizationAddWidget *m_addDialog = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    QAction *m_actionAdd = nullptr;
    QAction *m_actionDelete = nullptr;
    QAction *m_actionEdit = nullptr;
    // The organisation current in the tree (owned by the client's cache).
    int m_currentId = 0;
    TelvarGroup m_edited;
    bool m_deleting = false; //< checks or deletion on their way; a second confirmation is ignored
    bool m_saving = false; //< a modification on its way; save waits for its answer
};
