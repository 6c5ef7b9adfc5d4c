#pragma once

// What the role and user editors do alike around their own fields: the
// form (title row, a grid for the record's fields, the privilege tabs, the
// button row), the opening (a newer showing drops an older one's answers;
// the record is read once the platform's channel privileges are known), the
// loading cover that disables the form until the record and the privileges
// to offer are in, and the save (the add or the modification sent, the busy
// sign, the operation log on success, the refusal's text otherwise).

#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/zneditordialog.h"
#include "users/privilegetabs.h"

#include <functional>

class QGridLayout;
class QVBoxLayout;
class ZNComboBoxWithTree;
class ZNLoaddingWidget;

class PrivilegeRecordEditor : public ZNEditorDialog
{
    Q_OBJECT
public:
    ~PrivilegeRecordEditor() override;

    PrivilegeEditor *privileges() const { return m_privileges; }
    // From a showing until the record and the privileges to offer are in;
    // the form is disabled meanwhile.
    bool isLoading() const { return m_loading; }

protected:
    // The dialog named name, of that size, with its title row and the
    // (empty) grid of the record's fields, which the editor fills next.
    PrivilegeRecordEditor(const QString &name, const QSize &size, QWidget *parent);
    // After the fields: the privilege tabs (the device tree and the person
    // select-all box under those names), the button row, the privilege
    // editor for host, the busy signs and the buttons' connections.
    void finishForm(PrivilegeEditor::Host host, ZNComboBoxWithTree *orga, const QString &deviceTreeName,
                    const QString &personSelectAllName, bool withDefaultAdd);

    // A new showing of the record editedId (0 or less: a new one): the
    // opening still on its way and the privileges' build are dropped.
    void beginShowing(int editedId);
    // Reads the record (openRecord) once the platform's channel privileges
    // are known, unless a newer showing came meanwhile.
    void openWhenReady();
    virtual void openRecord() = 0;
    // The record could not be read: nothing may be saved under its id; why
    // is shown when not empty.
    void loadFailed(const QString &why);
    void setLoading(bool loading);
    // The editor's own fields follow the loading cover.
    virtual void enableFields(bool enabled) = 0;

    // The fields' check and the sending of the record (false, with the
    // reason when there is one to tell, when the form refuses it).
    virtual bool verifyFields() = 0;
    virtual bool sendRecord(QString &error) = 0;
    SaveResult saveRecord(AfterSave next) override;
    // Sends a save of the record: on success the operation log gets
    // (kind, name) and the save ends; a refusal shows refusal(error) (the
    // error's text by default) and the operator may try again.
    template<class Response, class Request>
    void sendSave(const Request &request, int logKind, const QString &name,
                  std::function<QString(const ClientRequestError &)> refusal = {})
    {
        startSaving();
        ClientRequest::send<Response>(
                request, this, [this, logKind, name](Response &) { saveAnswered(logKind, name); },
                [this, refusal](const ClientRequestError &e) { saveRefused(refusal ? refusal(e) : e.text()); });
    }

    EditorFrame m_frame;
    PrivilegeTabs m_tabs;
    PrivilegeEditor *m_privileges = nullptr;
    QGridLayout *m_fields = nullptr;
    ZNComboBoxWithTree *m_orga = nullptr;
    quint64 m_opening = 0; //< the opening's request still to be answered
    bool m_loading = false;
    // The edited record could not be read: nothing may be saved under its id.
    bool m_loadFailed = false;

private:
    void startSaving();
    void saveAnswered(int logKind, const QString &name);
    void saveRefused(const QString &text);

    QVBoxLayout *m_layout = nullptr;
    ZNLoaddingWidget *m_saving = nullptr;       //< shown while a save waits for its answer
    ZNLoaddingWidget *m_loadingCover = nullptr; //< shown while the form loads
    int m_showing = 0;                          //< counts the showings; an older one's steps stop
};
