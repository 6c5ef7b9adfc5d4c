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

using namespace accessconfig;

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}


// One item of a list: its code and how its text is made (prefix, the
// translated key, suffix).
struct ListItem
{
    int code;
    const char *key;
    const char *prefix = "";
    const char *suffix = "";
};

using ListItems = std::vector<ListItem>;

const ListItems kRelayModes = {{1, "TK_COMConnectNC"}, {2, "TK_COMConnectNO"}, {3, "TK_ReadCardSwitch"}};
const ListItems kReaderFormats = {{3, "TK_Bytes", "2", "(WG26)"}, {1, "TK_Bytes", "3", "(WG26)"},
                                  {2, "TK_Bytes", "4", "(WG34)"}, {5, "TK_8ByteIDCardReader"},
                                  {6, "TK_QRCodeCardReader"},     {4, "TK_Disable"}};
const ListItems kKeyboardManage = {{1, "TK_Enable"}, {0, "TK_Disable"}};
const ListItems kDuressTypes = {{0, "TK_NotOpenDoorAlarm"}, {1, "TK_OpenDoorAlarm"}, {2, "TK_LockDoorAlarm"}};
const ListItems kHostModes = {
        {0, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_SYSTEM"},
        {1, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACE"},
        {2, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERPRINTS"},
        {4, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
        {5, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWD"},
        {6, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERORPWD"},
        {7, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWD"},
        {8, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
        {9, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORCARD"},
        {11, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORCARD"},
        {12, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"},
        {13, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWDORCARD"},
        {15, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWDORCARD"},
        {589824, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEANDCARD"},
        {-1, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FORBIDDEN"},
};
const ListItems kSubCardModes = {{4, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
                                 {8, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
                                 {12, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"}};
const ListItems kLockTypes = {{0, "TK_No"}, {1, "TK_NormallyOpen"}, {2, "TK_NormallyClosed"}};

QString itemText(const ListItem &item)
{
    return QLatin1String(item.prefix) + tr_(item.key) + QLatin1String(item.suffix);
}

// Fills an empty list, or relabels a filled one in place: the items, their
// codes and the selection stay, so a language change changes no value.
void fillList(QComboBox *box, const ListItems &items)
{
    const QSignalBlocker blocker(box);
    if (box->count() == int(items.size())) {
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, itemText(items[size_t(i)]));
        return;
    }
    box->clear();
    for (const ListItem &item : items)
        box->addItem(itemText(item), item.code);
}

// A whole number of seconds typed in a line edit; a text that is none (empty,
// a decimal part) is no value, so the loaded one is kept.
FieldMap wholeNumberText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toInt())); },
                    [](const QVariant &v) {
                        bool ok = false;
                        const int n = v.toString().trimmed().toInt(&ok);
                        return ok ? QVariant(n) : QVariant();
                    });
}

// Stores the fields the operator changed into record; every other field
// keeps the record's value (a code no list item has, a value a spin box
// clamps go back as loaded).
void storeChanged(const FieldBinding *binding, TelvarData &record)
{
    if (!binding->isChanged())
        return;
    const QCborMap before = QCborValue::fromCbor(record.toCbor()).toMap();
    binding->store(record);
    QCborMap after = QCborValue::fromCbor(record.toCbor()).toMap();
    for (const QString &field : binding->fields()) {
        if (!binding->isChanged(field.toLatin1().constData()))
            after.insert(field, before.value(field));
    }
    record.fromCbor(QCborValue(after).toCbor());
}

} // namespace

DoorParamWidget::DoorParamWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DoorParamWidget"));
    resize(1142, 704);
    buildForm();
    initForm();
}

DoorParamWidget::~DoorParamWidget() = default;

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

void DoorParamWidget::buildBindings()
{
    const auto flag = [] { return FieldMap::flag(1, 0); };
    // 5, 6 and 10 are fields of the configuration itself.
    m_bindName = new FieldBinding(this, {FieldRow("lineEditNameValue", "doorName", FieldKind::LineEdit)});
    m_bindRelay = new FieldBinding(
            this, {FieldRow("comboBoxRelayWorkModeValue", "relayWorkMode", FieldKind::ComboData)});
    m_bindOpen = new FieldBinding(
            this, {FieldRow("lineEditOpenDoorKeepTimeValue", "openDoorKeepTime", FieldKind::LineEdit,
                            wholeNumberText()),
                   FieldRow("checkBoxOpenDoorOutTime", "openDoorOutTimeEnable", FieldKind::CheckBox, flag()),
                   FieldRow("lineEditOutTimeLimitValue", "outTimeLimit", FieldKind::LineEdit, wholeNumberText()),
                   FieldRow("checkBoxOutTimeAlarmPrompt", "outTimeAlarmPrompt", FieldKind::CheckBox, flag())});
    m_bindExit = new FieldBinding(
            this, {FieldRow("widgetOutDoorSwitchValue", "enable", FieldKind::Switch, flag()),
                   FieldRow("checkBoxNormallyOpen", "normallyOpenOnLongPress", FieldKind::CheckBox, flag())});
    m_bindReader = new FieldBinding(
            this, {FieldRow("comboBoxCardReaderParamValue", "cardReaderFormat", FieldKind::ComboData),
                   FieldRow("comboBoxBoardManageValue", "keyboardManage", FieldKind::ComboData),
                   FieldRow("lineEditBoardManagePasswordValue", "keyboardManagePassword", FieldKind::LineEdit),
                   FieldRow("widgetInDoorPassWordKeyBoardValue", "inDoorPassWordKeyBoard", FieldKind::Switch, flag()),
                   FieldRow("widgetOutDoorPassWordKeyBoardValue", "outDoorPassWordKeyBoard", FieldKind::Switch,
                            flag())});
    m_bindUnregistered = new FieldBinding(
            this, {FieldRow("widgetUnregisterAlarmValue", "unregisterAlarm", FieldKind::Switch, flag())});
    m_bindMagnetic = new FieldBinding(this, {FieldRow("widgetDoorMagneticValue", "enable", FieldKind::Switch, flag())});
    m_bindDuress = new FieldBinding(
            this, {FieldRow("widgetCoerceAlarmValue", "enable", FieldKind::Switch, flag()),
                   FieldRow("comboBoxCoerceAlarmTypeValue", "alarmType", FieldKind::ComboData),
                   FieldRow("lineEditCoerceAlarmPasswordValue", "intimidatePassword", FieldKind::LineEdit)});
    m_bindPanel = new FieldBinding(
            this, {FieldRow("comboBoxHostCertificationMode", "hostCertificationMode", FieldKind::ComboData),
                   FieldRow("comboBoxSubCardCertificationMode", "subCardCertificationMode", FieldKind::ComboData),
                   FieldRow("comboBoxMagneticMode", "doorLockType", FieldKind::ComboData),
                   FieldRow("spinBoxCertificationOverTimeAlarm", "certificationOverTimeAlarm", FieldKind::SpinBox),
                   FieldRow("spinBoxDoorLockActionTime", "doorLockActionTime", FieldKind::SpinBox),
                   FieldRow("spinBoxDoorLockOutTime", "doorLockOutTime", FieldKind::SpinBox),
                   FieldRow("lineEditVersion", "version", FieldKind::LineEdit)});
}

void DoorParamWidget::initForm()
{
    m_scheduleDialog = new ScheduleTimeDialog(this);
    m_scheduleDialog->hide();

    ToolBoxPages pages;
    pages.devicePage = true;
    pages.searchButton = true;
    pages.currentPage = ZNToolBox::DevicePage;
    m_toolBox->initToolBox(pages);
    m_toolBox->setCurrentPage(ZNToolBox::DevicePage);
    if (DeviceWidget *devices = m_toolBox->getDeviceWidget()) {
        devices->setPlayActions(false);
        devices->setShowDevicesType(19);
        connect(devices->treeView(), &ZNTreeView::signalNodeClicked, this, &DoorParamWidget::slot_devTreeItemChanged);
    }

    fillLists();
    buildBindings();
    connect(m_keyboardManage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DoorParamWidget::applyKeyboardRule);
    connect(m_duress, &ZNSwitchControl::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(m_duressTypeLabel), static_cast<QWidget *>(m_duressType),
                           static_cast<QWidget *>(m_duressPasswordLabel), static_cast<QWidget *>(m_duressPassword)})
            w->setVisible(on);
    });
    connect(m_magnetic, &ZNSwitchControl::toggled, this, [this](bool on) {
        m_magneticScheduleLabel->setVisible(on);
        m_magneticSchedule->setVisible(on);
    });
    m_exitSwitch->setToggle(true);
    m_inKeyboard->setToggle(true);
    m_outKeyboard->setToggle(true);
    m_unregistered->setToggle(false);
    m_magnetic->setToggle(false);
    m_duress->setToggle(false);
    Q_EMIT m_magnetic->toggled(false);
    Q_EMIT m_duress->toggled(false);

    connect(m_apply, &QPushButton::clicked, this, &DoorParamWidget::apply);
    connect(m_refresh, &QPushButton::clicked, this, &DoorParamWidget::refresh);
    connect(m_copy, &QPushButton::clicked, this, &DoorParamWidget::copyTo);
    connect(m_exitSchedule, &QPushButton::clicked, this, [this] { editSchedule(true); });
    connect(m_magneticSchedule, &QPushButton::clicked, this, [this] { editSchedule(false); });
    connect(m_keyboardTip, &QPushButton::clicked, this, [this] {
        if (!m_tipDialog)
            m_tipDialog = new KeyBoardManageTipDialog(this);
        m_tipDialog->showZNDialog();
    });

    m_content->hide();
    m_panelSection->hide();
    m_doorSection->hide();
    retranslateUi();
}

void DoorParamWidget::fillLists()
{
    fillList(m_relay, kRelayModes);
    fillList(m_readerFormat, kReaderFormats);
    fillList(m_keyboardManage, kKeyboardManage);
    fillList(m_duressType, kDuressTypes);
    fillList(m_hostMode, kHostModes);
    fillList(m_subCardMode, kSubCardModes);
    fillList(m_lockType, kLockTypes);
    applyKeyboardRule();
}

void DoorParamWidget::retranslateUi()
{
    for (const auto &[widget, key] : qAsConst(m_captions)) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(tr_(key));
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(tr_(key));
    }
    if (auto *tip = findChild<QLabel *>(QStringLiteral("labelOpenDoorTip")))
        tip->setText(QLatin1Char('*') + tr_("TK_OpenDoorTip"));
    m_overTimeAlarm->setSuffix(tr_("TK_Times"));
    m_lockActionTime->setSuffix(tr_("TK_Millisecond"));
    m_lockOutTime->setSuffix(tr_("TK_Second"));
    // Relabelled in place: the selections stay, so a language change changes
    // nothing Apply would send.
    fillLists();
}

void DoorParamWidget::applyKeyboardRule()
{
    const bool on = m_keyboardManage->currentData().toInt() == 1;
    m_keyboardPassword->setEnabled(on);
    m_keyboardTip->setEnabled(on);
}

void DoorParamWidget::doAfterWidgetShow()
{
    if (!m_firstSelected) {
        m_firstSelected = true;
        selectFirstDoor();
        return;
    }
    slot_devTreeItemChanged(NODE(m_node));
}

void DoorParamWidget::selectFirstDoor()
{
    DeviceWidget *devices = m_toolBox->getDeviceWidget();
    if (!devices)
        return;
    QVector<NODE> all;
    devices->treeView()->getAllItemData(all);
    const DoorLookup lookup = doorcopy::clientCache();
    for (const NODE &node : qAsConst(all)) {
        if (doorcopy::doorOf(node, lookup)) {
            devices->treeView()->setSelectedNode(node.uid);
            slot_devTreeItemChanged(node);
            return;
        }
    }
}

void DoorParamWidget::slot_devTreeItemChanged(const NODE &node)
{
    if (node.uid.isEmpty() || m_applying)
        return;
    if (node.uid == m_node.uid && m_content->isVisible() == true && m_groups.isLoaded())
        return;
    m_node = node;
    m_door = doorcopy::doorOf(node, doorcopy::clientCache());
    if (!m_door) {
        ++m_loadSerial;
        setBusy(false);
        showDoor(false);
        return;
    }
    loadDoor();
}

void DoorParamWidget::showDoor(bool shown)
{
    m_content->setVisible(shown);
    m_doorSection->setVisible(shown && m_door && m_door->kind == DoorKind::ControllerDoor);
    m_panelSection->setVisible(shown && m_door && m_door->kind == DoorKind::FacePanel);
    if (!shown)
        m_groups.clear();
}

void DoorParamWidget::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : {m_apply, m_refresh, m_copy})
        b->setEnabled(!busy);
}

void DoorParamWidget::loadDoor()
{
    if (!m_door)
        return;
    const DoorKind kind = m_door->kind;
    TelvarGetAccessControlConfigsRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.setDeviceId(m_door->deviceId);
    request.setUid(m_door->uid);
    request.setDevAttr(DoorConfigGroups::devAttrOf(kind));
    request.setConfigsTypeList(DoorConfigGroups::groupsOf(kind));
    setBusy(true);
    const int serial = ++m_loadSerial;
    DAXClientAccessControlManager *manager = DAXClientAccessControlManager::instance();
    manager->getAccessControlConfigs(
            request, this, [this, kind, serial, manager](int code, const TelvarGetAccessControlConfigsResponseMessage &a) {
                if (serial != m_loadSerial)
                    return;
                setBusy(false);
                if (code != 0) {
                    showDoor(false);
                    ZNMessageBoxFlowDownWidget::showMessage(
                            tr_("TK_GetDoorParamFailed") + QStringLiteral("(%1)").arg(manager->getLastErrorCode()),
                            this, 2, 0);
                    Q_EMIT doorLoaded(false);
                    return;
                }
                m_groups.fill(a, kind);
                fillForm();
                showDoor(true);
                Q_EMIT doorLoaded(true);
            });
}

void DoorParamWidget::fillForm()
{
    const DoorConfigGroups::Config &c = m_groups.cached();
    if (m_groups.kind() == DoorKind::FacePanel) {
        m_panelName->setText(m_node.name);
        m_bindPanel->load(c.facePanelAccessBasicParam);
        return;
    }
    m_nameTitle->setText(QString::fromStdString(c.doorName));
    m_bindName->load(c);
    m_bindRelay->load(c);
    m_bindOpen->load(c.openDoorParam);
    m_bindExit->load(c.exitDoorSwitchParam);
    m_bindReader->load(c.cardReaderParam);
    m_bindUnregistered->load(c);
    m_bindMagnetic->load(c.doorMagneticAlarmParam);
    m_bindDuress->load(c.intimidateAlarmParam);
    m_exitScheduleParam = accessrules::scheduleOf(c.exitDoorSwitchParam.segments);
    m_magneticScheduleParam = accessrules::scheduleOf(c.doorMagneticAlarmParam.segments);
    applyKeyboardRule();
    Q_EMIT m_magnetic->toggled(m_magnetic->isToggled());
    Q_EMIT m_duress->toggled(m_duress->isToggled());
}

TelvarSetAccessControlConfigsRequestMessage DoorParamWidget::buildSetRequest() const
{
    if (!m_door || !m_groups.isLoaded())
        return {};
    DoorConfigGroups::Config edited = m_groups.cached();
    if (m_groups.kind() == DoorKind::FacePanel) {
        storeChanged(m_bindPanel, edited.facePanelAccessBasicParam);
    } else {
        storeChanged(m_bindName, edited);
        storeChanged(m_bindRelay, edited);
        storeChanged(m_bindOpen, edited.openDoorParam);
        storeChanged(m_bindExit, edited.exitDoorSwitchParam);
        storeChanged(m_bindReader, edited.cardReaderParam);
        storeChanged(m_bindUnregistered, edited);
        storeChanged(m_bindMagnetic, edited.doorMagneticAlarmParam);
        storeChanged(m_bindDuress, edited.intimidateAlarmParam);
        edited.exitDoorSwitchParam.segments = accessrules::segmentsOf(m_exitScheduleParam);
        edited.doorMagneticAlarmParam.segments = accessrules::segmentsOf(m_magneticScheduleParam);
    }
    ST_MSGACConfigsDevice target;
    target.deviceId = m_door->deviceId;
    target.uid = m_door->uid;
    target.result = -1;
    return m_groups.buildSetRequest(edited, target, ClientSession::getLoginServerUid());
}

void DoorParamWidget::apply()
{
    if (m_busy)
        return;
    const TelvarSetAccessControlConfigsRequestMessage request = buildSetRequest();
    if (request.configsTypeList.empty() || request.configsDevice.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoChangeNoSave"), this, 1, 0);
        Q_EMIT applied(false);
        return;
    }
    setBusy(true);
    m_applying = true;
    const QString uid = m_node.uid;
    const QString name = m_node.name;
    const int channelId = m_node.id;
    DAXClientAccessControlManager *manager = DAXClientAccessControlManager::instance();
    manager->setAccessControlConfigs(
            request, this,
            [this, request, uid, name, channelId, manager](int code,
                                                            const TelvarSetAccessControlConfigsResponseMessage &a) {
                setBusy(false);
                m_applying = false;
                // The request names one target: its own result says whether
                // the door took it.
                const int result = code != 0 ? code
                        : a.configsDevice.empty() ? -1
                                                  : a.configsDevice.front().result;
                if (result != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(
                            tr_("TK_ModifyFailed") + QStringLiteral("(%1)").arg(code != 0 ? manager->getLastErrorCode()
                                                                                          : result),
                            this, 2, 0);
                    Q_EMIT applied(false);
                    return;
                }
                if (uid == m_node.uid && m_groups.takeOverSentGroups(request)) {
                    if (TelvarChannel *channel = SessionDevices::getChannelById(channelId)) {
                        TelvarChannel renamed = *channel;
                        renamed.set_channel_name(request.doorName);
                        CuDAXClientDeviceManager::instance()->changeChannelInfo(renamed);
                    }
                    m_nameTitle->setText(QString::fromStdString(request.doorName));
                }
                if (uid == m_node.uid)
                    fillForm();
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ModifySuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetDoorParam, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT applied(true);
            });
}

void DoorParamWidget::refresh()
{
    if (m_busy || !m_door)
        return;
    loadDoor();
}

void DoorParamWidget::copyTo()
{
    if (!m_copyDialog)
        m_copyDialog = new DoorParamCopyDialog(this);
    m_copyDialog->showCopyDialog(m_node, buildSetRequest());
}

void DoorParamWidget::editSchedule(bool exitSwitch)
{
    disconnect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, nullptr);
    m_scheduleDialog->setScheduleTimeParam(exitSwitch ? m_exitScheduleParam : m_magneticScheduleParam);
    // One opening, one receiver: a cancelled dialog leaves nothing bound.
    connect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, [this, exitSwitch](ScheduleTimeParam param) {
        disconnect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, nullptr);
        (exitSwitch ? m_exitScheduleParam : m_magneticScheduleParam) = param;
    });
    m_scheduleDialog->show();
    // Over the tab, not wherever the window system puts a new dialog.
    const QRect frame = m_scheduleDialog->frameGeometry();
    m_scheduleDialog->move(mapToGlobal(rect().center()) - QPoint(frame.width() / 2, frame.height() / 2));
}
