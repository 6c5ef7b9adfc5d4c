// DoorParamWidget's form: the door tree beside the controller-door and
// face-panel sections with their fields, laid out once.

#include "access/settings/doorparamwidget.h"
#include "access/settings/accessrules.h"

#include "access/accesslogkinds.h"
#include "access/settings/doorparamcopydialog.h"
#include "access/settings/keyboardmanagetipdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/scheduletimedialog.h"
#include "dm/devicerecords.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtGui/QIntValidator>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

void DoorParamWidget::buildForm()
{
    auto *layout = new QHBoxLayout(this);
    m_toolBox = new ZNToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("widgetDevTree"));
    m_toolBox->setFocusPolicy(Qt::NoFocus);
    m_toolBox->setFixedWidth(320);
    layout->addWidget(m_toolBox);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("widgetContent"));
    auto *contentLayout = new QVBoxLayout(m_content);
    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *sections = new QWidget(m_scroll);
    auto *sectionsLayout = new QVBoxLayout(sections);
    m_scroll->setWidget(sections);
    contentLayout->addWidget(m_scroll, 1);

    const auto caption = [this](QWidget *parent, const char *name, const char *key) {
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        if (key)
            m_captions.append({label, key});
        return label;
    };
    const auto heading = [&](QWidget *parent, QGridLayout *grid, int &row, const char *name, const char *key) {
        QLabel *label = caption(parent, name, key);
        AppStyleHelper::updateWidgetStyle(label, 8);
        grid->addWidget(label, row++, 0, 1, 3);
        return label;
    };
    const auto line = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(240);
        return e;
    };
    const auto combo = [](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setFixedWidth(240);
        return c;
    };
    const auto check = [this](QWidget *parent, const char *name, const char *key) {
        auto *c = new QCheckBox(parent);
        c->setObjectName(QLatin1String(name));
        m_captions.append({c, key});
        return c;
    };
    const auto toggle = [](QWidget *parent, const char *name) {
        auto *s = new ZNSwitchControl(parent);
        s->setObjectName(QLatin1String(name));
        AppStyleHelper::updateWidgetStyle(s, 19);
        return s;
    };
    const auto button = [this](QWidget *parent, const char *name, const char *key) {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        m_captions.append({b, key});
        AppStyleHelper::updateWidgetStyle(b, 1);
        return b;
    };

    // The controller door.
    m_doorSection = new QWidget(sections);
    m_doorSection->setObjectName(QStringLiteral("widgetAccessControl"));
    auto *g = new QGridLayout(m_doorSection);
    g->setColumnMinimumWidth(0, 220);
    g->setColumnStretch(2, 1);
    g->setVerticalSpacing(12);
    int row = 0;
    m_nameTitle = caption(m_doorSection, "labelNameTitle", nullptr);
    AppStyleHelper::updateWidgetStyle(m_nameTitle, 7);
    g->addWidget(m_nameTitle, row++, 0, 1, 3);
    g->addWidget(caption(m_doorSection, "labelName", "TK_DoorName"), row, 0);
    g->addWidget(m_name = line(m_doorSection, "lineEditNameValue"), row++, 1);
    g->addWidget(caption(m_doorSection, "labelRelayWorkMode", "TK_RelayWorkMode"), row, 0);
    g->addWidget(m_relay = combo(m_doorSection, "comboBoxRelayWorkModeValue"), row++, 1);

    heading(m_doorSection, g, row, "labelOpenDoorTitle", "TK_OpenDoor");
    g->addWidget(caption(m_doorSection, "labelOpenDoorKeepTime", "TK_OpenDoorKeepTime"), row, 0);
    g->addWidget(m_keepTime = line(m_doorSection, "lineEditOpenDoorKeepTimeValue"), row, 1);
    // The controller keeps whole seconds: the validator, the tip and the
    // stored value agree on them.
    m_keepTime->setValidator(new QIntValidator(1, 65525, m_keepTime));
    auto *keepTip = new QLabel(QStringLiteral("(1~65525)"), m_doorSection);
    keepTip->setObjectName(QStringLiteral("labelOpenDoorKeepTimeTip"));
    g->addWidget(keepTip, row++, 2);
    g->addWidget(m_outTimeEnable = check(m_doorSection, "checkBoxOpenDoorOutTime", "TK_OpenDoorOutTime"), row++, 0,
                 1, 2);
    m_outTimeEnable->setChecked(true);
    g->addWidget(caption(m_doorSection, "labelOutTimeLimit", "TK_OutTimeLimit"), row, 0);
    g->addWidget(m_outTimeLimit = line(m_doorSection, "lineEditOutTimeLimitValue"), row, 1);
    m_outTimeLimit->setValidator(new QIntValidator(0, 65525, m_outTimeLimit));
    auto *limitTip = new QLabel(QStringLiteral("(0~65525)"), m_doorSection);
    limitTip->setObjectName(QStringLiteral("labelOutTimeLimitTip"));
    g->addWidget(limitTip, row++, 2);
    g->addWidget(m_outTimePrompt = check(m_doorSection, "checkBoxOutTimeAlarmPrompt", "TK_OutTimeAlarmPrompt"), row++,
                 0, 1, 2);
    QLabel *openTip = caption(m_doorSection, "labelOpenDoorTip", nullptr);
    openTip->setWordWrap(true);
    openTip->setStyleSheet(QStringLiteral("color:#808890;"));
    g->addWidget(openTip, row++, 0, 1, 3);

    heading(m_doorSection, g, row, "labelOutDoorSwitchTitle", "TK_OutDoorSwitch");
    g->addWidget(caption(m_doorSection, "labelOutDoorSwitch", "TK_OutDoorSwitch"), row, 0);
    g->addWidget(m_exitSwitch = toggle(m_doorSection, "widgetOutDoorSwitchValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(m_normallyOpen = check(m_doorSection, "checkBoxNormallyOpen", "TK_NormallyOpenTip"), row++, 0, 1, 3);
    g->addWidget(caption(m_doorSection, "labelOutDoorTimeSet", "TK_TimeQuantumSet"), row, 0);
    g->addWidget(m_exitSchedule = button(m_doorSection, "pushButtonOutDoorTimeSetValue", "TK_DefenceTime"), row++, 1,
                 Qt::AlignLeft);

    heading(m_doorSection, g, row, "labelCardReaderTitle", "TK_CardReader");
    g->addWidget(caption(m_doorSection, "labelCardReaderParam", "TK_CardReaderParam"), row, 0);
    g->addWidget(m_readerFormat = combo(m_doorSection, "comboBoxCardReaderParamValue"), row++, 1);
    g->addWidget(caption(m_doorSection, "labelKeyBoardManage", "TK_KeyBoardManage"), row, 0);
    g->addWidget(m_keyboardManage = combo(m_doorSection, "comboBoxBoardManageValue"), row++, 1);
    g->addWidget(caption(m_doorSection, "labelBoardManagePassword", "TK_Password"), row, 0);
    g->addWidget(m_keyboardPassword = line(m_doorSection, "lineEditBoardManagePasswordValue"), row, 1);
    m_keyboardPassword->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), m_keyboardPassword));
    m_keyboardPassword->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    g->addWidget(m_keyboardTip = button(m_doorSection, "pushButtonKeyBoardManageTip", "TK_BoardManageTip"), row++, 2,
                 Qt::AlignLeft);
    g->addWidget(caption(m_doorSection, "labelInDoorPassWordKeyBoard", "TK_InDoorPassWordKeyBoard"), row, 0);
    g->addWidget(m_inKeyboard = toggle(m_doorSection, "widgetInDoorPassWordKeyBoardValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(caption(m_doorSection, "labelOutDoorPassWordKeyBoard", "TK_OutDoorPassWordKeyBoard"), row, 0);
    g->addWidget(m_outKeyboard = toggle(m_doorSection, "widgetOutDoorPassWordKeyBoardValue"), row++, 1,
                 Qt::AlignLeft);

    heading(m_doorSection, g, row, "labelUnregisterAlarmTitle", "TK_UnregisterAlarmTitle");
    g->addWidget(caption(m_doorSection, "labelUnregisterAlarm", "TK_UnregisterAlarm"), row, 0);
    g->addWidget(m_unregistered = toggle(m_doorSection, "widgetUnregisterAlarmValue"), row++, 1, Qt::AlignLeft);

    heading(m_doorSection, g, row, "labelDoorMagneticTitle", "TK_PuFsIotGateAlarm");
    g->addWidget(caption(m_doorSection, "labelDoorMagnetic", "TK_PuFsIotGateAlarm"), row, 0);
    g->addWidget(m_magnetic = toggle(m_doorSection, "widgetDoorMagneticValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(m_magneticScheduleLabel = caption(m_doorSection, "labelDoorMagneticTimeSet", "TK_TimeQuantumSet"),
                 row, 0);
    g->addWidget(m_magneticSchedule = button(m_doorSection, "pushButtonDoorMagneticTimeSetValue", "TK_DefenceTime"),
                 row++, 1, Qt::AlignLeft);

    heading(m_doorSection, g, row, "labelCoerceAlarmTitle", "TK_CoerceAlarm");
    g->addWidget(caption(m_doorSection, "labelCoerceAlarm", "TK_CoerceAlarm"), row, 0);
    g->addWidget(m_duress = toggle(m_doorSection, "widgetCoerceAlarmValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(m_duressTypeLabel = caption(m_doorSection, "labelCoerceAlarmType", "TK_CoerceAlarmType"), row, 0);
    g->addWidget(m_duressType = combo(m_doorSection, "comboBoxCoerceAlarmTypeValue"), row++, 1);
    g->addWidget(m_duressPasswordLabel = caption(m_doorSection, "labelCoerceAlarmPassWord", "TK_CoerceAlarmPassWord"),
                 row, 0);
    g->addWidget(m_duressPassword = line(m_doorSection, "lineEditCoerceAlarmPasswordValue"), row++, 1);
    m_duressPassword->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), m_duressPassword));
    // Write-only like the keypad password: never shown in the clear.
    m_duressPassword->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    sectionsLayout->addWidget(m_doorSection);

    // The face panel.
    m_panelSection = new QWidget(sections);
    m_panelSection->setObjectName(QStringLiteral("widgetFacePanel"));
    auto *p = new QGridLayout(m_panelSection);
    p->setColumnMinimumWidth(0, 220);
    p->setColumnStretch(2, 1);
    p->setVerticalSpacing(12);
    row = 0;
    m_panelName = caption(m_panelSection, "labelFacePanelName", nullptr);
    AppStyleHelper::updateWidgetStyle(m_panelName, 7);
    p->addWidget(m_panelName, row++, 0, 1, 3);
    heading(m_panelSection, p, row, "labelFacePanelParam", "TK_FacePanelACParam");
    p->addWidget(caption(m_panelSection, "labelHostCertificationMode", "TK_HostCertificationMode"), row, 0);
    p->addWidget(m_hostMode = combo(m_panelSection, "comboBoxHostCertificationMode"), row++, 1);
    m_hostMode->setEnabled(false);
    p->addWidget(caption(m_panelSection, "labelSubCardCertificationMode", "TK_SubCardCertificationMode"), row, 0);
    p->addWidget(m_subCardMode = combo(m_panelSection, "comboBoxSubCardCertificationMode"), row++, 1);
    p->addWidget(caption(m_panelSection, "labelMagneticMode", "TK_DoorLockType"), row, 0);
    p->addWidget(m_lockType = combo(m_panelSection, "comboBoxMagneticMode"), row++, 1);
    const auto spin = [&](QSpinBox *&s, const char *name, const char *labelName, const char *key) {
        p->addWidget(caption(m_panelSection, labelName, key), row, 0);
        s = new QSpinBox(m_panelSection);
        s->setObjectName(QLatin1String(name));
        s->setRange(1, 99999999);
        s->setValue(6);
        s->setFixedWidth(240);
        p->addWidget(s, row++, 1);
    };
    spin(m_overTimeAlarm, "spinBoxCertificationOverTimeAlarm", "labelCertificationOverTimeAlarm",
         "TK_CertificationOverTimeAlarm");
    spin(m_lockActionTime, "spinBoxDoorLockActionTime", "labelDoorLockActionTime", "TK_DoorLockActionTime");
    spin(m_lockOutTime, "spinBoxDoorLockOutTime", "labelDoorLockOutTime", "TK_DoorLockOutTime");
    p->addWidget(caption(m_panelSection, "labelVersion", "TK_FirmwareVersion"), row, 0);
    p->addWidget(m_version = line(m_panelSection, "lineEditVersion"), row++, 1);
    m_version->setReadOnly(true);
    sectionsLayout->addWidget(m_panelSection);
    sectionsLayout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy = button(m_content, "pushButtonCopyTo", "TK_Copy"));
    buttons->addWidget(m_apply = button(m_content, "pushButtonApply", "TK_Apply"));
    buttons->addWidget(m_refresh = button(m_content, "pushButtonRefresh", "TK_Refresh"));
    contentLayout->addLayout(buttons);
    layout->addWidget(m_content, 1);
}
