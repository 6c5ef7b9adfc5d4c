#include "access/settings/uploadmanagerwidget.h"
#include "access/accessforms.h"

#include "access/accesslogkinds.h"
#include "access/settings/filterchips.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/accessmessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

UploadManagerWidget::UploadManagerWidget(QWidget *parent) : AccessListTab(parent)
{
    setObjectName(QStringLiteral("UploadManagerWidget"));
    resize(807, 481);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(30);
    top->addWidget(filterButton());
    top->addStretch(1);
    auto *boxes = new QHBoxLayout;
    boxes->setObjectName(QStringLiteral("horizontalLayout"));
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("labelUploadContent"));
    m_content->setAlignment(Qt::AlignCenter);
    boxes->addWidget(m_content);
    const auto box = [&](QCheckBox *&b, const char *name, int dataType) {
        b = new QCheckBox(this);
        b->setObjectName(QLatin1String(name));
        b->setProperty("dataType", dataType);
        boxes->addWidget(b);
    };
    box(m_permissions, "checkBoxDoorPermision", accessupload::Permissions);
    box(m_passwords, "checkBoxDoorPassword", accessupload::Passwords);
    box(m_times, "checkBoxOpenDoorTime", accessupload::OpenDoorTimes);
    box(m_deviceParams, "checkBoxDeviceParam", accessupload::DeviceParams);
    top->addLayout(boxes);
    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("pushButtonStartUpload"));
    m_start->setMinimumSize(100, 28);
    top->addWidget(m_start);
    outer->addLayout(top);
    addList(outer, columns());
    initForm();
}

void UploadManagerWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_start, 1);
    for (QCheckBox *b : {m_permissions, m_passwords, m_times, m_deviceParams})
        b->setChecked(true);
    connect(m_start, &QPushButton::clicked, this, &UploadManagerWidget::startUpload);
    retranslateUi();
}

QVector<ZNTableColumn> UploadManagerWidget::columns() const
{
    return {{tr_("TK_Id"), 0, 1},
            {tr_("TK_DoorName"), 0.2, 4},
            {tr_("TK_DevName"), 0.2, 4},
            {tr_("TK_SubordinateGroup"), 0.2, 4},
            {tr_("TK_UploadStatus"), 0.4, 4}};
}

void UploadManagerWidget::retranslateUi()
{
    filterButton()->setText(tr_("TK_Filter"));
    m_content->setText(tr_("TK_UpdateContent") + QLatin1Char(':'));
    m_permissions->setText(tr_("TK_AccessControlPermissions"));
    m_passwords->setText(tr_("TK_OpenDoorPassword"));
    m_times->setText(tr_("TK_OpenDoorTime"));
    m_deviceParams->setText(tr_("TK_DeviceParam"));
    m_start->setText(tr_("TK_StartUpload"));
    retranslateList(columns());
}

void UploadManagerWidget::doAfterWidgetShow()
{
    AccessListTab::doAfterWidgetShow();
    slotGoToPage(1, 50);
}

void UploadManagerWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageSize = qMax(pageSize, 10);
    pageNum = qMax(pageNum, 1);
    qDebug().nospace() << "UploadManagerWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum << " pageSize "
                       << pageSize;
    TelvarGetAccessControlUploadStateRequestMessage request;
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    request.setUserId(ClientSession::getCurUserId());
    request.setGroupIDList(filterOrgIds());
    request.setDeviceName(filterDeviceName());
    const int asked = pageAsked();
    DAXClientAccessControlManager::instance()->getAccessControlUploadState(
            request, this,
            [this, asked, pageNum, pageSize](int code, const TelvarGetAccessControlUploadStateResponseMessage &answer) {
                if (!pageAnswered(asked, code))
                    return;
                QVector<ZNTableRow> rows;
                QVector<TranslatedCell> translated;
                int index = 0;
                for (const ST_MSGACDoorUploadState &s : answer.get_doorStateList()) {
                    ZNTableRow row;
                    ZNTableData id;
                    id.isKey = true;
                    id.key = QString::number(s.get_id()) + QLatin1Char('|') + QString::fromStdString(s.get_uid());
                    id.text = QString::number((pageNum - 1) * pageSize + index++ + 1);
                    row << id;
                    ZNTableData door;
                    door.text = QString::fromStdString(s.get_doorName());
                    ZNTableData device;
                    device.text = QString::fromStdString(s.get_deviceName());
                    ZNTableData org;
                    if (const TelvarGroup *g = SessionDevices::getOrgaInfoById(s.get_organisationId())) {
                        const QString name = QString::fromStdString(g->get_group_name());
                        org.text = AppTranslationHelper::getStringAfterTranslation(name);
                        translated.append({id.key, 3, name});
                    }
                    ZNTableData status;
                    const char *state = s.get_status() == 0 ? "TK_NoNeedToUpload" : "TK_DataNotUploaded";
                    status.text = tr_(state);
                    translated.append({id.key, 4, QLatin1String(state)});
                    row << door << device << org << status;
                    rows << row;
                }
                showPage(rows, answer.get_page_count(), answer.get_page_no(), pageSize, answer.get_total_count(),
                         translated);
            });
}

void UploadManagerWidget::startUpload()
{
    const QStringList ids = m_table->getIdsSelected();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoSelectItem"), this, 2, 0);
        return;
    }
    std::vector<int> types;
    for (QCheckBox *b : {m_permissions, m_passwords, m_times, m_deviceParams}) {
        if (b->isChecked())
            types.push_back(b->property("dataType").toInt());
    }
    if (types.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SelectOneUploadTypeAtLeast"), this, 2, 0);
        return;
    }
    std::vector<ST_MSGACUploadData> doors;
    QStringList names;
    for (const QString &id : ids) {
        const QStringList parts = id.split(QLatin1Char('|'));
        if (parts.size() != 2)
            continue;
        ST_MSGACUploadData d;
        d.id = parts.at(0).toInt();
        d.uid = parts.at(1).toStdString();
        d.dataTypeList = types;
        doors.push_back(d);
        const int row = m_table->getRowIndexByUUID(id);
        if (row >= 0)
            names << m_table->getTableData(row, 1).text;
    }
    if (doors.empty())
        return;
    TelvarSetAccessControlUploadDataRequestMessage request;
    request.setVecACUploadDataList(doors);
    m_start->setEnabled(false);
    DAXClientAccessControlManager::instance()->setAccessControlUploadData(
            request, this, [this, request, names](int code, const TelvarSetAccessControlUploadDataResponseMessage &answer) {
                m_start->setEnabled(true);
                if (code != 0) {
                    showFailure(code);
                    return;
                }
                progressDialog()->openUploadTask(accessupload::TaskUpload, &request, &answer);
                CuDAXClientLogManager::instance()->addLog(LogKind::UploadToController, names.join(QLatin1Char(',')),
                                                          QStringLiteral("TK_AccessControlSet"));
            });
}
