#include "devconfig/facepanel/accesscontrolconditions.h"

#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kOutput = 1;
constexpr int kInput = 3;
constexpr int kMaxPulseWidth = 10000;      // microseconds
constexpr int kMaxPulseInterval = 100000;  // microseconds

const char *const kOutputRows[] = {"labelPulseWidth", "lineEditPulseWidth", "label_7",
                                   "labelPulseInterval", "lineEditPulseInterval", "label_8"};
const char *const kCommonRows[] = {"labelWiegandDigit", "comboBoxWiegandDigit", "labelWiegandFormat",
                                   "comboBoxWiegandFormat", "labelType", "comboBoxType"};

} // namespace

AccessControlConditions::AccessControlConditions(QWidget *parent) : FacePanelTab(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AccessControlConditions"));
    buildForm();
    initForm();
    QMetaObject::connectSlotsByName(this);
    // A failed read leaves no terminal: nothing of the one before stays shown.
    connect(this, &FacePanelTab::loaded, this, [this](bool ok) {
        if (ok)
            return;
        m_loaded.reset();
        m_inputDigits.clear();
        m_inputFormats.clear();
        m_outputDigits.clear();
        m_outputFormats.clear();
        for (QCheckBox *box : {m_bodyTemperature, m_mask, m_visitor})
            box->setChecked(false);
        const QSignalBlocker block(m_model);
        m_model->setCurrentIndex(-1);
        m_pulseWidth->clear();
        m_pulseInterval->clear();
        showModel();
    });
}

AccessControlConditions::~AccessControlConditions() = default;

void AccessControlConditions::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    auto make = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto strip = [&](const char *name, const char *title, const char *titleKey, const char *note) {
        auto *w = make(new QWidget(this), name);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(heading(w, title, titleKey), 1);
        row->addWidget(make(new QLabel(w), note));
        return w;
    };
    int row = 0;
    grid->addWidget(strip("widgetUnlockingConditions", "labelUnlockingConditions", "TK_UnlockingConditions",
                          "labelEnsureOnAttributeAnalysis_2"),
                    row++, 0, 1, 3);
    auto *modes = make(new QWidget(this), "widget_26");
    auto *modeRow = new QHBoxLayout(modes);
    m_bodyTemperature = make(new QCheckBox(modes), "checkBoxOpenBodyTemperatureAccessControlMde");
    m_mask = make(new QCheckBox(modes), "checkBoxOpenMaskAccessControlMode");
    m_visitor = make(new QCheckBox(modes), "checkBoxOpenVisitorAccessControlMode");
    modeRow->addWidget(m_bodyTemperature);
    modeRow->addWidget(make(new QLabel(modes), "labelSpacing_6"));
    modeRow->addWidget(m_mask);
    modeRow->addWidget(make(new QLabel(modes), "labelSpacing_7"));
    modeRow->addWidget(m_visitor);
    modeRow->addStretch(1);
    grid->addWidget(modes, row++, 0, 1, 3);
    grid->addWidget(strip("widgetUnlockingConditions_2", "labelWiegandSetting", "TK_WiegandSetting",
                          "labelEnsureOnAttributeAnalysis_3"),
                    row++, 0, 1, 3);
    auto combo = [&](const char *name) {
        auto *c = make(new QComboBox(this), name);
        c->setMinimumWidth(240);
        return c;
    };
    m_model = combo("comboBoxWiegandModel");
    addRow(grid, row++, "labelWiegandModel", "TK_WiegandModel", m_model)->setIndent(16);
    m_digits = combo("comboBoxWiegandDigit");
    addRow(grid, row++, "labelWiegandDigit", "TK_WiegandDigit", m_digits)->setIndent(16);
    m_format = combo("comboBoxWiegandFormat");
    addRow(grid, row++, "labelWiegandFormat", "TK_WiegandFormat", m_format)->setIndent(16);
    m_pulseWidth = make(new QLineEdit(this), "lineEditPulseWidth");
    m_pulseWidth->setMaximumWidth(240);
    // The label shows its key with the unit; addRow's relabelling is set in
    // retranslateUi.
    auto *widthLabel = make(new QLabel(this), "labelPulseWidth");
    widthLabel->setIndent(16);
    grid->addWidget(widthLabel, row, 0);
    grid->addWidget(m_pulseWidth, row, 1);
    grid->addWidget(make(new QLabel(QStringLiteral("(0-10000)"), this), "label_7"), row++, 2);
    m_pulseInterval = make(new QLineEdit(this), "lineEditPulseInterval");
    m_pulseInterval->setMaximumWidth(240);
    auto *intervalLabel = make(new QLabel(this), "labelPulseInterval");
    intervalLabel->setIndent(16);
    grid->addWidget(intervalLabel, row, 0);
    grid->addWidget(m_pulseInterval, row, 1);
    grid->addWidget(make(new QLabel(QStringLiteral("(0-100000)"), this), "label_8"), row++, 2);
    m_type = combo("comboBoxType");
    addRow(grid, row++, "labelType", "TK_Type", m_type)->setIndent(16);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

void AccessControlConditions::initForm()
{
    // The hints and the validators say the same ranges.
    m_pulseWidth->setValidator(new QIntValidator(0, kMaxPulseWidth, this));
    m_pulseInterval->setValidator(new QIntValidator(0, kMaxPulseInterval, this));
    {
        const QSignalBlocker block(m_model);
        m_model->addItem(QString(), 0);
        m_model->addItem(QString(), kOutput);
        m_model->addItem(QString(), kInput);
    }
    m_type->addItem(QString(), 0);
    m_type->addItem(QString(), 1);
    retranslateUi();
    showModel();
}

void AccessControlConditions::retranslateUi()
{
    retranslateLabels();
    const auto t = [](const char *key) { return facePanelText(key); };
    // In place: the choices and the lists of the terminal stay.
    relabel(m_model, {t("TK_WiegandClose"), t("TK_WiegandOutput"), t("TK_WiegandInput")});
    relabel(m_type, {t("TK_WorkNumber"), t("TK_CardNumber")});
    m_bodyTemperature->setText(t("TK_OpenBodyTemperatureAccessControlMde"));
    m_mask->setText(t("TK_OpenMaskAccessControlMode"));
    m_visitor->setText(t("TK_OpenVisitorAccessControlMode"));
    findChild<QLabel *>(QStringLiteral("labelEnsureOnAttributeAnalysis_2"))
            ->setText(QStringLiteral("  (") + t("TK_EnsureOnAttributeAnalysis") + QStringLiteral(")"));
    findChild<QLabel *>(QStringLiteral("labelPulseWidth"))->setText(t("TK_PulseWidth") + QStringLiteral("(us)"));
    findChild<QLabel *>(QStringLiteral("labelPulseInterval"))->setText(t("TK_PulseInterval") + QStringLiteral("(us)"));
}

QList<int> AccessControlConditions::offeredDigits(int model) const
{
    return model == kInput ? m_inputDigits : model == kOutput ? m_outputDigits : QList<int>();
}

QStringList AccessControlConditions::offeredFormats(int model) const
{
    return model == kInput ? m_inputFormats : model == kOutput ? m_outputFormats : QStringList();
}

void AccessControlConditions::on_comboBoxWiegandModel_currentIndexChanged(int)
{
    showModel();
}

void AccessControlConditions::showModel()
{
    m_digits->clear();
    m_format->clear();
    const int model = m_model->currentIndex() < 0 ? -1 : m_model->currentData().toInt();
    const bool output = model == kOutput;
    const bool input = model == kInput;
    for (const char *name : kCommonRows)
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(output || input);
    for (const char *name : kOutputRows)
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(output);
    if (!output && !input)
        return;
    // Refilled from the settings read, not from earlier choices.
    const TelvarFacePanelWeigandConfig c = m_loaded ? *m_loaded : TelvarFacePanelWeigandConfig();
    const int digits = output ? c.get_outputDigits() : c.get_inputDigits();
    const QString format = QString::fromStdString(output ? c.get_outputFormat() : c.get_inputFormat());
    QList<int> digitList = offeredDigits(model);
    QStringList formatList = offeredFormats(model);
    // A stored value the terminal does not offer is listed, so it stays.
    if (m_loaded && digits >= 0 && !digitList.contains(digits))
        digitList << digits;
    if (m_loaded && !format.isEmpty() && !formatList.contains(format))
        formatList << format;
    for (const int d : digitList)
        m_digits->addItem(QString::number(d));
    m_format->addItems(formatList);
    m_digits->setCurrentIndex(m_digits->findText(QString::number(digits)));
    m_format->setCurrentIndex(m_format->findText(format));
    m_type->setCurrentIndex(m_type->findData(output ? c.get_outputType() : c.get_inputType()));
    if (output) {
        m_pulseWidth->setText(c.get_pulseWidth() < 0 ? QString() : QString::number(c.get_pulseWidth()));
        m_pulseInterval->setText(c.get_pulseInterval() < 0 ? QString() : QString::number(c.get_pulseInterval()));
    }
}

void AccessControlConditions::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    if (!device) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    TelvarGetFacePanelAccessControlConfigRequestMessage request;
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.deviceId = deviceId;
    read<TelvarGetFacePanelAccessControlConfigResponseMessage>(
            request, deviceId, [this](TelvarGetFacePanelAccessControlConfigResponseMessage &answer) {
                m_bodyTemperature->setChecked(answer.get_openBodyTemperatureMode());
                m_mask->setChecked(answer.get_openMaskMode());
                m_visitor->setChecked(answer.get_openVisitorMode());
                m_inputDigits.clear();
                m_inputFormats.clear();
                m_outputDigits.clear();
                m_outputFormats.clear();
                for (const FacePanelWeigandAbility &a : answer.get_weigandAbilities()) {
                    QList<int> *digits = a.get_model() == kInput ? &m_inputDigits : a.get_model() == kOutput ? &m_outputDigits : nullptr;
                    QStringList *formats = a.get_model() == kInput ? &m_inputFormats : a.get_model() == kOutput ? &m_outputFormats : nullptr;
                    if (!digits)
                        continue;
                    if (!digits->contains(a.get_digits()))
                        *digits << a.get_digits();
                    const QString format = QString::fromStdString(a.get_format());
                    if (!formats->contains(format))
                        *formats << format;
                }
                m_loaded = std::make_unique<TelvarFacePanelWeigandConfig>(answer.get_weigandConfig());
                const QSignalBlocker block(m_model);
                m_model->setCurrentIndex(m_model->findData(m_loaded->get_model()));
                showModel();
            });
}

TelvarFacePanelWeigandConfig AccessControlConditions::formConfig() const
{
    TelvarFacePanelWeigandConfig c = m_loaded ? *m_loaded : TelvarFacePanelWeigandConfig();
    if (m_model->currentIndex() < 0)
        return c;
    c.model = m_model->currentData().toInt();
    const int type = m_type->currentIndex() < 0 ? -1 : m_type->currentData().toInt();
    const int digits = m_digits->currentText().toInt();
    const std::string format = m_format->currentText().toStdString();
    // Only the shown model's half; the other goes back as read.
    if (c.model == kOutput) {
        if (type >= 0)
            c.outputType = type;
        c.outputDigits = digits;
        c.outputFormat = format;
        c.pulseWidth = m_pulseWidth->text().toInt();
        c.pulseInterval = m_pulseInterval->text().toInt();
    } else if (c.model == kInput) {
        if (type >= 0)
            c.inputType = type;
        c.inputDigits = digits;
        c.inputFormat = format;
    }
    return c;
}

void AccessControlConditions::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    const int target = targetOf(targetId);
    const TelvarDevice *device = SessionDevices::getDevicesById(target);
    if (!device) {
        qDebug() << "AccessControlConditions: no device" << target << "to write";
        reportApplyOutcome(ApplyOutcome::Skipped);
        return;
    }
    const TelvarFacePanelWeigandConfig config = formConfig();
    if (config.get_model() == kOutput) {
        // An empty entry is 0.
        bool ok = m_pulseWidth->text().isEmpty();
        const int width = ok ? 0 : m_pulseWidth->text().toInt(&ok);
        if (!ok || width < 0 || width > kMaxPulseWidth) {
            refuse(findChild<QLabel *>(QStringLiteral("labelPulseWidth"))->text() + QStringLiteral(": (0-10000)"));
            return;
        }
        ok = m_pulseInterval->text().isEmpty();
        const int interval = ok ? 0 : m_pulseInterval->text().toInt(&ok);
        if (!ok || interval < 0 || interval > kMaxPulseInterval) {
            refuse(findChild<QLabel *>(QStringLiteral("labelPulseInterval"))->text() + QStringLiteral(": (0-100000)"));
            return;
        }
    }
    if ((config.get_model() == kOutput || config.get_model() == kInput)
        && (m_digits->currentIndex() < 0 || m_format->currentIndex() < 0)) {
        refuse(facePanelText(m_digits->currentIndex() < 0 ? "TK_WiegandDigit" : "TK_WiegandFormat") + QStringLiteral(": ")
               + facePanelText("TK_NotChosen"));
        return;
    }
    TelvarSetFacePanelAccessControlConfigRequestMessage request;
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.deviceId = target;
    request.openBodyTemperatureMode = m_bodyTemperature->isChecked();
    request.openMaskMode = m_mask->isChecked();
    request.openVisitorMode = m_visitor->isChecked();
    request.setWeigandConfig(config);
    write<TelvarSetFacePanelAccessControlConfigResponseMessage>(request, target, LogKind::SetFacePanelTerminal);
}
