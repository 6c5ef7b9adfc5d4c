#include "users/roleeditwidegt.h"

#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "users/editorfields.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
constexpr int kNameMax = 20;
constexpr int kNoteMax = 100;
}

RoleEditWidegt::RoleEditWidegt(QWidget *parent)
    : PrivilegeRecordEditor(QStringLiteral("RoleEditWidegt"), QSize(722, 562), parent)
{
    m_name = editorfields::addField(this, m_fields, 0, 0, "labelRoleName", "lineEditRoleName");
    auto *orga = new ZNComboBoxWithTree(this);
    orga->setObjectName(QStringLiteral("comboBoxOrga"));
    editorfields::addRow(this, m_fields, 0, 1, "labelOrga", orga);
    m_note = editorfields::addField(this, m_fields, 1, 0, "labelNote", "lineEditNode");
    finishForm(PrivilegeEditor::Host::Role, orga, QStringLiteral("roleDevTreeView"),
               QStringLiteral("checkBoxPerGroupSelectAll"), true);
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
    beginShowing(m_roleId);
    m_tabs.widgets.menuSelectAll->setChecked(false);
    setLoading(true);
    if (m_roleId <= 0) {
        m_name->clear();
        m_note->clear();
        m_storedName.clear();
        m_storedNote.clear();
        m_tabs.checkBoxDefaultAdd->setChecked(false);
    }
    openWhenReady();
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

void RoleEditWidegt::enableFields(bool enabled)
{
    m_name->setEnabled(enabled);
    m_note->setEnabled(enabled);
}

void RoleEditWidegt::rebuild()
{
    m_privileges->clearTrees();
    TelvarUser me;
    ClientSession::getCurUserInfo(me);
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

bool RoleEditWidegt::sendRecord(QString &error)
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
        role.set_create_user_id(ClientSession::getCurUserId());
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
    const QString name = m_name->text();
    if (m_roleId < 1) {
        sendSave<TelvarAddRoleResponseMessage>(request, LogKind::AddRole, name);
    } else {
        TelvarModifyRoleRequestMessage modify;
        modify.set_role(request.get_role());
        modify.set_channel_privileges(request.get_channel_privileges());
        modify.set_person_groups(request.get_person_groups());
        sendSave<TelvarModifyRoleResponseMessage>(modify, LogKind::ModifyRole, name);
    }
    return true;
}

void RoleEditWidegt::recordStored(AfterSave next)
{
    Q_EMIT signalEditFinised(next == AfterSave::Continue || m_roleId < 0);
}
