#include "devconfig/facepanel/openingconditions.h"

#include "devconfig/devconfiglogkinds.h"
#include "clientlib/widgets/fieldbinding.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtGui/QRegExpValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace {

const int kVerifyCodes[] = {1, 2, 3, 4, 24, 25, 26, 5};

// A number typed in an edit; empty or not a number gives 0.
QVariant unsignedText(const QVariant &v)
{
    bool ok = false;
    const qulonglong n = v.toString().toULongLong(&ok);
    return ok ? QVariant(qulonglong(std::min<qulonglong>(n, 4294967295ULL))) : QVariant(0);
}

// -1 (none set) shows the first item; the item goes back as chosen.
FieldMap noneAsFirst()
{
    return FieldMap([](const QVariant &v) { return QVariant(std::max<qlonglong>(0, v.toLongLong())); },
                    [](const QVariant &v) { return v; });
}

FieldMap numberText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toLongLong())); }, unsignedText);
}

} // namespace

OpeningConditions::OpeningConditions(QWidget *parent) : FacePanelTab(parent)
{
    setObjectName(QStringLiteral("OpeningConditions"));
    buildForm();
    initForm();
}

OpeningConditions::~OpeningConditions() = default;

int OpeningConditions::verifyCode(int index)
{
    return index >= 0 && index < 8 ? kVerifyCodes[index] : -1;
}

int OpeningConditions::verifyIndex(int code)
{
    for (int i = 0; i < 8; ++i) {
        if (kVerifyCodes[i] == code)
            return i;
    }
    return -1;
}

void OpeningConditions::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(260);
        return c;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(260);
        return e;
    };
    auto check = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_method = combo("comboBoxOpenningMethod");
    m_verify = combo("comboBoxOpenningMethod_2");
    auto *methods = new QWidget(this);
    auto *methodRow = new QHBoxLayout(methods);
    methodRow->setContentsMargins(0, 0, 0, 0);
    m_method->setParent(methods);
    m_verify->setParent(methods);
    methodRow->addWidget(m_method);
    methodRow->addWidget(m_verify, 1);
    int row = 0;
    addRow(grid, row++, "labelOpenningMethod", "TK_OpenningMethod", methods);
    addRow(grid, row++, "labelBlackAndWhiteListVerification", "TK_BlackAndWhiteListVerification",
           combo("comboBoxBlackAndWhiteListVerification"));
    addRow(grid, row++, "labelIDVerification", "TK_IDVerification", combo("comboBoxIDVerification"));
    QComboBox *reset = combo("comboBoxVerifyResetTime");
    QLabel *resetLabel = addRow(grid, row++, "labelVerifyResetTime", "TK_VerifyResetTime", reset);
    // The reset time travels with the record as the hidden list holds it.
    resetLabel->hide();
    reset->hide();
    auto *checks = new QWidget(this);
    auto *checkRow = new QHBoxLayout(checks);
    checkRow->setContentsMargins(0, 0, 0, 0);
    for (const char *name :
         {"checkBoxMaskDetection", "checkBoxBodyTemperatureDetection", "checkBoxAllowedPassageWithoutMask"}) {
        QCheckBox *c = check(name);
        c->setParent(checks);
        checkRow->addWidget(c);
    }
    checkRow->addStretch(1);
    grid->addWidget(checks, row++, 1);
    grid->addWidget(heading(this, "labelGateControlInterface", "TK_GateControlInterface"), row++, 0, 1, 2);
    m_interface = combo("comboBoxControlInterface");
    addRow(grid, row++, "labelControlInterface", "TK_ControlInterface", m_interface);
    addRow(grid, row++, "labelBigEndianMode", "TK_BigEndianMode", combo("comboBoxBigEndianMode"));
    addRow(grid, row++, "labelCardNumber", "TK_CardNumber", combo("comboBoxCardNumber"));
    QComboBox *action = combo("comboBoxOpeningAction");
    m_switchRows.push_back(addRow(grid, row++, "labelOpeningAction", "TK_OpeningAction", action));
    m_switchRows.push_back(action);
    QComboBox *wiegand = combo("comboBoxWiegandAgreement");
    m_wiegandRows.push_back(addRow(grid, row++, "labelWiegandAgreement", "TK_WiegandAgreement", wiegand));
    m_wiegandRows.push_back(wiegand);
    QLineEdit *publicCard = edit("lineEditPublicAccessCard");
    m_wiegandRows.push_back(addRow(grid, row++, "labelPublicAccessCard", "TK_PublicAccessCard", publicCard));
    m_wiegandRows.push_back(publicCard);
    auto *range = new QWidget(this);
    auto *rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    QLineEdit *first = edit("lineEditRangeOfCard_1");
    QLineEdit *last = edit("lineEditRangeOfCard_2");
    auto *dash = new QLabel(QStringLiteral("-"), range);
    dash->setObjectName(QStringLiteral("labelline"));
    first->setParent(range);
    last->setParent(range);
    rangeRow->addWidget(first);
    rangeRow->addWidget(dash);
    rangeRow->addWidget(last);
    rangeRow->addStretch(1);
    m_wiegandRows.push_back(addRow(grid, row++, "labelRangeOfCard", "TK_RangeOfAutomaticGenerationAccessCard", range));
    m_wiegandRows.push_back(range);
    auto *hold = new QWidget(this);
    auto *holdRow = new QHBoxLayout(hold);
    holdRow->setContentsMargins(0, 0, 0, 0);
    m_holdTime = edit("lineEditHoldTime");
    m_holdTime->setParent(hold);
    auto *ms = new QLabel(hold);
    ms->setObjectName(QStringLiteral("labelMillisecond"));
    holdRow->addWidget(m_holdTime);
    holdRow->addWidget(ms);
    holdRow->addStretch(1);
    m_switchRows.push_back(addRow(grid, row++, "labelHoldTime", "TK_HoldTime", hold));
    m_switchRows.push_back(hold);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

void OpeningConditions::initForm()
{
    auto *lists = findChild<QComboBox *>(QStringLiteral("comboBoxBlackAndWhiteListVerification"));
    auto *ids = findChild<QComboBox *>(QStringLiteral("comboBoxIDVerification"));
    for (int v = 50; v <= 100; ++v) {
        lists->addItem(QString::number(v));
        ids->addItem(QString::number(v));
    }
    auto *reset = findChild<QComboBox *>(QStringLiteral("comboBoxVerifyResetTime"));
    for (int v = 1; v <= 10; ++v)
        reset->addItem(QString::number(v));
    m_method->addItems(QStringList() << QString() << QString() << QString() << QString());
    for (int i = 0; i < 8; ++i)
        m_verify->addItem(QString());
    m_interface->addItems(QStringList() << QString() << QString() << QString());
    findChild<QComboBox *>(QStringLiteral("comboBoxBigEndianMode"))->addItems({QString(), QString()});
    findChild<QComboBox *>(QStringLiteral("comboBoxCardNumber"))->addItems({QString(), QString()});
    findChild<QComboBox *>(QStringLiteral("comboBoxOpeningAction"))->addItems({QString(), QString()});
    auto *wiegand = findChild<QComboBox *>(QStringLiteral("comboBoxWiegandAgreement"));
    for (int i = 0; i < 9; ++i)
        wiegand->addItem(QString());
    // One to ten digits without a leading zero.
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("^[1-9][0-9]{0,9}")), this);
    for (const char *name : {"lineEditHoldTime", "lineEditPublicAccessCard", "lineEditRangeOfCard_1", "lineEditRangeOfCard_2"}) {
        auto *e = findChild<QLineEdit *>(QString::fromLatin1(name));
        e->setValidator(digits);
        const qint64 largest = e == m_holdTime ? qint64(std::numeric_limits<int>::max()) : qint64(4294967295LL);
        connect(e, &QLineEdit::textEdited, this, [this, e, largest] { clampEdit(e, largest); });
    }
    findChild<QLineEdit *>(QStringLiteral("lineEditPublicAccessCard"))->setText(QStringLiteral("1"));
    findChild<QLineEdit *>(QStringLiteral("lineEditRangeOfCard_1"))->setText(QStringLiteral("1"));
    findChild<QLineEdit *>(QStringLiteral("lineEditRangeOfCard_2"))->setText(QStringLiteral("1"));
    m_holdTime->setText(QStringLiteral("200"));
    m_binding = new FieldBinding(this, {
            // -1 (none set) shows the first method
            FieldRow("comboBoxOpenningMethod", "open_method", FieldKind::ComboIndex, noneAsFirst()),
            FieldRow("comboBoxBlackAndWhiteListVerification", "list_verify_threshold", FieldKind::ComboIndex,
                     FieldMap::offset(50)),
            FieldRow("comboBoxIDVerification", "id_verify_threshold", FieldKind::ComboIndex, FieldMap::offset(50)),
            FieldRow("comboBoxVerifyResetTime", "verify_reset_time", FieldKind::ComboIndex, FieldMap::offset(1)),
            FieldRow("checkBoxMaskDetection", "mask_detection", FieldKind::CheckBox),
            FieldRow("checkBoxBodyTemperatureDetection", "temperature_detection", FieldKind::CheckBox),
            FieldRow("checkBoxAllowedPassageWithoutMask", "pass_without_mask", FieldKind::CheckBox),
    });
    m_gate = new FieldBinding(this, {
            FieldRow("comboBoxControlInterface", "interface_type", FieldKind::ComboIndex),
            FieldRow("comboBoxBigEndianMode", "endian_mode", FieldKind::ComboIndex),
            FieldRow("comboBoxCardNumber", "card_number_format", FieldKind::ComboIndex),
            FieldRow("comboBoxOpeningAction", "opening_action", FieldKind::ComboIndex),
            FieldRow("lineEditHoldTime", "hold_time", FieldKind::LineEdit, numberText()),
            // -1 (none set) shows the first protocol
            FieldRow("comboBoxWiegandAgreement", "wiegand_protocol", FieldKind::ComboIndex, noneAsFirst()),
            FieldRow("lineEditPublicAccessCard", "public_access_card", FieldKind::LineEdit, numberText()),
            FieldRow("lineEditRangeOfCard_1", "card_range_start", FieldKind::LineEdit, numberText()),
            FieldRow("lineEditRangeOfCard_2", "card_range_end", FieldKind::LineEdit, numberText()),
    }, this);
    retranslateUi();
    // Defaults before any load: list threshold 90, temperature on, relay.
    findChild<QComboBox *>(QStringLiteral("comboBoxBlackAndWhiteListVerification"))->setCurrentIndex(40);
    findChild<QCheckBox *>(QStringLiteral("checkBoxBodyTemperatureDetection"))->setChecked(true);
    m_interface->setCurrentIndex(1);
    slotControlInterfaceChanged(1);
    connect(m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OpeningConditions::slotOpeningMethodChanged);
    connect(m_interface, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OpeningConditions::slotControlInterfaceChanged);
    connect(m_verify, QOverload<int>::of(&QComboBox::activated), this, [this] { m_verifyPicked = true; });
}

void OpeningConditions::retranslateUi()
{
    retranslateLabels();
    if (auto *ms = findChild<QLabel *>(QStringLiteral("labelMillisecond")))
        ms->setText(facePanelText("TK_Millisecond"));
    relabel(m_method, {facePanelText("TK_FaceOpeningMethod"), facePanelText("TK_RemoteDoorOpeningMethod"),
                       facePanelText("TK_FaceOpeningOrRemoteDoorOpeningMethod"),
                       facePanelText("TK_FaceVerificationAnRremoteDoorOpening")});
    fillVerifyModeList();
    relabel(m_interface, {facePanelText("TK_WiegandInterface"), facePanelText("TK_SwitchingValue"),
                          facePanelText("TK_WiegandInterfaceSwitchingValue")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxBigEndianMode")),
            {facePanelText("TK_BigEndMode"), facePanelText("TK_SmallEndMode")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxCardNumber")),
            {facePanelText("TK_Decimal"), facePanelText("TK_Hexadecimal")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxOpeningAction")),
            {facePanelText("TK_NormallyClosed"), facePanelText("TK_NormallyOpen")});
    const QString d26 = facePanelText("TK_26Ddigits");
    const QString d34 = facePanelText("TK_34Ddigits");
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxWiegandAgreement")),
            {d26, d34, QStringLiteral("DS"), QStringLiteral("YH"), d26 + QStringLiteral("(8+16)"),
             d34 + QStringLiteral("(8+24)"), facePanelText("TK_26Ddigits(8+16Split)"),
             facePanelText("TK_34Ddigits(8+24Split)"), d26 + QStringLiteral("(T)")});
    findChild<QCheckBox *>(QStringLiteral("checkBoxMaskDetection"))->setText(facePanelText("TK_MaskDetection"));
    findChild<QCheckBox *>(QStringLiteral("checkBoxBodyTemperatureDetection"))
            ->setText(facePanelText("TK_BodyTemperatureDetection"));
    findChild<QCheckBox *>(QStringLiteral("checkBoxAllowedPassageWithoutMask"))
            ->setText(facePanelText("TK_AllowedPassageWithoutMask"));
}

// The verification items' wording follows the opening method: with remote
// opening the face items read "remote or ...". Relabelled in place.
void OpeningConditions::fillVerifyModeList()
{
    const auto t = [](const char *key) { return facePanelText(key); };
    const QString plus = QStringLiteral(" + ");
    const QString face = t("TK_FaceVerification");
    QStringList texts = {t("TK_Whitelist") + plus + face, t("TK_IDCard") + plus + face,
                         t("TK_Whitelist") + plus + t("TK_IDCard") + plus + face,
                         t("TK_Whitelist") + t("TK_Or") + t("TK_IDCard") + plus + face};
    const int method = m_method->currentIndex();
    if (method == 2 || method == 3) {
        for (QString &text : texts)
            text = t("TK_RemoteDoorOpening") + t("TK_Or") + text;
    }
    texts << t("TK_WiganCard") << t("TK_WiganCard") + plus + t("TK_Whitelist")
          << t("TK_WiganCard") + t("TK_Or") + t("TK_Whitelist")
          << t("TK_BodyTemperatureOpening") + QStringLiteral("/") + t("TK_MaskOpening") + QStringLiteral("/")
                     + t("TK_BodyTemperatureOpening") + plus + t("TK_MaskOpening");
    // The parts read mid-sentence ("whitelist + face"); each item starts as a sentence.
    for (QString &text : texts) {
        if (!text.isEmpty())
            text[0] = text.at(0).toUpper();
    }
    relabel(m_verify, texts);
}

void OpeningConditions::slotOpeningMethodChanged()
{
    fillVerifyModeList();
}

void OpeningConditions::setWiegandRowsHidden(bool hidden)
{
    for (QWidget *w : m_wiegandRows)
        w->setHidden(hidden);
}

void OpeningConditions::setSwitchRowsHidden(bool hidden)
{
    for (QWidget *w : m_switchRows)
        w->setHidden(hidden);
}

void OpeningConditions::slotControlInterfaceChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    setWiegandRowsHidden(index == 1);
    setSwitchRowsHidden(index == 0);
}

void OpeningConditions::clampEdit(QLineEdit *edit, qint64 largest)
{
    bool ok = false;
    const qulonglong n = edit->text().toULongLong(&ok);
    if (ok && n > qulonglong(largest))
        edit->setText(QString::number(largest));
}

void OpeningConditions::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    TelvarGetFacePanelOpenDoorParamRequestMessage request;
    request.device_id = deviceId;
    read<TelvarGetFacePanelOpenDoorParamResponseMessage>(
            request, deviceId, [this](TelvarGetFacePanelOpenDoorParamResponseMessage &answer) {
                const TelvarFacePanelOpenDoorParam &door = answer.get_open_door_param();
                // The method first: the verification items' wording follows it.
                m_binding->load(door);
                fillVerifyModeList();
                m_loadedVerifyCode = door.get_verify_mode();
                m_verifyPicked = false;
                const int index = verifyIndex(door.get_verify_mode());
                m_verify->setCurrentIndex(index < 0 ? 0 : index);
                const TelvarFacePanelGateControlParam &gate = door.get_gate_control();
                const int type = gate.get_interface_type();
                if (type >= 0 && type <= 2) {
                    m_gate->load(gate);
                    slotControlInterfaceChanged(type);
                } else {
                    // An interface the list does not name: nothing shown of it.
                    setWiegandRowsHidden(true);
                    setSwitchRowsHidden(false);
                    m_gate->setValue("endian_mode", gate.get_endian_mode());
                    m_gate->setValue("card_number_format", gate.get_card_number_format());
                }
            });
}

TelvarFacePanelOpenDoorParam OpeningConditions::formRecord() const
{
    TelvarFacePanelOpenDoorParam door;
    m_binding->store(door);
    // An unknown code goes back as loaded until the operator picks an item.
    door.verify_mode = !m_verifyPicked && verifyIndex(m_loadedVerifyCode) < 0 ? m_loadedVerifyCode
                                                                                : verifyCode(m_verify->currentIndex());
    TelvarFacePanelGateControlParam gate;
    m_gate->store(gate);
    const int type = gate.interface_type;
    // What the interface does not use goes as 0.
    if (type == 1 || type == 2) {
        // Signed on the device: clamped, never 0 for a relay.
        gate.hold_time = std::max(1, int(std::min<qint64>(m_holdTime->text().toLongLong(), std::numeric_limits<int>::max())));
    } else {
        gate.opening_action = 0;
        gate.hold_time = 0;
    }
    if (type != 0 && type != 2) {
        gate.wiegand_protocol = 0;
        gate.public_access_card = 0;
        gate.card_range_start = 0;
        gate.card_range_end = 0;
    }
    door.gate_control = gate;
    return door;
}

void OpeningConditions::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    const int target = targetOf(targetId);
    TelvarSetFacePanelOpenDoorParamRequestMessage request;
    request.device_id = target;
    request.open_door_param = formRecord();
    const int loadedCode = request.open_door_param.verify_mode;
    write<TelvarSetFacePanelOpenDoorParamResponseMessage>(request, target, LogKind::SetOpeningConditions,
                                                          [this, target, loadedCode] {
                                                              if (target == deviceId())
                                                                  m_loadedVerifyCode = loadedCode;
                                                          });
}
