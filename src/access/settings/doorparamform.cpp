/*
 * Builds the door tab's widgets in code: a tool box of fixed width on the left, and on the right a
 * scrolling column with the controller-door and face-panel sections above a row of buttons. Small
 * lambdas create each kind of widget, name it and, where it has a translatable text, record it
 * with its key in captions. The texts are not set here, so whoever builds the form has to go
 * through captions afterwards. A running row number places the fields, which makes the order of
 * the statements the order on screen.
 */
#include "access/settings/doorparamform.h"

#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "video/kit/zntoolbox.h"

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

// Meant for a host without a layout, and for one call: a second would overwrite the members with
// new widgets and append every caption again.
void DoorParamForm::build(QWidget *host)
{
    auto *layout = new QHBoxLayout(host);
    toolBox = new ZNToolBox(host);
    toolBox->setObjectName(QStringLiteral("widgetDevTree"));
    toolBox->setFocusPolicy(Qt::NoFocus);
    toolBox->setFixedWidth(320);
    layout->addWidget(toolBox);

    content = new QWidget(host);
    content->setObjectName(QStringLiteral("widgetContent"));
    auto *contentLayout = new QVBoxLayout(content);
    scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *sections = new QWidget(scroll);
    auto *sectionsLayout = new QVBoxLayout(sections);
    // The layout is already installed on sections at this point, as Qt requires before
    // setWidget(); the sections themselves can be added to it later.
    scroll->setWidget(sections);
    contentLayout->addWidget(scroll, 1);

    // Makes a label without text. With a key it is listed in captions; a null key keeps it out, so
    // relabelling by key does not overwrite a text set by other means. The list stores the bare
    // pointer, so keys must be string literals or live as long as the form.
    const auto caption = [this](QWidget *parent, const char *name, const char *key) {
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        if (key)
            captions.append({label, key});
        return label;
    };
    // Takes row by reference and moves it on itself, so a caller must not advance it again. The
    // heading spans all three columns.
    const auto heading = [&](QWidget *parent, QGridLayout *grid, int &row, const char *name, const char *key) {
        QLabel *label = caption(parent, name, key);
        AppStyleHelper::updateWidgetStyle(label, 8);
        grid->addWidget(label, row++, 0, 1, 3);
        return label;
    };
    // Line edits and combo boxes carry no translated text of their own and are not added to
    // captions; their caption is a separate label in column 0.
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
    // A check box carries its own text, so the box itself is listed in captions and needs no label
    // beside it.
    const auto check = [this](QWidget *parent, const char *name, const char *key) {
        auto *c = new QCheckBox(parent);
        c->setObjectName(QLatin1String(name));
        captions.append({c, key});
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
        captions.append({b, key});
        AppStyleHelper::updateWidgetStyle(b, 1);
        return b;
    };

    // The controller door.
    doorSection = new QWidget(sections);
    doorSection->setObjectName(QStringLiteral("widgetAccessControl"));
    auto *g = new QGridLayout(doorSection);
    // Column 0 holds the captions, column 1 the fields, and column 2 the tips and the spare width.
    // The minimum of 220 is repeated in the face-panel grid, so the fields of both sections start
    // at a similar place.
    g->setColumnMinimumWidth(0, 220);
    g->setColumnStretch(2, 1);
    g->setVerticalSpacing(12);
    int row = 0;
    // Made with a null key: this title is no fixed caption, so its text must be set through the
    // member.
    nameTitle = caption(doorSection, "labelNameTitle", nullptr);
    AppStyleHelper::updateWidgetStyle(nameTitle, 7);
    g->addWidget(nameTitle, row++, 0, 1, 3);
    // The caption uses row as it is and the field after it advances it, which puts both on one
    // line. Here the title took row 0, the name pair takes row 1, the relay pair row 2, and the
    // next heading row 3.
    g->addWidget(caption(doorSection, "labelName", "TK_DoorName"), row, 0);
    g->addWidget(name = line(doorSection, "lineEditNameValue"), row++, 1);
    g->addWidget(caption(doorSection, "labelRelayWorkMode", "TK_RelayWorkMode"), row, 0);
    g->addWidget(relay = combo(doorSection, "comboBoxRelayWorkModeValue"), row++, 1);

    heading(doorSection, g, row, "labelOpenDoorTitle", "TK_OpenDoor");
    g->addWidget(caption(doorSection, "labelOpenDoorKeepTime", "TK_OpenDoorKeepTime"), row, 0);
    // Does not advance row, because the range tip still has to go into column 2 of the same line.
    g->addWidget(keepTime = line(doorSection, "lineEditOpenDoorKeepTimeValue"), row, 1);
    // The controller keeps whole seconds: the validator, the tip and the
    // stored value agree on them.
    keepTime->setValidator(new QIntValidator(1, 65525, keepTime));
    // Plain digits need no translation, so the tip gets its text here and stays out of captions.
    // It must be changed together with the validator's limits.
    auto *keepTip = new QLabel(QStringLiteral("(1~65525)"), doorSection);
    keepTip->setObjectName(QStringLiteral("labelOpenDoorKeepTimeTip"));
    g->addWidget(keepTip, row++, 2);
    g->addWidget(outTimeEnable = check(doorSection, "checkBoxOpenDoorOutTime", "TK_OpenDoorOutTime"), row++, 0,
                 1, 2);
    // The time limit starts as enabled until a door's values are put into the form.
    outTimeEnable->setChecked(true);
    g->addWidget(caption(doorSection, "labelOutTimeLimit", "TK_OutTimeLimit"), row, 0);
    g->addWidget(outTimeLimit = line(doorSection, "lineEditOutTimeLimitValue"), row, 1);
    // Zero is accepted here, while the keep time starts at 1. The field can still be empty, which
    // QIntValidator treats as unfinished input and not as invalid, so code reading it has to allow
    // for that.
    outTimeLimit->setValidator(new QIntValidator(0, 65525, outTimeLimit));
    auto *limitTip = new QLabel(QStringLiteral("(0~65525)"), doorSection);
    limitTip->setObjectName(QStringLiteral("labelOutTimeLimitTip"));
    g->addWidget(limitTip, row++, 2);
    g->addWidget(outTimePrompt = check(doorSection, "checkBoxOutTimeAlarmPrompt", "TK_OutTimeAlarmPrompt"), row++,
                 0, 1, 2);
    // Has neither a key nor a member, so it can be found only by its object name among the
    // children of doorSection.
    QLabel *openTip = caption(doorSection, "labelOpenDoorTip", nullptr);
    openTip->setWordWrap(true);
    openTip->setStyleSheet(QStringLiteral("color:#808890;"));
    g->addWidget(openTip, row++, 0, 1, 3);

    heading(doorSection, g, row, "labelOutDoorSwitchTitle", "TK_OutDoorSwitch");
    g->addWidget(caption(doorSection, "labelOutDoorSwitch", "TK_OutDoorSwitch"), row, 0);
    // The alignment keeps the switch at its own size at the left edge; without it the grid would
    // give it the whole cell.
    g->addWidget(exitSwitch = toggle(doorSection, "widgetOutDoorSwitchValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(normallyOpen = check(doorSection, "checkBoxNormallyOpen", "TK_NormallyOpenTip"), row++, 0, 1, 3);
    g->addWidget(caption(doorSection, "labelOutDoorTimeSet", "TK_TimeQuantumSet"), row, 0);
    g->addWidget(exitSchedule = button(doorSection, "pushButtonOutDoorTimeSetValue", "TK_DefenceTime"), row++, 1,
                 Qt::AlignLeft);

    heading(doorSection, g, row, "labelCardReaderTitle", "TK_CardReader");
    g->addWidget(caption(doorSection, "labelCardReaderParam", "TK_CardReaderParam"), row, 0);
    g->addWidget(readerFormat = combo(doorSection, "comboBoxCardReaderParamValue"), row++, 1);
    g->addWidget(caption(doorSection, "labelKeyBoardManage", "TK_KeyBoardManage"), row, 0);
    g->addWidget(keyboardManage = combo(doorSection, "comboBoxBoardManageValue"), row++, 1);
    g->addWidget(caption(doorSection, "labelBoardManagePassword", "TK_Password"), row, 0);
    g->addWidget(keyboardPassword = line(doorSection, "lineEditBoardManagePasswordValue"), row, 1);
    // Accepts up to eight digits: 0042 stays as typed with its zeros, a ninth digit is refused,
    // and an empty field is valid. The value is text, and turning it into a number would lose
    // leading zeros.
    keyboardPassword->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), keyboardPassword));
    // In this mode Qt shows characters while they are being typed and masks them otherwise.
    keyboardPassword->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // Shares the password's line, which is why the field above left row unchanged and this button
    // advances it.
    g->addWidget(keyboardTip = button(doorSection, "pushButtonKeyBoardManageTip", "TK_BoardManageTip"), row++, 2,
                 Qt::AlignLeft);
    g->addWidget(caption(doorSection, "labelInDoorPassWordKeyBoard", "TK_InDoorPassWordKeyBoard"), row, 0);
    g->addWidget(inKeyboard = toggle(doorSection, "widgetInDoorPassWordKeyBoardValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(caption(doorSection, "labelOutDoorPassWordKeyBoard", "TK_OutDoorPassWordKeyBoard"), row, 0);
    g->addWidget(outKeyboard = toggle(doorSection, "widgetOutDoorPassWordKeyBoardValue"), row++, 1,
                 Qt::AlignLeft);

    heading(doorSection, g, row, "labelUnregisterAlarmTitle", "TK_UnregisterAlarmTitle");
    g->addWidget(caption(doorSection, "labelUnregisterAlarm", "TK_UnregisterAlarm"), row, 0);
    g->addWidget(unregistered = toggle(doorSection, "widgetUnregisterAlarmValue"), row++, 1, Qt::AlignLeft);

    heading(doorSection, g, row, "labelDoorMagneticTitle", "TK_PuFsIotGateAlarm");
    g->addWidget(caption(doorSection, "labelDoorMagnetic", "TK_PuFsIotGateAlarm"), row, 0);
    g->addWidget(magnetic = toggle(doorSection, "widgetDoorMagneticValue"), row++, 1, Qt::AlignLeft);
    // This caption is kept in a member, unlike that of the switch above, so code holding the form
    // can reach it together with its button. The same goes for the two duress captions below.
    g->addWidget(magneticScheduleLabel = caption(doorSection, "labelDoorMagneticTimeSet", "TK_TimeQuantumSet"),
                 row, 0);
    g->addWidget(magneticSchedule = button(doorSection, "pushButtonDoorMagneticTimeSetValue", "TK_DefenceTime"),
                 row++, 1, Qt::AlignLeft);

    heading(doorSection, g, row, "labelCoerceAlarmTitle", "TK_CoerceAlarm");
    g->addWidget(caption(doorSection, "labelCoerceAlarm", "TK_CoerceAlarm"), row, 0);
    g->addWidget(duress = toggle(doorSection, "widgetCoerceAlarmValue"), row++, 1, Qt::AlignLeft);
    g->addWidget(duressTypeLabel = caption(doorSection, "labelCoerceAlarmType", "TK_CoerceAlarmType"), row, 0);
    g->addWidget(duressType = combo(doorSection, "comboBoxCoerceAlarmTypeValue"), row++, 1);
    g->addWidget(duressPasswordLabel = caption(doorSection, "labelCoerceAlarmPassWord", "TK_CoerceAlarmPassWord"),
                 row, 0);
    g->addWidget(duressPassword = line(doorSection, "lineEditCoerceAlarmPasswordValue"), row++, 1);
    // The same rule as for the keypad password, with a validator of its own that belongs to this
    // field.
    duressPassword->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), duressPassword));
    // Write-only like the keypad password: never shown in the clear.
    duressPassword->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    sectionsLayout->addWidget(doorSection);

    // The face panel.
    panelSection = new QWidget(sections);
    panelSection->setObjectName(QStringLiteral("widgetFacePanel"));
    auto *p = new QGridLayout(panelSection);
    p->setColumnMinimumWidth(0, 220);
    p->setColumnStretch(2, 1);
    p->setVerticalSpacing(12);
    // The panel has its own grid, so counting starts again. The lambdas below use this same
    // variable, and without the reset the panel's rows would continue the numbers of the door
    // section.
    row = 0;
    panelName = caption(panelSection, "labelFacePanelName", nullptr);
    AppStyleHelper::updateWidgetStyle(panelName, 7);
    p->addWidget(panelName, row++, 0, 1, 3);
    heading(panelSection, p, row, "labelFacePanelParam", "TK_FacePanelACParam");
    p->addWidget(caption(panelSection, "labelHostCertificationMode", "TK_HostCertificationMode"), row, 0);
    p->addWidget(hostMode = combo(panelSection, "comboBoxHostCertificationMode"), row++, 1);
    // The operator can see this mode but not change it; code can still set it.
    hostMode->setEnabled(false);
    p->addWidget(caption(panelSection, "labelSubCardCertificationMode", "TK_SubCardCertificationMode"), row, 0);
    p->addWidget(subCardMode = combo(panelSection, "comboBoxSubCardCertificationMode"), row++, 1);
    p->addWidget(caption(panelSection, "labelMagneticMode", "TK_DoorLockType"), row, 0);
    p->addWidget(lockType = combo(panelSection, "comboBoxMagneticMode"), row++, 1);
    // Captures p and row by reference, so the order of the calls below is the order of the lines.
    // The spin box is handed back through the member passed in.
    const auto spin = [&](QSpinBox *&s, const char *name, const char *labelName, const char *key) {
        p->addWidget(caption(panelSection, labelName, key), row, 0);
        s = new QSpinBox(panelSection);
        s->setObjectName(QLatin1String(name));
        // Unlike the text fields of the door section, a spin box gives a number within its range:
        // a value of 0 set by code becomes 1. Until values are loaded it shows 6.
        s->setRange(1, 99999999);
        s->setValue(6);
        s->setFixedWidth(240);
        p->addWidget(s, row++, 1);
    };
    spin(overTimeAlarm, "spinBoxCertificationOverTimeAlarm", "labelCertificationOverTimeAlarm",
         "TK_CertificationOverTimeAlarm");
    spin(lockActionTime, "spinBoxDoorLockActionTime", "labelDoorLockActionTime", "TK_DoorLockActionTime");
    spin(lockOutTime, "spinBoxDoorLockOutTime", "labelDoorLockOutTime", "TK_DoorLockOutTime");
    p->addWidget(caption(panelSection, "labelVersion", "TK_FirmwareVersion"), row, 0);
    p->addWidget(version = line(panelSection, "lineEditVersion"), row++, 1);
    // Read-only and not disabled, so the text can still be selected and copied.
    version->setReadOnly(true);
    sectionsLayout->addWidget(panelSection);
    // Takes the spare height, so a short section stays at the top and its rows are not pulled
    // apart.
    sectionsLayout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The buttons belong to content and not to the scrolled sections, so they stay in view however
    // far the form is scrolled.
    buttons->addWidget(copy = button(content, "pushButtonCopyTo", "TK_Copy"));
    buttons->addWidget(apply = button(content, "pushButtonApply", "TK_Apply"));
    buttons->addWidget(refresh = button(content, "pushButtonRefresh", "TK_Refresh"));
    contentLayout->addLayout(buttons);
    // With a stretch of 1 against the fixed width of the tool box, the content takes all the width
    // gained when the tab grows.
    layout->addWidget(content, 1);
}
