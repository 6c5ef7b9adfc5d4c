#pragma once

// The editor of one attendance push rule: whom it notifies, which attendance
// groups or persons it covers and on which events it fires. Kind 0, an app
// push rule for a user the session manages: the editor sends the add or the
// change itself and tells its owner (updatePushRules). Kind 1, a mail push
// rule through a mail strategy: the editor checks the rule and hands it to
// its owner (sig_OKButtonClicked), which sends it and tells the editor how
// it went (mailRuleStored, mailRuleRefused): the editor closes only after a
// success, and a refusal keeps what was entered.
//
// Groups, their persons, the users and the mail strategies are loaded
// without waiting: at construction, again when the attendance manager or
// the user manager report a change, and the strategies at every opening.
// Groups, persons and users are listed by id, one entry each, by name and
// then id (pushrulenames.h); a list that arrives while the dialog is open
// keeps what was ticked or chosen, and a modified rule's user, sources and
// strategy that are not listed show nothing chosen.

#include "clientlib/widgets/zndialog.h"
#include "attendance/pushruleform.h"
#include "attendance/pushrulenames.h"
#include "message/attendancemessages.h"

#include <QtCore/QVector>

class FieldBinding;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ZNCheckboxComboBox;
class ZNSwitchControl;

class NewAddPushRulesWidget : public ZNDialog
{
    Q_OBJECT
public:
    enum DialogType { AddDialog = 0, ModifyDialog = 1 };
    Q_ENUM(DialogType)

    explicit NewAddPushRulesWidget(QWidget *parent = nullptr);
    ~NewAddPushRulesWidget() override;

    // Prepares the form for an add or a change of a rule of kind pushKind
    // (0 app, 1 mail) and shows the dialog.
    void openDialog(DialogType type, int pushKind);
    void setAppPushRules(ST_MSGAttendanceAppPushRules rules);
    void setMailRules(ST_MSGAttendanceMailRules rules);

    // The owner's answer to sig_OKButtonClicked: stored closes the editor,
    // refused keeps it open with what was entered.
    void mailRuleStored();
    void mailRuleRefused();

    // Whether groups and persons, users, the mail strategies have come
    // (after the last reload of each).
    bool groupsLoaded() const { return m_groupsLoaded; }
    bool usersLoaded() const { return m_usersLoaded; }
    bool strategiesLoaded() const { return m_strategiesLoaded; }
    // A request of the editor's own is on its way (OK is off meanwhile).
    bool isSaving() const { return m_saving; }
    const QVector<pushrules::NamedEntry> &sortedPersons() const { return m_sortedPersons; }
    const QVector<pushrules::NamedEntry> &sortedGroups() const { return m_sortedGroups; }
    const QVector<pushrules::NamedEntry> &sortedUsers() const { return m_sortedUsers; }

    void retranslateUi() override;
    void initForm() override;
    void shortcutEnter() override;

Q_SIGNALS:
    void updatePushRules();
    void sig_OKButtonClicked(NewAddPushRulesWidget::DialogType type, ST_MSGAttendanceMailRules p_objAppPushRules,
                             QString info);
    // A list finished loading (a reload of groups and persons, users or
    // strategies), whether or not it succeeded.
    void listsLoaded();

public Q_SLOTS:
    void slotUpdateAttendanceGroup();
    void slotUpdateAttendancePerson();
    void slotUpdateUserList();

private:
    void buildForm();
    void loadGroupsAndPersons();
    void loadGroupPersons(int generation, size_t index);
    void loadUserList();
    void loadUserPage(int generation, int page);
    void loadMailStrategies();
    void fillUsers();
    void fillLinkedList();
    void on_comboBoxAssociationTypes_currentIndexChanged(int index);
    void on_surePushButton_clicked();
    // The rule of the form's kind, checked, written over the rule opened.
    void confirmMail(const PushRuleForm &form, const QStringList &names);
    void confirmApp(const PushRuleForm &form, const QStringList &names);
    // The state the controls show: the bound fields over m_form, the
    // user, strategy and sources as their lists show them.
    PushRuleForm formShown() const;
    QString infoText(const QStringList &names) const;
    void selectUser(int userId);
    void selectStrategy(int strategyId);
    void setSaving(bool saving);

    // The form's widgets, by their object names.
    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelEmail = nullptr;
    QComboBox *comboBoxEmail = nullptr;
    QLabel *labelEnable = nullptr;
    ZNSwitchControl *widgetSwitch = nullptr;
    QLabel *labelUser = nullptr;
    QComboBox *comboBoxUser = nullptr;
    QLabel *labelAssociationTypes = nullptr;
    QComboBox *comboBoxAssociationTypes = nullptr;
    QLabel *labelLinkedList = nullptr;
    ZNCheckboxComboBox *comboBoxLinkedList = nullptr;
    QLabel *labelAppPush = nullptr;
    QCheckBox *checkBoxNormalCheckIn = nullptr;
    QCheckBox *checkBoxNormalCheckOut = nullptr;
    QCheckBox *checkBoxLate = nullptr;
    QCheckBox *checkBoxLeaveEarly = nullptr;
    QCheckBox *checkBoxWithoutCheckIn = nullptr;
    QCheckBox *checkBoxWithoutCheckOut = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    FieldBinding *m_binding = nullptr;
    PushRuleForm m_form;
    ST_MSGAttendanceAppPushRules m_appPushRules;
    int m_editRuleId = telvar::kUnsetInt;
    DialogType m_dialogType = AddDialog;
    int m_pushKind = 0;
    ST_MSGAttendanceMailRules m_mailRules;
    QVector<pushrules::NamedEntry> m_sortedGroups;
    QVector<pushrules::NamedEntry> m_sortedPersons;
    QVector<pushrules::NamedEntry> m_sortedUsers;
    // The ids ticked in the linked list while it is refilled.
    std::vector<int> m_pendingSources;
    int m_groupGeneration = 0;
    int m_userGeneration = 0;
    int m_strategyGeneration = 0;
    QVector<pushrules::NamedEntry> m_loadingUsers;
    std::vector<int> m_loadingGroups;
    QVector<pushrules::NamedEntry> m_loadingPersons;
    bool m_groupsLoaded = false;
    bool m_usersLoaded = false;
    bool m_strategiesLoaded = false;
    bool m_saving = false;
    bool m_filling = false; //< the form fills itself: the association box's change is not the operator's
};
