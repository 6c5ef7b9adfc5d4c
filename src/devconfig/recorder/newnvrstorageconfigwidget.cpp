#include "devconfig/recorder/newnvrstorageconfigwidget.h"

#include "common/sunkenline.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/recorder/recorderrules.h"
#include "devconfig/recorder/newnvrstorageunitwidget.h"
#include "message/recorderparammessages.h"

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame *storageLine(QWidget *parent, const char *name)
{
    QFrame *line = sunkenSeparator(parent, name);
    AppStyleHelper::updateWidgetStyle(line, 14);
    return line;
}

QLabel *storageLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

namespace {

// The recorder as the operation log names it.
QString deviceName(int deviceId)
{
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    return device ? QString::fromStdString(device->get_device_name()) : QString::number(deviceId);
}

} // namespace

NewNvrStorageConfigWidget::NewNvrStorageConfigWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NewNvrStorageConfigWidget"));
    m_followFormat = new QTimer(this);
    m_followFormat->setInterval(1000);
    connect(m_followFormat, &QTimer::timeout, this, &NewNvrStorageConfigWidget::followFormat);
    buildForm();
    initForm();
}

NewNvrStorageConfigWidget::~NewNvrStorageConfigWidget() = default;

void NewNvrStorageConfigWidget::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    m_last = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/left_16.png")), QString(), this);
    m_last->setObjectName(QStringLiteral("pushButtonNvrLast"));
    m_last->setMaximumHeight(110);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFlow(QListView::LeftToRight);
    m_list->setSpacing(6);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setMinimumHeight(110);
    m_list->setMaximumHeight(120);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral(
            "QListWidget::item:hover{background-color:rgb(34,34,34)} QListWidget::item{background-color:rgb(14,15,19)} "
            "QListWidget{background-color:transparent} QListWidget::item:selected{background-color:rgb(39, 97, 162)}"));
    m_next = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/right_16.png")), QString(), this);
    m_next->setObjectName(QStringLiteral("pushButtonNext"));
    m_next->setMaximumHeight(110);
    strip->addWidget(m_last);
    strip->addWidget(m_list, 1);
    strip->addWidget(m_next);
    column->addLayout(strip);
    column->addWidget(storageLine(this, "line"));

    auto *heading = new QHBoxLayout;
    m_diskName = storageLabel(this, "labelDiskName");
    m_format = new QPushButton(this);
    m_format->setObjectName(QStringLiteral("pushButtonFormat"));
    m_format->setMinimumWidth(80);
    heading->addWidget(m_diskName);
    heading->addWidget(m_format);
    heading->addStretch(1);
    column->addLayout(heading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    m_status = storageLabel(this, "labelStatus");
    m_statusValue = storageLabel(this, "labelStatusValue");
    m_sn = storageLabel(this, "labelSnCode");
    m_snValue = storageLabel(this, "labelSnCodeValue");
    m_used = storageLabel(this, "labelUsedSize");
    m_usedValue = storageLabel(this, "labelUsedSizeValue");
    m_expirationLabel = storageLabel(this, "labelRecordStrategy");
    m_expiration = new QComboBox(this);
    m_expiration->setObjectName(QStringLiteral("comboBoxRecordStrategy"));
    m_expiration->setFixedWidth(100);
    grid->addWidget(m_status, 0, 0);
    grid->addWidget(m_statusValue, 0, 1);
    grid->addWidget(m_sn, 1, 0);
    grid->addWidget(m_snValue, 1, 1);
    grid->addWidget(m_used, 2, 0);
    grid->addWidget(m_usedValue, 2, 1);
    grid->addWidget(m_expirationLabel, 3, 0);
    grid->addWidget(m_expiration, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addWidget(storageLine(this, "line_2"));
    column->addStretch(1);
}

void NewNvrStorageConfigWidget::initForm()
{
    connect(m_list, &QListWidget::itemClicked, this, &NewNvrStorageConfigWidget::listWidgetClicked);
    connect(m_list, &QListWidget::currentItemChanged, this, &NewNvrStorageConfigWidget::currentItemChanged);
    QMetaObject::connectSlotsByName(this);
    m_dialog = new ZNMessageDialog(this);
    m_dialog->setObjectName(QStringLiteral("formatDialog"));
    connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &NewNvrStorageConfigWidget::slotConfirmFormat);
    AppStyleHelper::updateWidgetStyle(m_last, 4);
    AppStyleHelper::updateWidgetStyle(m_next, 4);
    AppStyleHelper::updateWidgetStyle(m_diskName, 7);
    AppStyleHelper::updateWidgetStyle(m_format, 1);
    m_snValue->setText(QStringLiteral("---"));
    retranslateUi();
}

void NewNvrStorageConfigWidget::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_Storage"));
    fillExpirationBox();
    m_format->setText(AppLanguageTr::translate("TK_Format"));
    m_status->setText(AppLanguageTr::translate("TK_Status"));
    m_sn->setText(AppLanguageTr::translate("TK_SnCode"));
    m_used->setText(AppLanguageTr::translate("TK_UsedSize"));
    m_expirationLabel->setText(AppLanguageTr::translate("TK_Expiration"));
    if (m_param)
        showExpiration(m_param->get_expirationDays());
}

void NewNvrStorageConfigWidget::fillExpirationBox()
{
    m_expiration->clear();
    for (const auto &choice : recorder::expirationChoices())
        m_expiration->addItem(choice.second, choice.first);
    m_expiration->setCurrentIndex(0);
}

void NewNvrStorageConfigWidget::showExpiration(int days)
{
    if (days < 0)
        return;
    int index = m_expiration->findData(days);
    if (index < 0) {
        // A value the recorder holds but the list lacks is offered as it is.
        int at = 0;
        while (at < m_expiration->count() && m_expiration->itemData(at).toInt() < days)
            ++at;
        m_expiration->insertItem(at, recorder::expirationText(days), days);
        index = at;
    }
    m_expiration->setCurrentIndex(index);
}

template<class Req>
void NewNvrStorageConfigWidget::fillTarget(Req &request, int deviceId) const
{
    request.setCMUID(ClientSession::getLoginServerUid());
    request.device_id = deviceId;
}

int NewNvrStorageConfigWidget::currentDiskNo() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

const ST_MSGDiskParam *NewNvrStorageConfigWidget::currentDiskParam() const
{
    return m_param.get();
}

void NewNvrStorageConfigWidget::showDisks(int deviceId)
{
    ClientRequest::cancel(m_reportTicket);
    ClientRequest::cancel(m_paramTicket);
    m_paramTicket = 0;
    stopFollowingFormat();
    m_deviceId = deviceId;
    m_disks.clear();
    m_param.reset();
    {
        const QSignalBlocker block(m_list);
        m_list->clear();
    }
    show();
    TelvarGetDiskReportRequestMessage request;
    fillTarget(request, deviceId);
    request.set_diskNo(-1);
    m_reportTicket = ClientRequest::send<TelvarGetDiskReportResponseMessage>(
            request, this,
            [this](TelvarGetDiskReportResponseMessage &answer) {
                m_reportTicket = 0;
                QListWidgetItem *chosen = nullptr;
                {
                    const QSignalBlocker block(m_list);
                    for (const ST_MSGDiskReport &disk : answer.getDiskReportList()) {
                        auto *item = new QListWidgetItem(m_list);
                        item->setSizeHint(QSize(250, 120));
                        item->setData(Qt::UserRole, disk.get_diskNo());
                        auto *tile = new NewNvrStorageUnitWidget(m_list);
                        tile->setDiskReport(disk);
                        m_list->setItemWidget(item, tile);
                        m_disks[disk.get_diskNo()] = disk;
                        if (!chosen || (disk.get_status() == 1 && m_disks[chosen->data(Qt::UserRole).toInt()].get_status() != 1))
                            chosen = item;
                    }
                }
                if (chosen)
                    m_list->setCurrentItem(chosen);
                Q_EMIT disksLoaded(true, QString());
            },
            [this](const ClientRequestError &error) {
                m_reportTicket = 0;
                Q_EMIT disksLoaded(false, error.text());
            });
}

void NewNvrStorageConfigWidget::listWidgetClicked(QListWidgetItem *)
{
    showCurrentDisk();
}

void NewNvrStorageConfigWidget::currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
    showCurrentDisk();
}

void NewNvrStorageConfigWidget::showCurrentDisk()
{
    const int diskNo = currentDiskNo();
    const auto it = m_disks.find(diskNo);
    if (it == m_disks.end())
        return;
    m_diskName->setText(AppLanguageTr::translate("TK_Disk") + QString::number(diskNo));
    m_statusValue->setText(recorder::diskStatusText(it->second.get_status()));
    m_usedValue->setText(recorder::diskUsedText(it->second));
    if (!m_param || m_param->get_diskNo() != diskNo)
        readDiskParam(diskNo);
}

void NewNvrStorageConfigWidget::readDiskParam(int diskNo)
{
    ClientRequest::cancel(m_paramTicket);
    m_param.reset();
    fillExpirationBox();
    TelvarGetDiskParamRequestMessage request;
    fillTarget(request, m_deviceId);
    request.set_diskNo(diskNo);
    m_paramTicket = ClientRequest::send<TelvarGetDiskParamResponseMessage>(
            request, this,
            [this](TelvarGetDiskParamResponseMessage &answer) {
                m_paramTicket = 0;
                if (answer.getDiskParamList().empty()) {
                    Q_EMIT diskParamLoaded(false);
                    return;
                }
                m_param = std::make_unique<ST_MSGDiskParam>(answer.getDiskParamList().front());
                showExpiration(m_param->get_expirationDays());
                Q_EMIT diskParamLoaded(true);
            },
            [this](const ClientRequestError &) {
                m_paramTicket = 0;
                Q_EMIT diskParamLoaded(false);
            });
}

void NewNvrStorageConfigWidget::on_pushButtonNvrLast_clicked()
{
    const int row = m_list->currentRow();
    if (row > 0)
        m_list->setCurrentRow(row - 1);
}

void NewNvrStorageConfigWidget::on_pushButtonNext_clicked()
{
    const int row = m_list->currentRow();
    if (row < m_list->count() - 1)
        m_list->setCurrentRow(row + 1);
}

bool NewNvrStorageConfigWidget::applyDiskParam(int deviceId)
{
    m_refusal.clear();
    const int diskNo = currentDiskNo();
    if (diskNo < 0 || deviceId != m_deviceId) {
        m_refusal = AppLanguageTr::translate("TK_NoDiskSelected");
        return false;
    }
    if (!m_param || m_param->get_diskNo() != diskNo) {
        m_refusal = AppLanguageTr::translate("TK_DiskParamNotLoaded");
        return false;
    }
    ST_MSGDiskParam param = *m_param;
    param.set_expirationDays(m_expiration->currentData().toInt());
    TelvarSetDiskParamRequestMessage request;
    fillTarget(request, deviceId);
    request.setDiskParam(param);
    ClientRequest::cancel(m_writeTicket);
    m_writeTicket = ClientRequest::send<TelvarSetDiskParamResponseMessage>(
            request, this,
            [this, param, deviceId](TelvarSetDiskParamResponseMessage &) {
                m_writeTicket = 0;
                if (m_param && m_param->get_diskNo() == param.get_diskNo())
                    *m_param = param;
                CuDAXClientLogManager::instance()->addLog(LogKind::SetDiskParam, deviceName(deviceId), QStringLiteral("TK_DeviceConfig"));
                Q_EMIT applied(true, QString());
            },
            [this](const ClientRequestError &error) {
                m_writeTicket = 0;
                Q_EMIT applied(false, error.text());
            });
    return true;
}

void NewNvrStorageConfigWidget::on_pushButtonFormat_clicked()
{
    if (currentDiskNo() < 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDiskSelected"), this, 2);
        return;
    }
    m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_ConfirmFormat"), 1, QVariant());
}

void NewNvrStorageConfigWidget::slotConfirmFormat()
{
    const int diskNo = currentDiskNo();
    if (diskNo < 0)
        return;
    TelvarFormatDiskRequestMessage request;
    fillTarget(request, m_deviceId);
    request.set_diskNo(diskNo);
    const int deviceId = m_deviceId;
    ClientRequest::send<TelvarFormatDiskResponseMessage>(
            request, this,
            [this, deviceId, diskNo](TelvarFormatDiskResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(LogKind::FormatDisk, deviceName(deviceId), QStringLiteral("TK_DeviceConfig"));
                if (deviceId == m_deviceId) {
                    if (currentDiskNo() == diskNo)
                        m_statusValue->setText(recorder::diskStatusText(6));
                    m_formatting = diskNo;
                    m_followFormat->start();
                }
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_StartFormat"), this, 1);
                Q_EMIT formatAnswered(true, QString());
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2);
                Q_EMIT formatAnswered(false, error.text());
            });
}

void NewNvrStorageConfigWidget::followFormat()
{
    if (m_formatting < 0 || m_followTicket != 0)
        return;
    TelvarGetDiskReportRequestMessage request;
    fillTarget(request, m_deviceId);
    request.set_diskNo(m_formatting);
    const int deviceId = m_deviceId;
    const int diskNo = m_formatting;
    m_followTicket = ClientRequest::send<TelvarGetDiskReportResponseMessage>(
            request, this,
            [this, deviceId, diskNo](TelvarGetDiskReportResponseMessage &answer) {
                m_followTicket = 0;
                if (deviceId != m_deviceId || diskNo != m_formatting)
                    return;
                for (const ST_MSGDiskReport &disk : answer.getDiskReportList()) {
                    if (disk.get_diskNo() != diskNo || disk.get_status() == 6)
                        continue;
                    // The format is over: the disk's tile and figures as it is now.
                    stopFollowingFormat();
                    m_disks[diskNo] = disk;
                    for (int row = 0; row < m_list->count(); ++row) {
                        QListWidgetItem *item = m_list->item(row);
                        if (item->data(Qt::UserRole).toInt() != diskNo)
                            continue;
                        if (auto *tile = qobject_cast<NewNvrStorageUnitWidget *>(m_list->itemWidget(item)))
                            tile->setDiskReport(disk);
                    }
                    if (currentDiskNo() == diskNo)
                        showCurrentDisk();
                    Q_EMIT formatEnded(diskNo);
                }
            },
            [this](const ClientRequestError &) {
                // Asked again at the next beat.
                m_followTicket = 0;
            });
}

void NewNvrStorageConfigWidget::stopFollowingFormat()
{
    m_followFormat->stop();
    ClientRequest::cancel(m_followTicket);
    m_followTicket = 0;
    m_formatting = -1;
}
