#include "alarmhost/alarmchilddevicemanagewidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/devicecodenames.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "alarmhost/addalarmchilddevicewidget.h"
#include "alarmhost/alarmchilddevicesearchwidget.h"
#include "alarmhost/alarmhostlog.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "message/alarmhostmessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AlarmChildDeviceManageWidget::AlarmChildDeviceManageWidget(QWidget *parent) : DevieConfigItemWidget(parent)
{
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("confirmDeleteDialog"));
    setObjectName(QStringLiteral("AlarmChildDeviceManageWidget"));
    resize(659, 470);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("pushButtonAutoSearch"));
    m_search->setMinimumSize(80, 30);
    m_search->setIcon(QIcon(QStringLiteral(":/images/home/common/search_24.png")));
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("pushButtonAdd"));
    m_add->setMinimumSize(80, 30);
    m_add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    top->addWidget(m_search);
    top->addWidget(m_add);
    top->addStretch(1);
    column->addLayout(top);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widget"));
    column->addWidget(m_table, 15);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *info = new QLabel(this);
    info->setObjectName(QStringLiteral("labelDeviceInfo"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("labelDeviceNum"));
    bottom->addWidget(info);
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    column->addLayout(bottom);
    connect(m_add, &QPushButton::clicked, this, &AlarmChildDeviceManageWidget::on_pushButtonAdd_clicked);
    connect(m_search, &QPushButton::clicked, this, &AlarmChildDeviceManageWidget::on_pushButtonAutoSearch_clicked);
    initForm();
}

AlarmChildDeviceManageWidget::~AlarmChildDeviceManageWidget() = default;

QVector<ZNTableColumn> AlarmChildDeviceManageWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_DevName"), 0.2},
            {AppLanguageTr::translate("TK_DevType"), 0.2},
            {AppLanguageTr::translate("TK_DevId"), 0.2},
            {AppLanguageTr::translate("TK_Operation"), 0.3}};
}

void AlarmChildDeviceManageWidget::initForm()
{
    m_editDialog = new AddAlarmChildDeviceWidget(this);
    m_table->initTableView(columns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    AppStyleHelper::updateWidgetStyle(m_add, 4);
    AppStyleHelper::updateWidgetStyle(m_search, 4);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this,
            &AlarmChildDeviceManageWidget::slot_operateButtonClicked);
    connect(m_editDialog, &AddAlarmChildDeviceWidget::signalModifySuccess, this,
            &AlarmChildDeviceManageWidget::slot_deviceModifySuccess);
    retranslateUi();
    m_add->setEnabled(false);
    m_search->setEnabled(false);
}

void AlarmChildDeviceManageWidget::retranslateUi()
{
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    m_search->setText(AppLanguageTr::translate("TK_AutoSearch"));
    if (auto *info = findChild<QLabel *>(QStringLiteral("labelDeviceInfo")))
        info->setText(AppLanguageTr::translate("TK_DeivceTotalSize") + QStringLiteral(":"));
    m_table->updateTableHeader(columns(), false);
    // The rows' type names, in place: the list is not asked again.
    const int rows = qMin(m_table->getRowCount(), int(m_children.size()));
    for (int i = 0; i < rows; ++i) {
        const QString type = DeviceCodeNames::getAlarmChildDeviceType(m_children[size_t(i)].get_devType());
        if (m_table->getTableData(i, 2).text != type)
            m_table->updateCellData(i, 2, type);
    }
}

void AlarmChildDeviceManageWidget::queryConfig()
{
    m_table->cleanDatas();
    m_count->clear();
    m_children.clear();
    m_loaded = false;
    m_add->setEnabled(false);
    m_search->setEnabled(false);
    m_queried = deviceInfo();
    TelvarGetFSIotDeviceRequestMessage request;
    request.setDeviceInfo(m_queried);
    sendAsyncRequest(request);
}

void AlarmChildDeviceManageWidget::applyResponse(TelvarResponseMessage *response)
{
    if (response->getClassName() != "TelvarGetFSIotDeviceResponseMessage")
        return;
    m_children = static_cast<TelvarGetFSIotDeviceResponseMessage *>(response)->get_iotDevices();
    // One update of the table: a host lists at most a few hundred children.
    m_table->updateDatas(alarmhost::childRows(m_children));
    m_count->setText(QString::number(m_children.size()));
    m_loadedFor = m_queried;
    m_loaded = true;
    m_add->setEnabled(true);
    m_search->setEnabled(true);
    Q_EMIT loaded(true);
}

void AlarmChildDeviceManageWidget::queryFailed()
{
    Q_EMIT loaded(false);
}

void AlarmChildDeviceManageWidget::slot_deviceModifySuccess()
{
    queryConfig();
}

void AlarmChildDeviceManageWidget::on_pushButtonAdd_clicked()
{
    if (!m_loaded)
        return;
    m_editDialog->setDeviceInfo(m_loadedFor);
    m_editDialog->showDeviceDialog(0, ST_MSGFSIoTDevice());
}

void AlarmChildDeviceManageWidget::on_pushButtonAutoSearch_clicked()
{
    if (!m_loaded)
        return;
    if (!m_searchDialog) {
        m_searchDialog = new AlarmChildDeviceSearchWidget(this, m_children);
        connect(m_searchDialog, &AlarmChildDeviceSearchWidget::signalModifySuccess, this,
                &AlarmChildDeviceManageWidget::slot_deviceModifySuccess);
        connect(m_searchDialog, &AlarmChildDeviceSearchWidget::signalUpdate, this,
                &AlarmChildDeviceManageWidget::slot_deviceModifySuccess);
    }
    m_searchDialog->setDeviceInfo(m_loadedFor, m_children);
    m_searchDialog->showZNDialog();
}

void AlarmChildDeviceManageWidget::slot_operateButtonClicked(ZNOperatorType type, QString dataId)
{
    bool ok = false;
    const int index = dataId.toInt(&ok);
    if (!ok || index < 0 || index >= int(m_children.size()) || !m_loaded)
        return;
    const ST_MSGFSIoTDeviceInfo &entry = m_children[size_t(index)];
    if (type == ZNOperatorEdit) {
        ST_MSGFSIoTDevice device;
        device.operate = 1;
        device.enable = true;
        device.devID = entry.get_devID();
        device.devName = entry.get_devName();
        device.commType = entry.get_commType();
        device.devType = entry.get_devType();
        m_editDialog->setDeviceInfo(m_loadedFor);
        m_editDialog->showDeviceDialog(1, device);
    } else if (type == ZNOperatorDelete) {
        // The question is answered later; it names the child and host asked
        // about, whatever the list holds by then, and goes with the page.
        disconnect(m_confirm, nullptr, this, nullptr);
        const ST_MsgChannelUidInfo host = m_loadedFor;
        const std::string devId = entry.get_devID();
        const std::string devName = entry.get_devName();
        connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, [this, host, devId, devName] {
            disconnect(m_confirm, nullptr, this, nullptr);
            deleteChild(host, devId, devName);
        });
        connect(m_confirm, &ZNMessageDialog::signalCanceled, this,
                [this] { disconnect(m_confirm, nullptr, this, nullptr); });
        m_confirm->showDialog(AppLanguageTr::translate("TK_ChildDeviceManage"), AppLanguageTr::translate("TK_DelFSIotDeviceComfirm"), 1, QVariant());
    }
}

void AlarmChildDeviceManageWidget::deleteChild(const ST_MsgChannelUidInfo &host, const std::string &devId,
                                               const std::string &devName)
{
    TelvarDelFSIotDeviceRequestMessage request;
    request.setDeviceInfo(host);
    request.setIotDeviceID(devId);
    ClientRequest::send<TelvarDelFSIotDeviceResponseMessage>(
            request, this,
            [this, host, devId, devName](TelvarDelFSIotDeviceResponseMessage &) {
                alarmhost::logWrite(LogKind::DeleteAlarmHostChild, host, devName, devId);
                setTips(AppLanguageTr::translate("TK_DelFSIotDeviceSuccess"), 1);
                Q_EMIT deleteFinished(true);
                queryConfig();
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DelFSIotDeviceFailed") + error.text(), 2);
                Q_EMIT deleteFinished(false);
            });
}
