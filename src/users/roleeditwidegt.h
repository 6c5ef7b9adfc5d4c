#pragma once

// The role editor: name, remark, organisation, the default-add-channel flag
// and the menu, channel and library privileges of a role, within what the
// role it is made under holds. Opened by the role list with -1 to add or a
// role id to modify; tells it through signalEditFinised after each save.

#include "clientlib/widgets/zneditordialog.h"
#include "dm/userrecords.h"
#include "users/privilegetabs.h"

class QLineEdit;
class ZNComboBoxWithTree;
class ZNLoaddingWidget;

class RoleEditWidegt : public ZNEditorDialog
{
    Q_OBJECT
public:
    explicit RoleEditWidegt(QWidget *parent = nullptr);
    ~RoleEditWidegt() override;

    // roleId <= 0 adds a role; a positive id modifies that role.
    void openEditor(int roleId);
    int roleId() const { return m_roleId; }
    PrivilegeEditor *privileges() const { return m_privileges; }
    // From a showing until the role and the privileges to offer are in; the
    // form is disabled meanwhile.
    bool isLoading() const { return m_loading; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

Q_SIGNALS:
    // After every save: true after an addition.
    void signalEditFinised(bool bAdd);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    SaveResult saveRecord(AfterSave next) override;
    void recordStored(AfterSave next) override;
    void startNextRecord() override { doAfterWidgetShow(); }

private:
    // After the platform's channel privileges are known: the edited role
    // (modify), then the privileges.
    void openRecord();
    void loadFailed(const QString &why);
    void setLoading(bool loading);
    // Sends the role (finishSave() follows the answer); false with the
    // reason when the form refuses it.
    bool sendRole(QString &error);
    bool verifyFields();
    void rebuild();

    EditorFrame m_frame;
    PrivilegeTabs m_tabs;
    PrivilegeEditor *m_privileges = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_note = nullptr;
    ZNComboBoxWithTree *m_orga = nullptr;
    ZNLoaddingWidget *m_saving = nullptr; //< shown while a save waits for its answer
    ZNLoaddingWidget *m_loadingCover = nullptr; //< shown while the form loads
    quint64 m_opening = 0; //< the edited role's request still to be answered
    int m_showing = 0;     //< counts the showings; an older one's steps stop
    bool m_loading = false;
    int m_roleId = -1;
    TelvarRole m_role;
    // A stored name or note that is a text key stays the key unless edited.
    QString m_storedName;
    QString m_storedNote;
    // The edited role could not be read: nothing may be saved under its id.
    bool m_loadFailed = false;
};
