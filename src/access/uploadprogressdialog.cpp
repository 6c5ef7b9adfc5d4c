#include "access/uploadprogressdialog.h"
#include "access/accessforms.h"

#include "access/uploadtaskrows.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "message/accessgroupmessages.h"
#include "message/accessmessages.h"
#include "message/telvarerrorcode.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

UploadProgressDialog::UploadProgressDialog(QWidget *parent) : ZNDialog(parent), m_taskId(telvar::kUnsetInt)
{
    setObjectName(QStringLiteral("UploadProgressDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form"));
    resize(875, 590);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);
    auto *body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout"));
    body->setContentsMargins(20, 10, 20, 10);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    body->addWidget(m_table, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->addStretch(1);
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("pushButtonStop"));
    m_stop->setMinimumWidth(100);
    bottom->addWidget(m_stop);
    body->addLayout(bottom);
    outer->addLayout(body, 1);

    connect(m_close, &QPushButton::clicked, this, &UploadProgressDialog::onCloseClicked);
    connect(m_stop, &QPushButton::clicked, this, &UploadProgressDialog::onStopClicked);
    initForm();
    hide();
}

void UploadProgressDialog::initForm()
{
    m_confirm = new ZNMessageDialog(this);
    m_confirm->hide();
    AppStyleHelper::updateWidgetStyle(m_stop, 1);
    // Queued from any thread: the notice travels by value.
    connect(DAXClientAccessControlManager::instance(),
            &DAXClientAccessControlManager::signalAccessControlUploadStateNotify, this,
            &UploadProgressDialog::slotAccessControlUploadChanged);
    m_table->initTableView(uploadtask::columns(m_taskType), uploadtask::rowsCheckable(m_taskType), 0, true);
    retranslateUi();
}

void UploadProgressDialog::retranslateUi()
{
    m_title->setText(tr_("TK_UploadToDevice"));
    m_stop->setText(tr_("TK_Stop"));
    m_table->updateTableHeader(uploadtask::columns(m_taskType), false);
}

void UploadProgressDialog::openUploadTask(int taskType, const TelvarRequestMessage *request,
                                          const TelvarResponseMessage *response)
{
    using namespace accessupload;
    m_taskType = taskType;
    m_taskId = telvar::kUnsetInt;
    m_ended = false;
    m_stopping = false;
    m_stop->setEnabled(true);
    m_close->setEnabled(true);
    m_table->cleanDatas();
    m_table->initTableView(uploadtask::columns(taskType), uploadtask::rowsCheckable(taskType), 0, true);
    showZNDialog();
    if (!request || !response)
        return;
    QVector<ZNTableRow> rows;
    if (taskType == TaskClock) {
        const auto *req = dynamic_cast<const TelvarSetAccessControlTimeRequestMessage *>(request);
        const auto *resp = dynamic_cast<const TelvarSetAccessControlTimeResponseMessage *>(response);
        if (!req || !resp)
            return;
        m_taskId = resp->get_taskId();
        rows = uploadtask::clockRows(*req, *resp);
    } else if (taskType == TaskUpload) {
        const auto *req = dynamic_cast<const TelvarSetAccessControlUploadDataRequestMessage *>(request);
        const auto *resp = dynamic_cast<const TelvarSetAccessControlUploadDataResponseMessage *>(response);
        if (!req || !resp)
            return;
        m_taskId = resp->get_taskId();
        rows = uploadtask::uploadRows(*req);
    } else if (uploadtask::groupRows(taskType, *request, rows)) {
        if (const auto *a = dynamic_cast<const TelvarAddAccessControlGroupInfoResponseMessage *>(response))
            m_taskId = a->get_taskId();
        else if (const auto *s = dynamic_cast<const TelvarSetAccessControlGroupInfoResponseMessage *>(response))
            m_taskId = s->get_taskId();
        else if (const auto *u = dynamic_cast<const TelvarSetAccessControlGroupUploadDataResponseMessage *>(response))
            m_taskId = u->get_taskId();
    } else if (taskType == TaskPolicyAdded) {
        const auto *req = dynamic_cast<const TelvarAddAccessControlAuthenticationStrategyRequestMessage *>(request);
        const auto *resp = dynamic_cast<const TelvarAddAccessControlAuthenticationStrategyResponseMessage *>(response);
        if (!req || !resp)
            return;
        m_taskId = resp->get_taskId();
        rows = uploadtask::policyRows(req->get_strategy());
    } else if (taskType == TaskPolicyChanged) {
        const auto *req = dynamic_cast<const TelvarSetAccessControlAuthenticationStrategyRequestMessage *>(request);
        const auto *resp = dynamic_cast<const TelvarSetAccessControlAuthenticationStrategyResponseMessage *>(response);
        if (!req || !resp)
            return;
        m_taskId = resp->get_taskId();
        rows = uploadtask::policyRows(req->get_strategy());
    } else if (taskType == TaskPasswords) {
        const auto *req = dynamic_cast<const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage *>(request);
        const auto *resp = dynamic_cast<const TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage *>(response);
        if (!req || !resp)
            return;
        m_taskId = resp->get_taskId();
        rows = uploadtask::passwordRows(*req);
    } else {
        // The group tasks come with the permission groups.
        return;
    }
    m_table->updateDatas(rows);
}

void UploadProgressDialog::slotAccessControlUploadChanged(const TelvarAccessControlUploadStateNotifyMessage &notice)
{
    if (notice.get_taskId() != m_taskId || m_taskId == telvar::kUnsetInt)
        return;
    if (notice.get_taskState() == accessupload::kTaskEnded) {
        m_ended = true;
        m_stop->setEnabled(false);
    }
    const int last = m_table->tableModel() ? m_table->model()->columnCount() - 1 : -1;
    for (const ST_MSGACUploadItemState &item : notice.get_itemList()) {
        const int row = m_table->getRowIndexByUUID(uploadtask::itemKey(m_taskType, item));
        if (row >= 0 && last >= 0)
            m_table->updateCellData(row, last, uploadtask::progressText(item));
    }
}

void UploadProgressDialog::stopUploadTask(bool showErrors, std::function<void(int)> then)
{
    TelvarSetAccessControlUploadUpdateTaskRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setTaskId(m_taskId);
    m_stopping = true;
    m_stop->setEnabled(false);
    m_close->setEnabled(false);
    const int followed = m_taskId;
    DAXClientAccessControlManager::instance()->setAccessControlUploadUpdateTask(
            request, this, [this, showErrors, then, followed](int code) {
                m_stopping = false;
                m_close->setEnabled(true);
                // A newer task replaced the one this stop was for.
                if (followed != m_taskId)
                    return;
                if (code == 0)
                    m_ended = true;
                m_stop->setEnabled(!m_ended);
                if (code != 0 && showErrors)
                    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 2, 0);
                if (then)
                    then(code);
            });
}

void UploadProgressDialog::onStopClicked()
{
    if (m_ended || m_stopping)
        return;
    stopUploadTask(true, nullptr);
}

void UploadProgressDialog::onCloseClicked()
{
    if (m_ended || m_taskId == telvar::kUnsetInt) {
        closeAndTell();
        return;
    }
    m_confirm->disconnect(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &UploadProgressDialog::slotConfirmToDelete);
    m_confirm->showDialog(tr_("TK_UploadToDevice"), tr_("TK_TerminatedTaskTips"), 1, QVariant());
}

// A stop the server refuses keeps the dialog open with the reason, the task
// still followed: closing would hide a task that goes on.
void UploadProgressDialog::slotConfirmToDelete()
{
    if (m_ended) {
        closeAndTell();
        return;
    }
    stopUploadTask(true, [this](int code) {
        if (code == 0)
            closeAndTell();
    });
}

void UploadProgressDialog::closeAndTell()
{
    close();
    Q_EMIT sig_closeDialog();
}
