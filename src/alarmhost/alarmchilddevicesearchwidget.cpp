#include "alarmhost/alarmchilddevicesearchwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zntableview.h"
#include "alarmhost/alarmhostlog.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "alarmhost/childdialogparts.h"
#include "message/alarmhostmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using childdialog::button;

namespace {

// A label's key followed by a colon, unless its text has one already.
QString withColon(const char *key)
{
    const QString text = AppLanguageTr::translate(key);
    return text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xff1a)) ? text : text + QLatin1Char(':');
}

QVector<ZNTableColumn> searchColumns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.2, ZNCompareNumber},
            {AppLanguageTr::translate("TK_DevType"), 0.4},
            {AppLanguageTr::translate("TK_DevId"), 0.4}};
}
} // namespace

AlarmChildDeviceSearchWidget::AlarmChildDeviceSearchWidget(QWidget *parent,
                                                           const std::vector<ST_MSGFSIoTDeviceInfo> &children)
    : ZNDialog(parent), m_children(children)
{
    setObjectName(QStringLiteral("AlarmChildDeviceSearchWidget"));
    resize(553, 359);
    m_timer = new QTimer(this);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));

    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = childdialog::addTitleRow(this, column, icon, title, "labelAutoSearch");
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/autoSearch_16.png")));

    m_searchButton = button(this, "pushButtonSearch");
    childdialog::addButtonRow(column, "horizontalLayout_2", {m_searchButton});

    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widget"));
    column->addWidget(m_table, 15);

    auto *counts = new QHBoxLayout;
    counts->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("labelUsedDevice"));
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("labelSelectedDeviceNum"));
    counts->addWidget(m_available);
    counts->addWidget(m_selected);
    counts->addStretch(1);
    column->addLayout(counts);

    auto *add = button(this, "pushButtonAdd");
    auto *cancel = button(this, "pushButtonCancel");
    childdialog::addButtonRow(column, "horizontalLayout_4", {add, cancel});

    connect(m_searchButton, &QPushButton::clicked, this, &AlarmChildDeviceSearchWidget::on_pushButtonSearch_clicked);
    connect(add, &QPushButton::clicked, this, &AlarmChildDeviceSearchWidget::on_pushButtonAdd_clicked);
    connect(cancel, &QPushButton::clicked, this, &AlarmChildDeviceSearchWidget::on_pushButtonCancel_clicked);
    connect(close, &QPushButton::clicked, this, &AlarmChildDeviceSearchWidget::on_pushButtonClose_clicked);
    initForm();
}

AlarmChildDeviceSearchWidget::~AlarmChildDeviceSearchWidget() = default;

void AlarmChildDeviceSearchWidget::initForm()
{
    m_table->initTableView(searchColumns(), true, 0, true);
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(findChild<QLabel *>(QStringLiteral("labelAutoSearch")), 7);
    connect(DAXClientDeviceParamManager::instance(), &DAXClientDeviceParamManager::signalFSIotDeviceNotifyMessage, this,
            &AlarmChildDeviceSearchWidget::slot_handleIotDeviceNotify);
    connect(m_timer, &QTimer::timeout, this, &AlarmChildDeviceSearchWidget::slot_timerEndSearch);
    connect(m_table, &ZNTableView::signalItemSelectStateChanged, this,
            &AlarmChildDeviceSearchWidget::slot_itemSelectStateChanged);
}

void AlarmChildDeviceSearchWidget::retranslateUi()
{
    if (auto *l = findChild<QLabel *>(QStringLiteral("labelAutoSearch")))
        l->setText(AppLanguageTr::translate("TK_AutoSearch"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("pushButtonAdd")))
        b->setText(AppLanguageTr::translate("TK_Add"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("pushButtonCancel")))
        b->setText(AppLanguageTr::translate("TK_Cancel"));
    m_searchButton->setText(m_searching ? AppLanguageTr::translate("TK_StopSearch") + QStringLiteral("(%1)").arg(m_countdown)
                                        : AppLanguageTr::translate("TK_StartSearch"));
    setCounts(int(m_found.size()), m_table->getIdsSelected().size());
    m_table->updateTableHeader(searchColumns(), false);
    // The rows' type names, in place; a row marked registered (not tickable)
    // when it was listed stays so.
    const int rows = qMin(m_table->getRowCount(), int(m_found.size()));
    for (int i = 0; i < rows; ++i) {
        const bool registered = !m_table->getTableData(i, 0).selectable;
        const QString type = alarmhost::foundRow(i, m_found[size_t(i)], registered).at(1).text;
        if (m_table->getTableData(i, 1).text != type)
            m_table->updateCellData(i, 1, type);
    }
}

void AlarmChildDeviceSearchWidget::setCounts(int available, int selected)
{
    m_available->setText(withColon("TK_Available") + QString::number(available));
    m_selected->setText(withColon("TK_SelectDev") + QString::number(selected));
}

void AlarmChildDeviceSearchWidget::setDeviceInfo(const ST_MsgChannelUidInfo &identity,
                                                 const std::vector<ST_MSGFSIoTDeviceInfo> &children)
{
    // The dialog shown again while it works: a batch keeps its rows and
    // list (it adds from them), a search of the same host keeps what it
    // found so far and goes on.
    const bool sameHost = identity.get_channel_uid() == m_deviceInfo.get_channel_uid()
                          && identity.get_device_id() == m_deviceInfo.get_device_id();
    if (m_adding)
        return;
    if (m_searching && sameHost) {
        m_children = children;
        return;
    }
    // Another host: its search is not this one's.
    if (m_searching)
        stopSearch();
    // The rows and the found list always agree.
    m_table->cleanDatas();
    m_found.clear();
    m_deviceInfo = identity;
    m_children = children;
    setCounts(0, 0);
}

bool AlarmChildDeviceSearchWidget::isRegistered(const std::string &devId) const
{
    return std::any_of(m_children.begin(), m_children.end(),
                       [&](const ST_MSGFSIoTDeviceInfo &c) { return c.get_devID() == devId; });
}

void AlarmChildDeviceSearchWidget::on_pushButtonSearch_clicked()
{
    if (m_searching) {
        stopSearch();
        return;
    }
    TelvarStartSearchFSIoTDeviceRequestMessage request;
    request.setDeviceInfo(m_deviceInfo);
    request.set_user_id(ClientSession::getCurUserId());
    // A search the host did not start reports nothing and ends with the
    // count-down; the refusal is logged.
    ClientRequest::send<TelvarStartSearchFSIoTDeviceResponseMessage>(
            request, this, [](TelvarStartSearchFSIoTDeviceResponseMessage &) {},
            [](const ClientRequestError &error) {
                qWarning() << "AlarmChildDeviceSearchWidget: search not started," << error.code();
            });
    m_timer->start(1000);
    m_searchButton->setText(AppLanguageTr::translate("TK_StopSearch") + QStringLiteral("(%1)").arg(m_countdown));
    m_table->cleanDatas();
    m_found.clear();
    m_searching = true;
}

void AlarmChildDeviceSearchWidget::stopSearch()
{
    TelvarStopSearchFSIoTDeviceRequestMessage request;
    request.setDeviceInfo(m_deviceInfo);
    request.set_user_id(ClientSession::getCurUserId());
    ClientRequest::send<TelvarStopSearchFSIoTDeviceResponseMessage>(
            request, this, [](TelvarStopSearchFSIoTDeviceResponseMessage &) {},
            [](const ClientRequestError &error) {
                qWarning() << "AlarmChildDeviceSearchWidget: search not stopped," << error.code();
            });
    m_searchButton->setText(AppLanguageTr::translate("TK_StartSearch"));
    m_countdown = 30;
    m_timer->stop();
    m_searching = false;
}

void AlarmChildDeviceSearchWidget::slot_timerEndSearch()
{
    if (m_countdown > 0) {
        --m_countdown;
        m_searchButton->setText(AppLanguageTr::translate("TK_StopSearch") + QStringLiteral("(%1)").arg(m_countdown));
        return;
    }
    stopSearch();
}

void AlarmChildDeviceSearchWidget::slot_handleIotDeviceNotify(QString channelUid, ST_MSGFSNotifyIoTDevice device)
{
    if (channelUid.toStdString() != m_deviceInfo.get_channel_uid() || m_deviceInfo.get_channel_uid().empty())
        return;
    const std::string &id = device.get_devID();
    if (std::any_of(m_found.begin(), m_found.end(), [&](const ST_MSGFSNotifyIoTDevice &d) { return d.get_devID() == id; }))
        return;
    m_found.push_back(device);
    m_table->appendDatas({alarmhost::foundRow(int(m_found.size()) - 1, device, isRegistered(id))});
    setCounts(int(m_found.size()), m_table->getIdsSelected().size());
}

void AlarmChildDeviceSearchWidget::slot_itemSelectStateChanged()
{
    setCounts(int(m_found.size()), m_table->getIdsSelected().size());
}

void AlarmChildDeviceSearchWidget::on_pushButtonAdd_clicked()
{
    if (m_timer->isActive()) {
        setTips(AppLanguageTr::translate("TK_Searching"), 2);
        return;
    }
    if (m_adding)
        return;
    const QStringList ids = m_table->getIdsSelected();
    if (ids.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_PleaseSelectDevice"), 2);
        return;
    }
    m_batch.clear();
    for (const QString &id : ids) {
        bool ok = false;
        const int index = id.toInt(&ok);
        if (!ok || index == -99999) {
            setTips(AppLanguageTr::translate("TK_PleaseSelectDevice"), 2);
            return;
        }
        if (index < 0 || index >= int(m_found.size()))
            break;
        m_batch.push_back(index);
    }
    m_batchNext = 0;
    m_batchAdded = 0;
    m_adding = true;
    addNext();
}

void AlarmChildDeviceSearchWidget::addNext()
{
    if (m_batchNext >= m_batch.size()) {
        m_adding = false;
        Q_EMIT signalUpdate();
        setCounts(0, 0);
        Q_EMIT batchFinished(m_batchAdded, true);
        close();
        return;
    }
    const ST_MSGFSNotifyIoTDevice found = m_found[size_t(m_batch[m_batchNext])];
    auto stop = [this](const QString &text) {
        m_adding = false;
        setTips(text, 2);
        if (m_batchAdded > 0)
            Q_EMIT signalUpdate();
        Q_EMIT batchFinished(m_batchAdded, false);
    };
    if (isRegistered(found.get_devID())) {
        stop(AppLanguageTr::translate("TK_DeviceExsit"));
        return;
    }
    // Registered children of the type and those this batch added before count.
    ST_MSGFSIoTDevice device;
    device.operate = 1;
    device.enable = true;
    device.devID = found.get_devID();
    device.devName = alarmhost::batchChildName(found.get_devType(), m_children, 0).toStdString();
    device.commType = found.get_commType();
    device.devType = found.get_devType();
    TelvarAddFSIotDeviceRequestMessage request;
    request.setDeviceInfo(m_deviceInfo);
    request.setIoTDevice(device);
    ClientRequest::send<TelvarAddFSIotDeviceResponseMessage>(
            request, this,
            [this, device](TelvarAddFSIotDeviceResponseMessage &) {
                ST_MSGFSIoTDeviceInfo added;
                added.devID = device.get_devID();
                added.devName = device.get_devName();
                added.devType = device.get_devType();
                added.commType = device.get_commType();
                m_children.push_back(added);
                alarmhost::logWrite(LogKind::AddAlarmHostChild, m_deviceInfo, device.get_devName(), device.get_devID());
                ++m_batchAdded;
                setTips(AppLanguageTr::translate("TK_AddFSIotDeviceSuccess"), 1);
                ++m_batchNext;
                addNext();
            },
            [this, stop](const ClientRequestError &error) {
                stop(AppLanguageTr::translate("TK_AddFSIotDeviceFailed") + error.text());
            });
}

void AlarmChildDeviceSearchWidget::on_pushButtonClose_clicked()
{
    closeIfIdle();
}

void AlarmChildDeviceSearchWidget::on_pushButtonCancel_clicked()
{
    closeIfIdle();
}

void AlarmChildDeviceSearchWidget::closeIfIdle()
{
    if (m_searching) {
        setTips(AppLanguageTr::translate("TK_Searching"), 2);
        return;
    }
    setCounts(0, 0);
    m_searchButton->setText(AppLanguageTr::translate("TK_StartSearch"));
    m_countdown = 30;
    m_timer->stop();
    m_searching = false;
    close();
}
