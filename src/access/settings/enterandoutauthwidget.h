#pragma once

// The in/out authentication tab of the access-control settings page: the
// policies in a list; the shown one's name, device type, authentication
// type, doors (a tree of the doors of that device type that no other
// policy holds) and week beside it. Add puts a new policy with a generated
// name into the list, pending until it is saved; while it is pending,
// moving to another policy (by mouse or keyboard) asks to save it first.
// Save stores the policy, Upload stores it and follows the upload task in
// the progress dialog. Every request goes through the access-control
// manager; the buttons are off until its answer.

#include "access/settings/enterandoutauthform.h"
#include "access/settings/inoutpolicyform.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/accessrecords.h"

#include <map>
#include <vector>

class FieldBinding;
class QListWidgetItem;
class QTimer;
class TelvarDevice;
class UploadProgressDialog;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNTreeView;
enum TelvarOperatorType : int;

class EnterAndOutAuthWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit EnterAndOutAuthWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // Refills the combo boxes and loads the policies again.
    void doAfterWidgetShow() override;

    bool isPending() const { return m_pending; }
    int currentPolicyId() const { return m_currentId; }
    const std::map<int, ST_MSGDoorAuthStrategy> &policies() const { return m_cache; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    UploadProgressDialog *progressDialog() const { return m_progress; }
    ZNTreeView *doorTree() const { return m_ui.tree; }

    // The authentication type of the four controller boxes, and the boxes
    // of a type.
    static int encodeAuthType(const std::vector<bool> &boxes);
    static std::vector<bool> decodeAuthType(int authType);

Q_SIGNALS:
    // A load, a save or a deletion was answered: 0 or the refusal (-1 for
    // a check of the tab's own).
    void policiesLoaded(int code);
    void policySaved(int code);
    void policyDeleted(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void slotAddPolicy();
    void slotDeleteBtnClicked();
    void slotConfirmed();
    void slotCanceled();
    void slotSaveToSql();
    void slotSaveAndUploadToDev();
    void slotDevTypeChanged(int index);
    void slot_treeItemClicked(QListWidgetItem *current, QListWidgetItem *previous);
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type);
    void slotRefreshDevTree();

private:
    void loadPolicies();
    void initComboBoxes();
    void updateDevTypeView(int deviceType);
    void refreshDoorTree(int policyId);
    // The state the controls show (the bound fields over m_form), and a
    // state made the shown one.
    InOutPolicyForm formShown() const;
    void showForm(const InOutPolicyForm &form);
    bool collectPolicy(ST_MSGDoorAuthStrategy &policy);
    void save(int saveMode);
    void onPolicyAdded(const QString &name, int id);
    void showPolicy(QListWidgetItem *item);
    void askToSave();
    void setEditPanelsVisible(bool visible);
    void setBusy(bool busy);
    void afterListEmptied();
    QListWidgetItem *createPolicyItem(const QString &name, int id) const;
    int deviceType() const;

    EnterAndOutAuthForm m_ui;
    QTimer *m_refresh = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    UploadProgressDialog *m_progress = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;

    FieldBinding *m_binding = nullptr;
    // The policy's edit state; its bound fields live in the controls
    // between a showForm and the next formShown.
    InOutPolicyForm m_form;
    std::map<int, ST_MSGDoorAuthStrategy> m_cache;
    int m_currentId = -99999;
    bool m_pending = false;
    int m_counter = 1;
    bool m_busy = false;
    int m_generation = 0;
};
