#include "ai/sync/formsynctogroup.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/aisyncrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aiimportmessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

FormSyncToGroup::FormSyncToGroup(QWidget *parent)
    : ZNDialog(parent), m_schemeLabel(new QLabel(this)), m_syncGroup(new QRadioButton(this)),
      m_specified(new QRadioButton(this)), m_groupLabel(new QLabel(this)), m_group(new QComboBox(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)), m_info(new ST_MSGDeviceArchvieSyncInfo)
{
    setObjectName(QStringLiteral("FormSyncToGroup"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(373, 172);
    m_schemeLabel->setObjectName(QStringLiteral("labelSyncScheme"));
    m_syncGroup->setObjectName(QStringLiteral("radioButtonSyncGroup"));
    m_specified->setObjectName(QStringLiteral("radioButtonSyncSpecifiedGroup"));
    m_groupLabel->setObjectName(QStringLiteral("labelSpecifiedGroup"));
    m_group->setObjectName(QStringLiteral("comboBoxGroup"));
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->addWidget(m_schemeLabel, 0, 0);
    grid->addWidget(m_syncGroup, 0, 1);
    grid->addWidget(m_specified, 1, 1);
    grid->addWidget(m_groupLabel, 2, 0);
    grid->addWidget(m_group, 2, 1);
    outer->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    auto *exclusive = new QButtonGroup(this);
    exclusive->addButton(m_syncGroup);
    exclusive->addButton(m_specified);
    m_syncGroup->setChecked(true);
    m_group->setEnabled(false);
    initForm();
}

FormSyncToGroup::~FormSyncToGroup() = default;

void FormSyncToGroup::initForm()
{
    connect(m_ok, &QPushButton::clicked, this, &FormSyncToGroup::slot_ok, Qt::UniqueConnection);
    connect(m_cancel, &QPushButton::clicked, this, &FormSyncToGroup::slot_canel, Qt::UniqueConnection);
    connect(m_syncGroup, &QRadioButton::toggled, this, &FormSyncToGroup::slot_syncGroup, Qt::UniqueConnection);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    AppStyleHelper::updateWidgetStyle(m_schemeLabel, 9);
    AppStyleHelper::updateWidgetStyle(m_groupLabel, 9);
    retranslateUi();
}

void FormSyncToGroup::retranslateUi()
{
    setWindowTitle(tr_("TK_SyncToGroup"));
    m_schemeLabel->setText(tr_("TK_SyncScheme"));
    m_groupLabel->setText(tr_(m_facePanel ? "TK_SyncToGroup" : "TK_SpecifiedGroup"));
    m_syncGroup->setText(tr_("TK_SyncGroup"));
    m_specified->setText(tr_("TK_SyncListToGroup"));
    m_ok->setText(tr_("TK_OK"));
    m_cancel->setText(tr_("TK_Cancel"));
}

void FormSyncToGroup::setSyncInfo(const QString &strategyId, const QString &dataId,
                                  const ST_MSGDeviceArchvieSyncInfo &info)
{
    m_strategyId = strategyId;
    m_dataId = dataId;
    *m_info = info;
}

bool FormSyncToGroup::isLoading() const
{
    return m_ticket != 0;
}

void FormSyncToGroup::showEvent(QShowEvent *event)
{
    m_group->clear();
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    const TelvarDevice *device = SessionDevices::getDevicesByUid(m_info->get_deviceUid());
    if (!device) {
        qWarning() << "FormSyncToGroup::showEvent, Device is NULL";
        m_ok->setEnabled(false);
    } else if (DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel)) {
        m_facePanel = true;
        for (QWidget *w : std::initializer_list<QWidget *>{m_schemeLabel, m_syncGroup, m_specified})
            w->hide();
        m_group->addItem(tr_("TK_WhiteName"));
        m_group->setCurrentIndex(0);
        m_ok->setEnabled(false);
    } else {
        m_facePanel = false;
        for (QWidget *w : std::initializer_list<QWidget *>{m_schemeLabel, m_syncGroup, m_specified})
            w->show();
        TelvarGetNvrLibGroupRequestMessage request;
        request.device_id = device->get_id();
        // The rest is filled when the libraries come. Until then OK waits:
        // the box is empty and the scheme the previous row's, so a press
        // would send an empty target library.
        m_ok->setEnabled(false);
        m_ticket = ClientRequest::send<TelvarGetNvrLibGroupResponseMessage>(
                request, this,
                [this](TelvarGetNvrLibGroupResponseMessage &answer) {
                    m_ticket = 0;
                    for (const std::string &name : answer.get_lib_names())
                        m_group->addItem(QString::fromStdString(name));
                    m_ok->setEnabled(m_group->count() > 0);
                    if (m_info->get_groupMode() == 1) {
                        m_syncGroup->setChecked(true);
                    } else if (m_info->get_groupMode() == 2) {
                        m_specified->setChecked(true);
                        if (m_info->get_vecDevArchiveGroupNameList().empty()) {
                            qWarning() << "m_objArchvieSyncInfo.vecDevArchiveGroupNameList is NULL";
                        } else {
                            const int at = m_group->findText(
                                    QString::fromStdString(m_info->get_vecDevArchiveGroupNameList().front()),
                                    Qt::MatchExactly);
                            if (at >= 0)
                                m_group->setCurrentIndex(at);
                        }
                    }
                    slot_syncGroup(m_syncGroup->isChecked());
                    Q_EMIT groupsLoaded();
                },
                [this](const ClientRequestError &) {
                    // A failed read adds nothing, and with the box empty OK
                    // stays off: it would send no library.
                    m_ticket = 0;
                    Q_EMIT groupsLoaded();
                });
    }
    retranslateUi();
    ZNDialog::showEvent(event);
}

void FormSyncToGroup::slot_ok()
{
    const QString chosen = m_group->currentText();
    if (chosen == QString::fromStdString(m_info->get_groupName())) {
        setTips(tr_("TK_SameGroup"), 2);
        return;
    }
    m_info->vecDevArchiveGroupNameList = {chosen.toStdString()};
    m_info->groupMode = m_syncGroup->isChecked() ? 1 : 2;
    Q_EMIT saveSyncGroup(m_strategyId.toInt(), m_dataId, *m_info);
    close();
}

void FormSyncToGroup::slot_canel()
{
    close();
}

void FormSyncToGroup::slot_syncGroup(bool checked)
{
    m_group->setEnabled(!checked);
}

#include "moc_formsynctogroup.cpp"
