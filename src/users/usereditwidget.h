#pragma once

// The user editor: user name, password (with a strength indicator, tips and
// a show action), role, organisation, remark, and the user's menu, channel
// and library privileges within the chosen role. The editor never holds the
// stored password: an empty password field on a modification keeps it.
// Opened by the user list with -1 to add or a user id to modify.

#include "dm/userrecords.h"
#include "users/privilegerecordeditor.h"

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

class UserEditWidget : public PrivilegeRecordEditor
{
    Q_OBJECT
public:
    explicit UserEditWidget(QWidget *parent = nullptr);
    ~UserEditWidget() override;

    // id <= 0 adds a user; a positive id modifies that user.
    void showDialog(int id);
    int userId() const { return m_userId; }
    int minPasswordLength() const { return m_minPasswordLength; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

Q_SIGNALS:
    void signalEditUserFinised(bool bAdd);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void recordStored(AfterSave next) override;
    void startNextRecord() override { doAfterWidgetShow(); }

private:
    void on_lineEditPassword_textChanged(const QString &text);
    void slotRoleChanged(int index);
    void viewPassword(bool);
    // The opening's steps: the user (modify), the roles, the privileges.
    void openRecord() override;
    void loadRoles();
    void userLoadFailed(const QString &why);
    void enableFields(bool enabled) override;
    bool initRoleComboBox(const std::vector<TelvarRole> &roles);
    bool verifyFields() override;
    // Sends the user (finishSave() follows the answer); false, with the
    // reason when there is one to tell, when the form refuses it.
    bool sendRecord(QString &error) override;
    int chosenRoleId() const;
    void rebuildPrivileges();

    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_remark = nullptr;
    QComboBox *m_role = nullptr;
    QLabel *m_bars[3] = {nullptr, nullptr, nullptr};
    QLabel *m_barTexts[3] = {nullptr, nullptr, nullptr};
    QLabel *m_tips = nullptr;
    QAction *m_viewAction = nullptr;
    bool m_passwordVisible = false;
    int m_userId = -1;
    TelvarUser m_user;
    std::vector<TelvarMenuPrivilege> m_heldMenus;
    int m_minPasswordLength = 3;
    QMetaObject::Connection m_roleConnection;
};
