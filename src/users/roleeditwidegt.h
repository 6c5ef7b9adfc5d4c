#pragma once

// The role editor: name, remark, organisation, the default-add-channel flag
// and the menu, channel and library privileges of a role, within what the
// role it is made under holds. Opened by the role list with -1 to add or a
// role id to modify; tells it through signalEditFinised after each save.

#include "dm/userrecords.h"
#include "users/privilegerecordeditor.h"

class QLineEdit;

class RoleEditWidegt : public PrivilegeRecordEditor
{
    Q_OBJECT
public:
    explicit RoleEditWidegt(QWidget *parent = nullptr);
    ~RoleEditWidegt() override;

    // roleId <= 0 adds a role; a positive id modifies that role.
    void openEditor(int roleId);
    int roleId() const { return m_roleId; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

Q_SIGNALS:
    // After every save: true after an addition.
    void signalEditFinised(bool bAdd);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    void recordStored(AfterSave next) override;
    void startNextRecord() override { doAfterWidgetShow(); }

private:
    // After the platform's channel privileges are known: the edited role
    // (modify), then the privileges.
    void openRecord() override;
    void enableFields(bool enabled) override;
    // Sends the role (finishSave() follows the answer); false with the
    // reason when the form refuses it.
    bool sendRecord(QString &error) override;
    bool verifyFields() override;
    void rebuild();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_note = nullptr;
    int m_roleId = -1;
    TelvarRole m_role;
    // A stored name or note that is a text key stays the key unless edited.
    QString m_storedName;
    QString m_storedNote;
};
