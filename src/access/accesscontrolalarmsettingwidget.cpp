/*
 * Shows the fire and bad-man alarm modes in two combo boxes whose items carry the mode number as
 * data. queryParam keeps the modes it read and selects the matching items; applyParam sends both
 * modes in one request, falling back to the kept ones where a box has no selection.
 */
#include "access/accesscontrolalarmsettingwidget.h"
#include "access/accessforms.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using accessform::tr_;

using namespace accessconfig;

namespace {

// The box's mode; a box that shows none (a loaded mode it has no item for)
// gives the loaded one back.
int modeOf(const QComboBox *box, int loaded)
{
    // With no current item, currentData() is invalid and toInt() would give 0, which is the
    // not-enabled mode. A loaded mode 7 therefore leaves the box blank and is sent back as 7, not
    // as 0.
    return box->currentIndex() < 0 ? loaded : box->currentData().toInt();
}

} // namespace

AccessControlAlarmSettingWidget::AccessControlAlarmSettingWidget(QWidget *parent) : ControllerTab(parent)
{
    setObjectName(QStringLiteral("AccessControlAlarmSettingWidget"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(15);
    m_fireLabel = new QLabel(this);
    m_fireLabel->setObjectName(QStringLiteral("labelFireAlarm"));
    m_fire = new QComboBox(this);
    m_fire->setObjectName(QStringLiteral("comboBoxFireAlarm"));
    m_badManLabel = new QLabel(this);
    m_badManLabel->setObjectName(QStringLiteral("labelBadManAlarm"));
    m_badMan = new QComboBox(this);
    m_badMan->setObjectName(QStringLiteral("comboBoxBadManAlarm"));
    grid->addWidget(m_fireLabel, 0, 0);
    grid->addWidget(m_fire, 0, 1);
    grid->addWidget(m_badManLabel, 1, 0);
    grid->addWidget(m_badMan, 1, 1);
    grid->setRowStretch(2, 1);
    // Must follow the creation of the labels and boxes, since it reaches retranslateUi, which uses
    // all four.
    initForm();
}

void AccessControlAlarmSettingWidget::initForm()
{
    retranslateUi();
}

void AccessControlAlarmSettingWidget::retranslateUi()
{
    m_fireLabel->setText(tr_("TK_FireAlarm"));
    m_badManLabel->setText(tr_("TK_BadManAlarm"));
    fillList(m_fire, {{0, "TK_NotEnabled"},
                      {1, "TK_AlarmAndOpenDoor"},
                      {2, "TK_AlarmAndNotOpenDoor"},
                      {3, "TK_WithSignalAlarm"},
                      {4, "TK_WithSignalOpenDoorOnece"}});
    // There is no item 4 here, unlike the fire list, so a loaded bad-man mode of 4 leaves this box
    // blank.
    fillList(m_badMan, {{0, "TK_NotEnabled"},
                        {1, "TK_AlarmAndLockDoor"},
                        {2, "TK_AlarmAndNotLockDoor"},
                        {3, "TK_WithSignalAlarm"}});
}

void AccessControlAlarmSettingWidget::queryParam(const TelvarDevice *device)
{
    // The reply handler captures the id by value, so it does not need the device object to be
    // still there when it runs.
    const int id = device ? device->get_id() : -1;
    read(device, {FireAlarm, BadManAlarm}, [this, id](const TelvarGetAccessControlConfigsResponseMessage &a, int) {
        m_loadedFire = a.fireAlarmMode;
        m_loadedBadMan = a.badManAlarmMode;
        m_fire->setCurrentIndex(m_fire->findData(m_loadedFire));
        m_badMan->setCurrentIndex(m_badMan->findData(m_loadedBadMan));
        m_loaded = id;
        // Emitted last, so that a slot called directly finds the boxes and m_loaded already up to
        // date.
        Q_EMIT queried(true, QString());
    });
}

void AccessControlAlarmSettingWidget::applyParam(int deviceId)
{
    TelvarSetAccessControlConfigsRequestMessage request;
    if (!writeRequest(deviceId, {FireAlarm, BadManAlarm}, request)) {
        Q_EMIT applied(false, tr_("TK_UnknownError"));
        return;
    }
    request.setFireAlarmMode(modeOf(m_fire, m_loadedFire));
    request.setBadManAlarmMode(modeOf(m_badMan, m_loadedBadMan));
    write(request);
}
