#include "devconfig/facepanel/panelmachinesetting.h"

#include "devconfig/facepanel/panelmachinescenes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/fieldbinding.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/facepanel/facepanelupload.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDebug>
#include <QtCore/QRegExp>
#include <QtGui/QRegExpValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace {

// Float thresholds come back with their rounding; bounds are inclusive.
constexpr double kEpsilon = 1e-4;

const char *const kLanguages[] = {
        "TK_English", "TK_SimplifiedChinese", "TK_TraditionalChinese", "TK_Portuguese", "TK_Korean",
        "TK_Russian", "TK_Japanese", "TK_Italian", "TK_Spanish", "TK_German",
        "TK_French", "TK_Turkish", "TK_Polish", "TK_Romanian",
};

// The check boxes and the record's flags they show.
const std::pair<const char *, const char *> kFlags[] = {
        {"checkBoxDisplayIPAddress", "display_ip_address"},
        {"checkBoxShowFaceBox", "show_face_box"},
        {"checkBoxDisplayRegPeopleSum", "display_reg_people_sum"},
        {"checkBoxIdentifyTheBestAreas", "identify_best_areas"},
        {"checkBoxDisplayRecognitionResults", "display_recognition_results"},
        {"checkBoxShowBodyTemperature", "show_body_temperature"},
        {"checkBoxDisplayInfraredImage", "display_infrared_image"},
        {"checkBoxOpenEarlyWarningOfSinglePersonTime", "early_warning_single_person_time"},
        {"checkBoxOpenLivingCertification", "living_certification"},
        {"checkBoxOpenPuCompareStrangerAlarm", "stranger_alarm"},
};

const std::pair<const char *, const char *> kFlagTexts[] = {
        {"checkBoxDisplayIPAddress", "TK_DisplayIPAddress"},
        {"checkBoxDisplayRegPeopleSum", "TK_DisplayRegPeopleSum"},
        {"checkBoxShowFaceBox", "TK_ShowFaceBox"},
        {"checkBoxIdentifyTheBestAreas", "TK_IdentifyTheBestAreas"},
        {"checkBoxDisplayRecognitionResults", "TK_DisplayRecognitionResults"},
        {"checkBoxShowBodyTemperature", "TK_ShowBodyTemperature"},
        {"checkBoxDisplayInfraredImage", "TK_DisplayInfraredImage"},
        {"checkBoxOpenEarlyWarningOfSinglePersonTime", "TK_OpenEarlyWarningOfSinglePersonTime"},
        {"checkBoxOpenLivingCertification", "TK_OpenLivingCertification"},
        {"checkBoxOpenPuCompareStrangerAlarm", "TK_OpenPuCompareStrangerAlarm"},
};

QString twoDecimals(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

PanelMachineSetting::PanelMachineSetting(QWidget *parent)
    : FacePanelTab(parent)
{
    setObjectName(QStringLiteral("PanelMachineSetting"));
    buildForm();
    connect(m_sceneSections, &PanelMachineScenes::shown, this, &PanelMachineSetting::scenesShown);
    connect(m_sceneSections, &PanelMachineScenes::refused, this, [this](const QString &text) { showMessage(text, 2); });
    initForm();
    QMetaObject::connectSlotsByName(this);
    // A failed read leaves no terminal: nothing of the one before stays shown.
    connect(this, &FacePanelTab::loaded, this, [this](bool ok) {
        if (!ok)
            clearForm();
    });
}

void PanelMachineSetting::clearForm()
{
    m_loaded.reset();
    for (QComboBox *box : {m_language, m_voice, m_fillLight, m_screen, m_style}) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(-1);
    }
    for (QLineEdit *edit : {m_lower, m_upper, m_calibration})
        edit->clear();
    m_sceneSections->clear();
}

bool PanelMachineSetting::scenesLoading() const
{
    return m_sceneSections->loading();
}

QString PanelMachineSetting::scenePicture(int sceneType) const
{
    return m_sceneSections->picture(sceneType);
}

QString PanelMachineSetting::sceneTone(int sceneType) const
{
    return m_sceneSections->tone(sceneType);
}

PanelMachineSetting::~PanelMachineSetting() = default;

// ---- temperatures ----

double PanelMachineSetting::shownCalibration(int unit, double offset)
{
    return unit == 0 ? offset * 1.8 + 32 : offset;
}

double PanelMachineSetting::calibrationOffset(int unit, double shown)
{
    return unit == 0 ? (shown - 32) / 1.8 : shown;
}

double PanelMachineSetting::convertShown(int from, int to, double value)
{
    if (from == 0 && to == 1)
        return (value - 32) / 1.8;
    if (from == 1 && to == 0)
        return value * 1.8 + 32;
    return value;
}

QString PanelMachineSetting::temperatureRefusal(int unit, double lower, double upper, double offset)
{
    if (unit != 0 && unit != 1)
        return QString();
    const double lo = unit == 0 ? 86 : 30;
    const double hi = unit == 0 ? 113 : 45;
    const auto fits = [](double v, double a, double b) { return v >= a - kEpsilon && v <= b + kEpsilon; };
    if (!fits(lower, lo, hi))
        return QStringLiteral("lineEditTemperatureMonitoringThresholdLowerLimit");
    if (!fits(upper, lo, hi))
        return QStringLiteral("lineEditTemperatureMonitoringThresholdUpperLimit");
    if (!fits(offset, -0.5, 0.5))
        return QStringLiteral("lineEditBodyTemperatureCalibration");
    return QString();
}

void PanelMachineSetting::setTemperatureUnit(int unit)
{
    if (unit != 0 && unit != 1)
        return;
    const QString degree = unit == 0 ? QStringLiteral("°F") : QStringLiteral("°C");
    for (const char *name : {"labelFahrenheitDegree1", "labelFahrenheitDegree2", "labelCentigrade"})
        findChild<QLabel *>(QString::fromLatin1(name))->setText(degree);
    const QString range = unit == 0 ? QStringLiteral("(86.0 ~ 113.0)") : QStringLiteral("(30.0 ~ 45.0)");
    findChild<QLabel *>(QStringLiteral("labelTemperatureRange1"))->setText(range);
    findChild<QLabel *>(QStringLiteral("labelTemperatureRange2"))->setText(range);
    findChild<QLabel *>(QStringLiteral("labelTemperatureRange3"))
            ->setText(unit == 0 ? QStringLiteral("(31.1 ~ 32.9)") : QStringLiteral("(-0.5 ~ 0.5)"));
    m_lower->setValidator(unit == 0 ? m_thresholdF : m_thresholdC);
    m_upper->setValidator(unit == 0 ? m_thresholdF : m_thresholdC);
    m_calibration->setValidator(unit == 0 ? m_calibrationF : m_calibrationC);
}

void PanelMachineSetting::showTemperatures(double lower, double upper, double calibration)
{
    m_lower->setText(twoDecimals(lower));
    m_upper->setText(twoDecimals(upper));
    m_calibration->setText(twoDecimals(calibration));
}

void PanelMachineSetting::on_comboBoxUnitTemperature_activated(int index)
{
    const int unit = m_unit->itemData(index).toInt();
    setTemperatureUnit(unit);
    // Always from the loaded values, so switching back and forth loses nothing.
    showTemperatures(convertShown(m_loadedUnit, unit, m_loadedLower),
                     convertShown(m_loadedUnit, unit, m_loadedUpper),
                     convertShown(m_loadedUnit, unit, m_loadedCalibration));
}

void PanelMachineSetting::slots_SliderVolumeValueChangedSlot(int value)
{
    const QSignalBlocker a(m_volumeSlider);
    m_volumeSlider->setValue(value);
    m_volume->setValue(value);
}

// ---- the form ----

void PanelMachineSetting::initForm()
{
    for (int v = 0; v < int(std::size(kLanguages)); ++v)
        m_language->addItem(QString(), v);
    m_voice->addItem(QString(), 0);
    m_voice->addItem(QString(), 1);
    for (int v = 0; v < 3; ++v)
        m_fillLight->addItem(QString(), v);
    m_screen->addItem(QString(), 0);
    m_screen->addItem(QString(), 2);
    for (int v = 1; v <= 3; ++v)
        m_style->addItem(QString(), v);
    m_unit->addItem(QString(), 0);
    m_unit->addItem(QString(), 1);
    m_unit->setCurrentIndex(1);
    m_volume->setRange(0, 100);
    m_volumeSlider->setRange(0, 100);
    connect(m_volume, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PanelMachineSetting::slots_SliderVolumeValueChangedSlot);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &PanelMachineSetting::slots_SliderVolumeValueChangedSlot);
    m_thresholdF = new QRegExpValidator(
            QRegExp(QStringLiteral("^([8-9][6-9]?(\\.\\d{1,2})|9[0-9]?(\\.\\d{1,2})|1[0-1][0-2]?(\\.\\d{1,2})|113?(\\.[0-0]{1,2}))?$")),
            this);
    m_thresholdC = new QRegExpValidator(
            QRegExp(QStringLiteral("^(3[0-9]?(\\.\\d{1,2})|4[0-4]?(\\.\\d{1,2})|45?(\\.[0-0]{1,2}))?$")), this);
    m_calibrationC = new QRegExpValidator(
            QRegExp(QStringLiteral("^-?(0?(\\.[0-4][0-9]{1,1}))|-?(0?(\\.[0-5][0-0]{1,1}))|(0?(\\.[0-4][0-9]{1,1}))|(0?(\\.[0-5][0-0]{1,1}))?$")),
            this);
    m_calibrationF = new QRegExpValidator(
            QRegExp(QStringLiteral("^(31?(\\.[1-9][0-9]{1,1}))|(32?(\\.[0-8][0-9]{1,1}))|(32?(\\.[9-9]0{1,1}))?$")), this);
    setTemperatureUnit(m_unit->currentData().toInt());
    std::vector<FieldRow> rows = {
            FieldRow("comboBoxLanguage", "language", FieldKind::ComboData),
            FieldRow("comboBoxVoiceGender", "voice_gender", FieldKind::ComboData),
            FieldRow("comboBoxUnitTemperature", "temperature_unit", FieldKind::ComboData),
            FieldRow("spinBoxVolume", "volume", FieldKind::SpinBox),
            FieldRow("comboBoxFillLightMode", "fill_light_mode", FieldKind::ComboData),
            FieldRow("comboBoxDisplayScreenMode", "display_screen_mode", FieldKind::ComboData),
            FieldRow("comboBoxUISytle", "ui_style", FieldKind::ComboData),
    };
    for (const auto &f : kFlags)
        rows.emplace_back(f.first, f.second, FieldKind::CheckBox);
    m_binding = new FieldBinding(this, rows);
    retranslateUi();
}

void PanelMachineSetting::retranslateUi()
{
    retranslateLabels();
    const auto t = [](const char *key) { return facePanelText(key); };
    QStringList languages;
    for (const char *key : kLanguages)
        languages << t(key);
    // In place: every loaded and edited choice stays.
    relabel(m_language, languages);
    relabel(m_voice, {t("TK_Male"), t("TK_female")});
    relabel(m_fillLight, {t("TK_InductionBright"), t("TK_Everbright"), t("TK_Auto")});
    relabel(m_screen, {t("TK_Everbright"), t("TK_InductionBright")});
    relabel(m_style, {t("TK_SimpleStyle"), t("TK_FullScreenTemperatureSensingImageStyle"),
                      t("TK_TemperatureLargeFontStyle")});
    relabel(m_unit, {t("TK_FahrenheitUnit"), t("TK_Celsius")});
    for (const auto &f : kFlagTexts)
        findChild<QCheckBox *>(QString::fromLatin1(f.first))->setText(t(f.second));
    findChild<QLabel *>(QStringLiteral("labelEnsureOnAttributeAnalysis"))
            ->setText(QStringLiteral("  (") + t("TK_EnsureOnAttributeAnalysis") + QStringLiteral(")"));
    m_sceneSections->retranslate();
}

// ---- load ----

void PanelMachineSetting::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    TelvarGetFacePanelSetUpRequestMessage request;
    request.device_id = deviceId;
    read<TelvarGetFacePanelSetUpResponseMessage>(request, deviceId, [this](TelvarGetFacePanelSetUpResponseMessage &answer) {
        const TelvarFacePanelSetUpParam &p = answer.get_setup_param();
        m_loaded = std::make_unique<TelvarFacePanelSetUpParam>(p);
        // A value outside its list leaves the list without a choice, and
        // goes back as loaded.
        for (QComboBox *box : {m_language, m_voice, m_fillLight, m_screen, m_style, m_unit}) {
            const QSignalBlocker block(box);
            box->setCurrentIndex(-1);
        }
        m_binding->load(p);
        slots_SliderVolumeValueChangedSlot(m_volume->value());
        m_loadedUnit = p.get_temperature_unit();
        m_loadedLower = p.get_temperature_lower_limit();
        m_loadedUpper = p.get_temperature_upper_limit();
        m_loadedCalibration = shownCalibration(m_loadedUnit, p.get_temperature_calibration());
        setTemperatureUnit(m_loadedUnit);
        showTemperatures(m_loadedLower, m_loadedUpper, m_loadedCalibration);
        // Another terminal's files are not this one's.
        m_sceneSections->clear();
        m_sceneSections->load(p.get_scenes());
    });
}

// ---- save ----

TelvarFacePanelSetUpParam PanelMachineSetting::formRecord() const
{
    TelvarFacePanelSetUpParam p = m_loaded ? *m_loaded : TelvarFacePanelSetUpParam();
    m_binding->store(p);
    p.temperature_lower_limit = m_lower->text().toFloat();
    p.temperature_upper_limit = m_upper->text().toFloat();
    const int unit = m_unit->currentIndex() < 0 ? -1 : m_unit->currentData().toInt();
    p.temperature_calibration = float(calibrationOffset(unit, m_calibration->text().toDouble()));
    p.reserved_int1 = 0;
    p.scenes = m_sceneSections->entries(m_loaded ? m_loaded->get_scenes() : std::vector<TelvarFacePanelSceneParam>());
    return p;
}

bool PanelMachineSetting::refuseForm()
{
    const int unit = m_unit->currentIndex() < 0 ? -1 : m_unit->currentData().toInt();
    const QString field = temperatureRefusal(unit, m_lower->text().toDouble(), m_upper->text().toDouble(),
                                             calibrationOffset(unit, m_calibration->text().toDouble()));
    if (!field.isEmpty()) {
        const QString caption = field == QLatin1String("lineEditTemperatureMonitoringThresholdLowerLimit")
                ? facePanelText("TK_TemperatureMonitoringThresholdLowerLimit")
                : field == QLatin1String("lineEditTemperatureMonitoringThresholdUpperLimit")
                ? facePanelText("TK_TemperatureMonitoringThresholdUpperLimit")
                : facePanelText("TK_BodyTemperatureCalibration");
        refuse(caption + QStringLiteral(": ") + facePanelText("TK_TemperatureTip"));
        return true;
    }
    const QString files = m_sceneSections->refusal();
    if (!files.isEmpty()) {
        refuse(files);
        return true;
    }
    return false;
}

void PanelMachineSetting::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    if (scenesLoading()) {
        refuse(facePanelText("TK_SceneFilesLoading"));
        return;
    }
    const int target = targetOf(targetId);
    if (!SessionDevices::getDevicesById(target)) {
        qDebug() << "PanelMachineSetting: no device" << target << "to write";
        reportApplyOutcome(ApplyOutcome::Skipped);
        return;
    }
    // The targets of one save (a copy to several) share its uploads.
    if (m_uploader && m_uploader->isRunning()) {
        m_waiting.push_back(target);
        reportApplyOutcome(ApplyOutcome::Sent);
        return;
    }
    if (refuseForm())
        return;
    m_pending = std::make_unique<TelvarFacePanelSetUpParam>(formRecord());
    const QStringList files = m_sceneSections->files();
    if (files.isEmpty()) {
        send(target, *m_pending);
        return;
    }
    if (!m_uploader) {
        m_uploader = new FacePanelUpload(this);
        connect(m_uploader, &FacePanelUpload::finished, this, &PanelMachineSetting::uploadsEnded);
    }
    m_waiting = {target};
    reportApplyOutcome(ApplyOutcome::Sent);
    m_uploader->start(files);
}

void PanelMachineSetting::uploadsEnded(bool ok, const QString &error, const QStringList &)
{
    const std::vector<int> targets = std::move(m_waiting);
    m_waiting.clear();
    if (!ok) {
        // Nothing goes: a terminal would name files the platform lacks.
        const QString reason = facePanelText("TK_SceneUploadFailed") + error;
        for (const int target : targets) {
            if (target == deviceId())
                showMessage(reason, 2);
            else
                Q_EMIT copyRefused(target, reason);
            Q_EMIT applied(false, target);
        }
        return;
    }
    for (const int target : targets)
        send(target, *m_pending);
}

void PanelMachineSetting::send(int target, const TelvarFacePanelSetUpParam &record)
{
    TelvarSetFacePanelSetUpRequestMessage request;
    request.device_id = target;
    request.setup_param = record;
    write<TelvarSetFacePanelSetUpResponseMessage>(request, target, LogKind::SetFacePanelTerminal);
}
