#include "users/roleeditwidegt.h"

#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "users/editorfields.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kNameMax = 20;
constexpr int kNoteMax = 100;
}

RoleEditWidegt::RoleEditWidegt(QWidget *parent) : ZNEditorDialog(parent)
{
    setObjectName(QStringLiteral("RoleEditWidegt"));
    resize(722, 562);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    m_frame = buildTitleRow(this, layout);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(40);
    fields->setVerticalSpacing(10);
    m_name = editorfields::addField(this, fields, 0, 0, "labelRoleName", "lineEditRoleName");
    m_orga = new ZNComboBoxWithTree(this);
    m_orga->setObjectName(QStringLiteral("comboBoxOrga"));
    editorfields::addRow(this, fields, 0, 1, "labelOrga", m_orga);
    m_note = editorfields::addField(this, fields, 1, 0, "labelNote", "lineEditNode");
    layout->addLayout(fields);
    m_tabs = buildPrivilegeTabs(this, QStringLiteral("roleDevTreeView"), QStringLiteral("checkBoxPerGroupSelectAll"),
                                true);
    m_tabs.widgets.orgaBox = m_orga;
    layout->addWidget(m_tabs.tabWidget, 1);
    buildButtonRow(this, layout, m_frame);
    m_privileges = new PrivilegeEditor(PrivilegeEditor::Host::Role, m_tabs.widgets, this);
    m_saving = new ZNLoaddingWidget(this, false);
    m_loadingCover = new ZNLoaddingWidget(this, false);
    connect(m_privileges, &PrivilegeEditor::built, this, [this] { setLoading(false); });
    setSaveButtons(m_frame.pushButtonAdd, m_frame.pushButtonContinue);
    connect(m_frame.pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_frame.pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    initForm();
}

RoleEditWidegt::~RoleEditWidegt() = default;

void RoleEditWidegt::initForm()
{
    hide();
    m_roleId = -1;
    retranslateUi();
}

void RoleEditWidegt::retranslateUi()
{
    retranslatePrivilegeTabs(m_tabs, m_frame);
    editorfields::setLabel(this, "labelRoleName", "TK_Role");
    editorfields::setLabel(this, "labelOrga", "TK_Organization");
    editorfields::setLabel(this, "labelNote", "TK_Remark");
    m_frame.pushButtonAdd->setText(AppLanguageTr::translate(m_roleId > 0 ? "TK_Save" : "TK_Add"));
    m_frame.labelTitle->setText(AppLanguageTr::translate(m_roleId > 0 ? "TK_RoleEdit" : "TK_RoleAdd"));
}

void RoleEditWidegt::openEditor(int roleId)
{
    m_roleId = roleId;
    const bool add = roleId <= 0;
    setWindowTitle(AppLanguageTr::translate(add ? "TK_RoleAdd" : "TK_RoleEdit"));
    m_frame.labelTitle->setText(windowTitle());
    setEditorTitleIcon(m_frame, add);
    m_frame.pushButtonAdd->setText(AppLanguageTr::translate(add ? "TK_Add" : "TK_Save"));
    m_frame.pushButtonContinue->setVisible(add);
    m_name->setPlaceholderText(QString());
    m_note->setPlaceholderText(QString());
    if (isVisible())
        doAfterWidgetShow();
    showZNDialog();
}

void RoleEditWidegt::doAfterWidgetShow()
{
    // A newer showing replaces one still loading.
    ClientRequest::cancel(m_opening);
    m_opening = 0;
    m_privileges->stopBuilding();
    m_privileges->disconnectSignals();
    m_tabs.widgets.menuSelectAll->setChecked(false);
    m_privileges->setEditedId(m_roleId);
    m_loadFailed = false;
    setLoading(true);
    if (m_roleId <= 0) {
        m_name->clear();
        m_note->clear();
        m_storedName.clear();
        m_storedNote.clear();
        m_tabs.checkBoxDefaultAdd->setChecked(false);
    }
    // The answers' channel privileges are resolved against the platform's
    // list, read once per session.
    const int showing = ++m_showing;
    DaxClient::instance()->whenChannelPrivilegesKnown(this, [this, showing] {
        if (showing == m_showing)
            openRecord();
    });
}

void RoleEditWidegt::openRecord()
{
    if (m_roleId <= 0) {
        rebuild();
        return;
    }
    TelvarGetRoleInfoRequestMessage request;
    request.set_role_id(m_roleId);
    const int roleId = m_roleId;
    m_opening = ClientRequest::send<TelvarGetRoleInfoResponseMessage>(
            request, this,
            [this, roleId](TelvarGetRoleInfoResponseMessage &answer) {
                m_opening = 0;
                TelvarGetRoleResponseMessage response;
                TelvarDeviceChannelPrivilege channels;
                std::vector<NODE> nodes;
                CuDAXClientUserManager::takeRoleInfo(answer, response, channels, nodes);
                if (response.getRole().empty()) {
                    qDebug() << "getRoleInfo failed! mis role info roleId:" << roleId;
                    loadFailed(AppLanguageTr::translate("TK_GetRoleInfoFailed"));
                    return;
                }
                m_role = response.getRole().front();
                std::vector<TelvarMenuPrivilege> menus;
                response.getMenuPrivilege(roleId, menus);
                m_privileges->setEditedRole(m_role, menus, std::move(channels.privilegesByChannel));
                m_storedName = QString::fromStdString(m_role.get_role_name());
                m_storedNote = QString::fromStdString(m_role.get_role_note());
                m_name->setText(AppTranslationHelper::getStringAfterTranslation(m_role.get_role_name()));
                m_note->setText(AppTranslationHelper::getStringAfterTranslation(m_role.get_role_note()));
                m_tabs.checkBoxDefaultAdd->setChecked(m_role.get_auto_channel_privilege() == 1);
                rebuild();
            },
            [this, roleId](const ClientRequestError &error) {
                m_opening = 0;
                qDebug() << "getRoleInfo failed! roleId:" << roleId << error.code();
                loadFailed(AppLanguageTr::translate("TK_GetRoleInfoFailed") + QStringLiteral(": ") + error.text());
            });
}

void RoleEditWidegt::loadFailed(const QString &why)
{
    // Nothing of an earlier showing may be saved under this role's id.
    m_loadFailed = true;
    m_privileges->clearTrees();
    setLoading(false);
    ZNMessageBoxFlowDownWidget::showMessage(why, this, 3, 0);
}

void RoleEditWidegt::setLoading(bool loading)
{
    m_loading = loading;
    if (loading)
        m_loadingCover->start(0);
    else
        m_loadingCover->stop();
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_note, m_orga, m_tabs.tabWidget, m_frame.pushButtonContinue})
        w->setEnabled(!loading);
    m_frame.pushButtonAdd->setEnabled(!loading && !m_loadFailed);
}

void RoleEditWidegt::rebuild()
{
    m_privileges->clearTrees();
    TelvarUser me;
    DaxClient::instance()->getCurUserInfo(me);
    int grantable = me.get_role_id();
    if (m_roleId > 0) {
        const int parent = privilegerules::parentRoleId(m_role.get_code());
        if (parent > 0)
            grantable = parent;
    }
    m_privileges->build(grantable);
}

bool RoleEditWidegt::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (edit == m_name) {
            errorText += AppLanguageTr::translate("TK_RoleNameEmpty");
            return false;
        }
        return true;
    }
    if (edit != m_name && edit != m_note)
        return true;
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(text, message)) {
        errorText += message;
        return false;
    }
    if (editorfields::startsWithBlank(text, message)) {
        errorText += message;
        return false;
    }
    if (!APPTextValidator::isStringLengthValid(text, message, 1, edit == m_name ? kNameMax : kNoteMax)) {
        errorText += message;
        return false;
    }
    return true;
}

bool RoleEditWidegt::verifyFields()
{
    const bool nameOk = verifyLineEditText(m_name);
    const bool noteOk = verifyLineEditText(m_note);
    return nameOk && noteOk;
}

bool RoleEditWidegt::sendRole(QString &error)
{
    if (m_loadFailed) {
        error = AppLanguageTr::translate("TK_GetRoleInfoFailed");
        return false;
    }
    if (m_loading)
        return false; // saved once the form is filled
    TelvarAddRoleRequestMessage request;
    TelvarRole role;
    role.set_role_name(editorfields::storedText(m_name->text(), m_storedName).toStdString());
    role.set_role_note(editorfields::storedText(m_note->text(), m_storedNote).toStdString());
    TelvarGroup orga;
    if (!m_privileges->currentOrga(orga)) {
        qDebug() << "addOrUpdateRoleInfo with out orga info!";
        error = AppLanguageTr::translate("TK_SelectOrgaFist");
        return false;
    }
    role.set_group_id(orga.get_id());
    role.set_auto_channel_privilege(m_tabs.checkBoxDefaultAdd->isChecked() ? 1 : 0);
    if (m_roleId < 1)
        role.set_create_user_id(DaxClient::instance()->getCurUserId());
    else
        role.set_id(m_roleId);
    request.setRole(role);
    const QVector<int> menus = m_privileges->checkedMenuIds();
    if (menus.isEmpty()) {
        error = AppLanguageTr::translate("TK_ChooseOnePrivilege");
        return false;
    }
    for (int id : menus)
        request.addMenuPrivilegeID(id);
    m_privileges->readChannelPrivileges(request);
    request.setPersonGroupList(m_privileges->readPersonGroups());
    const bool add = m_roleId < 1;
    const QString name = m_name->text();
    auto stored = [this, add, name] {
        m_saving->stop();
        CuDAXClientLogManager::instance()->addLog(add ? LogKind::AddRole : LogKind::ModifyRole, name,
                                                  QStringLiteral("TK_UserManager"));
        finishSave(true);
    };
    auto failed = [this](const ClientRequestError &e) {
        m_saving->stop();
        ZNMessageBoxFlowDownWidget::showMessage(e.text(), this, 3, 0);
        finishSave(false);
    };
    m_saving->start(0);
    if (add) {
        ClientRequest::send<TelvarAddRoleResponseMessage>(
                request, this, [stored](TelvarAddRoleResponseMessage &) { stored(); }, failed);
    } else {
        TelvarModifyRoleRequestMessage modify;
        modify.set_role(request.get_role());
        modify.set_channel_privileges(request.get_channel_privileges());
        modify.set_person_groups(request.get_person_groups());
        ClientRequest::send<TelvarModifyRoleResponseMessage>(
                modify, this, [stored](TelvarModifyRoleResponseMessage &) { stored(); }, failed);
    }
    return true;
}

ZNEditorDialog::SaveResult RoleEditWidegt::saveRecord(AfterSave)
{
    if (!verifyFields())
        return SaveResult::Refused;
    QString error;
    if (!sendRole(error)) {
        if (!error.isEmpty())
            ZNMessageBoxFlowDownWidget::showMessage(error, this, 3, 0);
        return SaveResult::Refused;
    }
    return SaveResult::Pending;
}

void RoleEditWidegt::recordStored(AfterSave next)
{
    Q_EMIT signalEditFinised(next == AfterSave::Continue || m_roleId < 0);
}
