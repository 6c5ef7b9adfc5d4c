#include "users/orgamemberlists.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"
#include "message/devicepagemessages.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kFirstPageSize = 50;

void buildForm(QWidget *page, const char *tableName, ZNTableView *&table, ZNPageToolView *&pageTool)
{
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    table = new ZNTableView(page);
    table->setObjectName(QLatin1String(tableName));
    pageTool = new ZNPageToolView(page);
    pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(table, 1);
    layout->addWidget(pageTool);
}

QString orgaName(int groupId)
{
    const TelvarGroup *g = SessionDevices::getOrgaInfoById(groupId);
    return g ? AppTranslationHelper::getStringAfterTranslation(g->get_group_name()) : QStringLiteral("unknow");
}

ZNTableData keyCell(int number, int id, bool selectable)
{
    ZNTableData c;
    c.isKey = true;
    c.text = QString::number(number);
    c.key = QString::number(id);
    c.selectable = selectable;
    return c;
}

ZNTableData textCell(const QString &text)
{
    ZNTableData c;
    c.text = text;
    return c;
}

} // namespace

UserInOrgaWidget::UserInOrgaWidget(QWidget *parent) : BaseWidget(parent)
{
    buildForm(this, "widgetUserTable", m_table, m_pageTool);
    m_loading = new ZNLoaddingWidget(this, false);
    initForm();
}

QVector<ZNTableColumn> UserInOrgaWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_UserName"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Role"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Organization"), 0.3, ZNCompareText},
            {AppLanguageTr::translate("TK_Remark"), 0.4, ZNCompareText}};
}

void UserInOrgaWidget::initForm()
{
    m_table->initTableView(columns(), false, 0, true);
    m_pageTool->hide();
}

void UserInOrgaWidget::retranslateUi()
{
    m_table->updateTableHeader(columns(), false);
    m_pageTool->translatePageTool();
    m_table->cleanDatas();
    if (isVisible() && m_orgaId > 0)
        slotGoToPage(1, kFirstPageSize);
}

void UserInOrgaWidget::doAfterWidgetShow()
{
    if (m_orgaId > 0)
        slotGoToPage(1, kFirstPageSize);
}

void UserInOrgaWidget::refresh()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void UserInOrgaWidget::slotCurOrgaChanged(int orgaId)
{
    m_orgaId = orgaId;
    m_table->cleanDatas();
    if (isVisible() && orgaId > 0)
        slotGoToPage(1, kFirstPageSize);
}

void UserInOrgaWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Another organisation replaces the one on its way.
    ClientRequest::cancel(m_ticket);
    m_loading->start(0);
    TelvarListUserRequestMessage request;
    request.set_kind(3);
    request.set_group_id(m_orgaId);
    auto failed = [this](const ClientRequestError &error) {
        m_ticket = 0;
        m_loading->stop();
        ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
    };
    m_ticket = ClientRequest::send<TelvarListUserResponseMessage>(
            request, this,
            [this, pageNum, pageSize](TelvarListUserResponseMessage &answer) {
                // The roles are read once for the rows, not once per row.
                TelvarListRoleRequestMessage roles;
                roles.set_kind(1);
                auto show = [this, users = std::move(answer.users), pageNum, pageSize](
                                    std::vector<TelvarRole> roles, bool rolesOk) {
                    m_ticket = 0;
                    m_loading->stop();
                    showRows(users, std::move(roles), rolesOk, pageNum, pageSize);
                };
                m_ticket = ClientRequest::send<TelvarListRoleResponseMessage>(
                        roles, this, [show](TelvarListRoleResponseMessage &r) { show(std::move(r.roles), true); },
                        [show](const ClientRequestError &) { show({}, false); });
            },
            failed);
}

void UserInOrgaWidget::showRows(const std::vector<TelvarUser> &users, std::vector<TelvarRole> roles, bool rolesOk,
                                int pageNum, int pageSize)
{
    roles.push_back(ClientSession::getCurUserRole());
    QVector<ZNTableRow> rows;
    int index = 0;
    for (const TelvarUser &u : users) {
        QString roleName = QStringLiteral("unknow");
        for (const TelvarRole &r : roles) {
            if (rolesOk && r.get_id() == u.get_role_id()) {
                roleName = AppTranslationHelper::getStringAfterTranslation(r.get_role_name());
                break;
            }
        }
        rows.push_back({keyCell(pageSize * (pageNum - 1) + index + 1, u.get_id(), u.get_id() != 1),
                        textCell(QString::fromUtf8(DAX_TransDecrypt(u.get_user_name()).c_str())),
                        textCell(roleName), textCell(orgaName(u.get_group_id())),
                        textCell(QString::fromStdString(u.get_user_note()))});
        ++index;
    }
    m_table->updateDatas(rows);
}

DeviceInOrgaWidget::DeviceInOrgaWidget(QWidget *parent) : BaseWidget(parent)
{
    buildForm(this, "widgetDeviceTable", m_table, m_pageTool);
    m_loading = new ZNLoaddingWidget(this, false);
    initForm();
}

QVector<ZNTableColumn> DeviceInOrgaWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_DevName"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Ip"), 0.1, ZNCompareIp},
            {AppLanguageTr::translate("TK_DevType"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_SubordinateGroup"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Channel"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_Protocol"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_MAC"), 0.2, ZNCompareText}};
}

void DeviceInOrgaWidget::initForm()
{
    m_table->initTableView(columns(), false, 0, true);
}

void DeviceInOrgaWidget::retranslateUi()
{
    m_table->updateTableHeader(columns(), false);
    m_pageTool->translatePageTool();
    m_table->cleanDatas();
    if (isVisible())
        slotGoToPage(1, kFirstPageSize);
}

void DeviceInOrgaWidget::doAfterWidgetShow()
{
    if (m_orgaId > 0)
        slotGoToPage(0, kFirstPageSize);
}

void DeviceInOrgaWidget::refresh()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void DeviceInOrgaWidget::setShowSubOrg(bool show)
{
    m_showSubOrg = show;
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void DeviceInOrgaWidget::slotCurOrgaChanged(int orgaId)
{
    m_orgaId = orgaId;
    m_table->cleanDatas();
    if (isVisible())
        slotGoToPage(1, kFirstPageSize);
}

void DeviceInOrgaWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = qMax(pageNum, 1);
    pageSize = qMax(pageSize, 10);
    qDebug() << "slotGoToPage req: pageNum " << pageNum << " pageSize " << pageSize;
    m_devices.clear();
    // Another organisation or page replaces the one on its way.
    ClientRequest::cancel(m_ticket);
    m_loading->start(0);
    TelvarGetDevicesByOrgRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_group_id(m_orgaId);
    request.set_include_sub(m_showSubOrg);
    m_ticket = ClientRequest::send<TelvarGetDevicesByOrgResponseMessage>(
            request, this,
            [this, pageNum, pageSize](TelvarGetDevicesByOrgResponseMessage &answer) {
                m_ticket = 0;
                m_loading->stop();
                m_devices = std::move(answer.devices);
                showPage(answer, pageNum, pageSize);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                m_loading->stop();
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void DeviceInOrgaWidget::showPage(const TelvarGetDevicesByOrgResponseMessage &answer, int pageNum, int pageSize)
{
    QVector<ZNTableRow> rows;
    int index = 0;
    for (const TelvarDevice &d : m_devices) {
        const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(d.get_device_type_id());
        const TelvarDeviceProvider *protocol = SessionDevices::getProtocolByAccessProtocolId(d.get_access_protocol());
        rows.push_back({keyCell(pageSize * (pageNum - 1) + index + 1, d.get_id(), true),
                        textCell(QString::fromStdString(d.get_device_name())),
                        textCell(QString::fromStdString(d.get_device_ip())),
                        textCell(type ? AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name())
                                      : QStringLiteral("unknow")),
                        textCell(orgaName(d.get_group_id())), textCell(QString::number(d.get_input_number())),
                        textCell(protocol ? AppTranslationHelper::getStringAfterTranslation(protocol->get_protocol_name())
                                          : QStringLiteral("UNKNOW")),
                        textCell(QString::fromStdString(d.get_device_mac()))});
        ++index;
    }
    m_table->updateDatas(rows);
    const int num = answer.get_page_no(), count = answer.get_page_count(), total = answer.get_total_count();
    qDebug() << "slotGoToPage resp: pageNum " << num << " pageSize " << answer.get_page_size() << " pageCount " << count;
    disconnect(m_pageTool, nullptr, this, nullptr);
    m_pageTool->setPageInfo(count, num, pageSize, total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &DeviceInOrgaWidget::slotGoToPage);
}
