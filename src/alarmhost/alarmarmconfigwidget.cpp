#include "alarmhost/alarmarmconfigwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "alarmhost/alarmhostlog.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "message/alarmhostmessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AlarmArmConfigWidget::AlarmArmConfigWidget(QWidget *parent) : DevieConfigItemWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlarmArmConfigWidget"));
    resize(469, 273);
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("labelArmStatus"));
    m_switch = new ZNSwitchControl(this);
    m_switch->setObjectName(QStringLiteral("checkBoxArmSwitch"));
    m_switch->setFixedWidth(40);
    m_switch->setMinimumHeight(23);
    row->addWidget(label);
    row->addWidget(m_switch);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    initForm();
}

AlarmArmConfigWidget::~AlarmArmConfigWidget() = default;

void AlarmArmConfigWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_switch, 19);
    retranslateUi();
    reset();
}

void AlarmArmConfigWidget::retranslateUi()
{
    if (auto *l = findChild<QLabel *>(QStringLiteral("labelArmStatus")))
        l->setText(AppLanguageTr::translate("TK_Arm"));
}

void AlarmArmConfigWidget::reset()
{
    m_loaded = false;
    m_readArmed = false;
    m_readAllArmed = false;
    m_switch->setToggle(false);
    m_switch->setEnabled(false);
}

void AlarmArmConfigWidget::queryConfig()
{
    reset();
    m_queried = deviceInfo();
    TelvarGetFSAlarmAreaRequestMessage request;
    request.setDeviceInfo(m_queried);
    sendAsyncRequest(request);
}

void AlarmArmConfigWidget::applyResponse(TelvarResponseMessage *response)
{
    if (response->getClassName() != "TelvarGetFSAlarmAreaResponseMessage")
        return;
    const auto &areas = static_cast<TelvarGetFSAlarmAreaResponseMessage *>(response)->get_areas();
    m_readArmed = alarmhost::areasArmed(areas);
    m_readAllArmed = alarmhost::allAreasArmed(areas);
    m_switch->setToggle(m_readArmed);
    m_switch->setEnabled(true);
    m_loadedFor = m_queried;
    m_loaded = true;
    Q_EMIT hideOrShowApplyButton(true);
}

void AlarmArmConfigWidget::queryFailed()
{
    reset();
}

void AlarmArmConfigWidget::applyConfig()
{
    if (!m_loaded || m_writing)
        return;
    const bool arm = m_switch->isToggled();
    // Arming has nothing to do only when every area in use is armed already.
    if (arm ? m_readAllArmed : !m_readArmed) {
        setTips(AppLanguageTr::translate(arm ? "TK_AlreadyArmed" : "TK_AlreadyDisarmed"), 1);
        Q_EMIT applied(false);
        return;
    }
    auto done = [this, arm](bool ok, const QString &why) {
        m_writing = false;
        if (ok) {
            m_readArmed = arm;
            m_readAllArmed = arm;
            alarmhost::logWrite(arm ? LogKind::ArmAlarmHost : LogKind::DisarmAlarmHost, m_loadedFor);
            setTips(AppLanguageTr::translate("TK_SaveSuccess"), 1);
        } else {
            setTips(AppLanguageTr::translate("TK_SaveFailed") + why, 2);
        }
        Q_EMIT applied(ok);
    };
    auto failed = [done](const ClientRequestError &error) { done(false, error.text()); };
    m_writing = true;
    if (arm) {
        TelvarFSOnekeyArmRequestMessage request;
        request.setDeviceInfo(m_loadedFor);
        ClientRequest::send<TelvarFSOnekeyArmResponseMessage>(
                request, this, [done](TelvarFSOnekeyArmResponseMessage &) { done(true, {}); }, failed);
    } else {
        TelvarFSOnekeyDisarmRequestMessage request;
        request.setDeviceInfo(m_loadedFor);
        ClientRequest::send<TelvarFSOnekeyDisarmResponseMessage>(
                request, this, [done](TelvarFSOnekeyDisarmResponseMessage &) { done(true, {}); }, failed);
    }
}
