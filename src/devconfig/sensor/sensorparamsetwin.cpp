#include "devconfig/sensor/sensorparamsetwin.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/appstylehelper.h"
#include "clientlib/daxclient.h"
#include "clientlib/daxclientdeviceparammanager.h"
#include "clientlib/qssformathelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/sensor/sensorschemewidget.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "dm/devicerecords.h"

#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>

#include <array>
#include <functional>
#include <iterator>
#include <map>

namespace {

constexpr int kItemDataRole = Qt::UserRole + 1;
constexpr int kPauseMs = 300;

// Flat-field correction presses, numbered 1 to 8 per button across every
// sensor page of the process.
int g_shutterCorrectionCounter = 1;
int g_backgroundCorrectionCounter = 1;

int nextCorrection(int &counter)
{
    if (counter == 9)
        counter = 1;
    return counter++;
}

const char *const kGroupKeys[] = {"TK_TimeSegment", "TK_Image",        "TK_Scene",      "TK_PseudoColor",
                                  "TK_FFCControl",  "TK_Exposure",     "TK_WhiteBalance", "TK_DayNight",
                                  "TK_NoiseReduction", "TK_ImageEnhance"};

const char *const kPaletteKeys[] = {
    "TK_WhiteHotThermal", "TK_BlackHotThermal", "TK_RainbowThermal", "TK_IronbowThermal", "TK_HSVThermal",
    "TK_BoneThermal",     "TK_CoolThermal",     "TK_CopperThermal",  "TK_FireHotThermal", "TK_PinkThermal",
    "TK_SpringThermal",   "TK_SummerThermal",   "TK_AutumnThermal",  "TK_WinterThermal",  "TK_JetThermal",
    "TK_FlameThermal",    "TK_RosebengalThermal"};

const char *const kShutters[] = {"1/1",   "1/2",   "1/5",    "1/10",    "1/12.5",  "1/15",   "1/20",
                                 "1/25",  "1/30",  "1/50",   "1/60",    "1/100",   "1/120",  "1/125",
                                 "1/150", "1/200", "1/250",  "1/500",   "1/1000",  "1/2000", "1/5000",
                                 "1/10000", "1/20000", "1/50000", "1/100000", "1/200000"};

using TextOf = QString (*)(int);

QString keyText(const std::map<int, const char *> &keys, int code)
{
    const auto it = keys.find(code);
    return it == keys.end() ? QString() : AppLanguageTr::translate(it->second);
}

QString sceneText(int v)
{
    return keyText({{0, "TK_Indoor"}, {1, "TK_Outdoor"}}, v);
}

QString mirrorText(int v)
{
    if (v == 3)
        return AppLanguageTr::translate("TK_Horizontal") + QLatin1Char('+') + AppLanguageTr::translate("TK_Vertical");
    return keyText({{0, "TK_Normal"}, {1, "TK_Horizontal"}, {2, "TK_Vertical"}}, v);
}

QString dayNightText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_DayMode"}, {2, "TK_NightMode"}, {3, "TK_Timing"}}, v);
}

QString autoManualText(int v)
{
    return keyText({{1, "TK_Auto"}, {2, "TK_Manual"}}, v);
}

QString meteringText(int v)
{
    return keyText({{0, "TK_CenterPoint"}, {1, "TK_CenterArea"}, {4, "TK_OverallSituation"}}, v);
}

QString exposureText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_Manual"}, {2, "TK_ShutterPriority"}}, v);
}

QString irisText(int v)
{
    return keyText({{0, "TK_AllOpen"}, {1, "TK_Auto"}}, v);
}

QString wbText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_TungstenLamp"}, {2, "TK_FluorescentLamp"}, {3, "TK_Daylight"},
                    {4, "TK_Shadow"}, {9, "TK_Manual"}},
                   v);
}

QString hourText(int v)
{
    return v >= 0 && v <= 23 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString();
}

QString shutterText(int v)
{
    return v >= 0 && v < int(std::size(kShutters)) ? QString::fromLatin1(kShutters[v]) : QString();
}

int minuteOfIndex(int index)
{
    return index >= 0 && index <= 5 ? index * 10 : 0;
}

// Each value at position value (past the end: appended), then select.
void putChoice(QComboBox *combo, const std::vector<int> &list, TextOf text, int select)
{
    combo->clear();
    for (const int v : list)
        combo->insertItem(v, text(v));
    combo->setCurrentIndex(select);
}

void putRange(QSlider *slider, QLineEdit *edit, int value, int min, int max, bool validator = true)
{
    slider->setRange(min, max);
    slider->setValue(value);
    edit->setText(QString::number(value));
    if (validator) {
        const QValidator *old = edit->validator();
        edit->setValidator(new QIntValidator(min, max, edit));
        delete old;
    }
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// One connection of a handler, or none: detach first, so repeated fills
// never stack connections.
template<class Sender, class Signal, class Receiver, class Slot>
void hook(bool attach, Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    QObject::disconnect(sender, signal, receiver, slot);
    if (attach)
        QObject::connect(sender, signal, receiver, slot);
}

const auto kComboChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);

} // namespace

SensorParamSetWin::SensorParamSetWin(QWidget *parent) : BaseWidget(parent), m_ui(new Ui_SensorParamSetWin)
{
    qRegisterMetaType<TelvarTimeSegmentParam>("TelvarTimeSegmentParam");
    qRegisterMetaType<TelvarNodeColorModeParam>("TelvarNodeColorModeParam");
    qRegisterMetaType<TelvarFFCControlParam>("TelvarFFCControlParam");
    m_ui->setupUi(this);
    initForm();
}

SensorParamSetWin::~SensorParamSetWin()
{
    delete m_schemeWidget;
}

void SensorParamSetWin::resetCorrectionCounters()
{
    g_shutterCorrectionCounter = 1;
    g_backgroundCorrectionCounter = 1;
}

QTimer *SensorParamSetWin::groupTimer(int group) const
{
    return group >= 0 && group < GroupCount ? m_timers[group] : nullptr;
}

void SensorParamSetWin::initForm()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.ZoomFocusingWidget->hide();
    ui.SchemeSwitch->hide();
    if (!m_blockOverlay) {
        m_blockOverlay = new BaseWidget(this);
        m_blockOverlay->setObjectName(QStringLiteral("blockOverlay"));
        m_blockOverlay->setAttribute(Qt::WA_StyledBackground);
        QColor colour = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_1"));
        if (!colour.isValid())
            colour = QColor(30, 32, 40);
        colour.setAlphaF(0.6);
        m_blockOverlay->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4);")
                                              .arg(colour.red())
                                              .arg(colour.green())
                                              .arg(colour.blue())
                                              .arg(colour.alpha()));
        m_blockOverlay->hide();
    }
    for (QFrame *line : ui.lines)
        AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(ui.CorridorInfo, 11);
    AppStyleHelper::updateWidgetStyle(ui.TempShowSwitch, 19);
    retranslateUi();
    ui.scrollArea->setFrameShape(QFrame::NoFrame);
    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hook(true, ui.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &SensorParamSetWin::slot_valueChanged);
    hook(true, ui.SchemeSwitch, &QPushButton::clicked, this, &SensorParamSetWin::slot_createSchemeSwitchWin);
}

// ---- texts ----

void SensorParamSetWin::retranslateUi()
{
    if (!m_ui)
        return;
    Ui_SensorParamSetWin &ui = *m_ui;
    const std::pair<QWidget *, const char *> texts[] = {
        {ui.SchemeSwitch, "TK_TimeSegment"},
        {ui.TimeSwitchText, "TK_TimeSegment"}, {ui.TimeUse, "TK_Use"}, {ui.StartTimeText, "TK_StartTime"},
        {ui.EndTimeText, "TK_EndTime"}, {ui.ImageTitle, "TK_Image"}, {ui.BrightnessText, "TK_Brightness"},
        {ui.SharpnessText, "TK_Sharpness"}, {ui.SaturationText, "TK_Saturation"}, {ui.ContrastText, "TK_Contrast"},
        {ui.SceneTitle, "TK_Scene"}, {ui.SceneText, "TK_Scene"}, {ui.MirrorText, "TK_Mirror"},
        {ui.AisleModeEnable, "TK_AisleMode"}, {ui.CorridorInfo, "TK_CorridorInfo"},
        {ui.PseudoColorText, "TK_PseudoColor"}, {ui.PseudoColorModeText, "TK_PseudoColorMode"},
        {ui.TempShowText, "TK_TempStripShow"}, {ui.ExposureTitle, "TK_Exposure"},
        {ui.ExposureText, "TK_ExposureMode"}, {ui.MererText, "TK_Meter"}, {ui.ShutterText, "TK_MaxShutter"},
        {ui.GainText, "TK_MaxGain"}, {ui.IrisText, "TK_Iris"}, {ui.IrisSpeedText, "TK_IrisSpeed"},
        {ui.WhiteBalanceTitle, "TK_WhiteBalance"}, {ui.WBModeText, "TK_Mode"}, {ui.RedGainText, "TK_RedGain"},
        {ui.BlueGainText, "TK_BlueGain"}, {ui.DayNightTitle, "TK_DayNight"}, {ui.DNSetText, "TK_DNSetting"},
        {ui.TransiDNText, "TK_TransiDN"}, {ui.TransiNDText, "TK_TransiND"}, {ui.DelayText, "TK_Delay"},
        {ui.DNTimeText, "TK_DNTime"}, {ui.NDTimeText, "TK_NDTime"}, {ui.IRLedCheckBox, "TK_IRLED"},
        {ui.StrengthText, "TK_Strength"}, {ui.NoiseReductionTitle, "TK_NoiseReduction"},
        {ui.TwoDCheckBox, "TK_TwoDNr"}, {ui.TwoDMaxStrengthText, "TK_MaxStrength"},
        {ui.TwoDManStrengthText, "TK_ManualStrength"}, {ui.ThreeDCheckBox, "TK_ThreeDNr"},
        {ui.ThreeDMaxStrengthText, "TK_MaxStrength"}, {ui.ThreeDManStrengthText, "TK_ManualStrength"},
        {ui.ImageEnhanceTitle, "TK_ImageEnhance"}, {ui.WDRCheckBox, "TK_WDR"}, {ui.HLCCheckBox, "TK_HLC"},
        {ui.BLCCheckBox, "TK_BLC"}, {ui.DeFogCheckBox, "TK_DeFog"}, {ui.AntiCheckBox, "TK_AntiShake"},
        {ui.ZoomFocusingTitle, "TK_ZoomFocusing"}, {ui.DNAutoFpcusEnable, "TK_DNAutoFocus"},
        {ui.ZoomOut, "TK_ZoomOut"}, {ui.ZoomIn, "TK_ZoomIn"}, {ui.NearFocus, "TK_NearFocus"},
        {ui.FarFocus, "TK_FarFocus"}, {ui.AutoFocusOne, "TK_AutoFocusOne"}, {ui.Init, "TK_Iint"},
    };
    for (const auto &[w, key] : texts) {
        const QString text = AppLanguageTr::translate(key);
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
    }
    ui.DNPunctuation->setText(QStringLiteral(":"));
    ui.NDPunctuation->setText(QStringLiteral(":"));
    ui.CorridorInfo->setWordWrap(true);
    fillPseudoColorCombo();
    ui.FFCTitle->setText(AppLanguageTr::translate("TK_FFCControl"));
    ui.ControlText->setText(AppLanguageTr::translate("TK_Control"));
    ui.FFCIntervalTimeText->setText(AppLanguageTr::translate("TK_FFCIntervalTime"));
    ui.FFCIntervalTempText->setText(AppLanguageTr::translate("TK_FFCIntervalTemp"));
    ui.CorrectionText->setText(AppLanguageTr::translate("TK_Correction"));
    ui.CorrectionShutterPushButton->setText(AppLanguageTr::translate("TK_CorrectionShutter"));
    ui.CorrectionBackgroundPushButton->setText(AppLanguageTr::translate("TK_CorrectionBackground"));
    fillControlCombo();
    buildGroupList();
    // The live record goes back on the controls in the new language; the
    // saved record stays, so a later cancel still rolls back.
    if (m_paramLoaded) {
        const TelvarGetSensorParamResponseMessage saved = m_savedParam;
        setSensorParam(m_liveParam);
        m_savedParam = saved;
    }
}

void SensorParamSetWin::fillPseudoColorCombo()
{
    QComboBox *combo = m_ui->PseudoColorModeComboBox;
    if (combo->count() == 0) {
        for (int mode = 0; mode < int(std::size(kPaletteKeys)); ++mode)
            combo->addItem(AppLanguageTr::translate(kPaletteKeys[mode]), mode);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const int mode = combo->itemData(i).toInt(&ok);
        if (ok && mode >= 0 && mode < int(std::size(kPaletteKeys)))
            combo->setItemText(i, AppLanguageTr::translate(kPaletteKeys[mode]));
    }
}

void SensorParamSetWin::fillControlCombo()
{
    QComboBox *combo = m_ui->ControlComboBox;
    if (combo->count() == 0) {
        combo->addItem(AppLanguageTr::translate("TK_Auto"), 0);
        combo->addItem(AppLanguageTr::translate("TK_Manual"), 1);
        return;
    }
    combo->setItemText(0, AppLanguageTr::translate("TK_Auto"));
    if (combo->count() > 1)
        combo->setItemText(1, AppLanguageTr::translate("TK_Manual"));
}

void SensorParamSetWin::buildGroupList()
{
    QListWidget *list = m_ui->listWidget;
    list->setFocusPolicy(Qt::NoFocus);
    list->setMovement(QListView::Static);
    list->setSpacing(5);
    list->clear();
    for (const char *key : kGroupKeys) {
        auto *item = new QListWidgetItem(AppLanguageTr::translate(key), list);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
    }
    clearListSelection();
    list->item(0)->setSelected(true);
    hook(true, list, &QListWidget::itemClicked, this, &SensorParamSetWin::slot_itemClicked);
}

// ---- applying a record ----

void SensorParamSetWin::setChannel(TelvarChannel *ch)
{
    if (ch)
        m_channelId = ch->get_id();
}

void SensorParamSetWin::setDevice(TelvarDevice *dev)
{
    if (dev)
        m_deviceId = dev->get_id();
}

TelvarChannel *SensorParamSetWin::channel() const
{
    return DaxClient::instance()->getChannelById(m_channelId);
}

TelvarDevice *SensorParamSetWin::device() const
{
    return DaxClient::instance()->getDevicesById(m_deviceId);
}

void SensorParamSetWin::setSensorParam(const TelvarGetSensorParamResponseMessage &param)
{
    m_paramLoaded = true;
    const TelvarGetSensorParamResponseMessage record = param; // param may be the live record itself
    m_savedParam = record;
    m_liveParam = record;
    fillSensorMode(m_modeSwitchLocked ? 0 : record.sensorMode);
    connectValueEdits();
    fillTimeSegment(record.timeSegmentParam, record.schemeIndex);
    fillImage(record.imageParam);
    fillScene(record.sceneParam);
    fillDayNight(record.dayNightParam);
    fillEnhanceImage(record.enhanceImageParam);
    fillExposure(record.exposureParam);
    fillNoiseReduction(record.noiseReductionParam);
    fillWhiteBalance(record.whiteBalanceParam);
    fillNodeColorMode(record.nodeColorModeParam);
    fillFFCControl(record.ffcControlParam);
    clearListSelection();
    m_ui->listWidget->item(0)->setSelected(true);
    hook(true, m_ui->listWidget, &QListWidget::itemClicked, this, &SensorParamSetWin::slot_itemClicked);
    hook(true, m_ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
         &SensorParamSetWin::slot_valueChanged);
}

void SensorParamSetWin::fillSensorMode(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    hook(false, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SensorModeCombox->clear();
    ui.SensorModeCombox->insertItem(0, AppLanguageTr::translate("TK_DebugMode"));
    ui.SensorModeCombox->insertItem(1, AppLanguageTr::translate("TK_NormalMode"));
    ui.SensorModeCombox->setCurrentIndex(mode);
    ui.SchemeComboBox->setEnabled(mode == 0 && !m_modeSwitchLocked);
    showBlockOverlay(mode != 0);
    if (m_schemeWidget)
        m_schemeWidget->setSensorMode(mode);
    hook(true, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
}

void SensorParamSetWin::setModeSwitchLocked(bool locked)
{
    m_modeSwitchLocked = locked;
    m_ui->SensorModeCombox->setEnabled(!locked);
    m_ui->SchemeComboBox->setEnabled(!locked && m_liveParam.sensorMode == 0);
}

int SensorParamSetWin::getSensorMode() const
{
    return m_ui->SensorModeCombox->currentIndex();
}

void SensorParamSetWin::connectValueEdits()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    using Slot = void (SensorParamSetWin::*)();
    const std::pair<QLineEdit *, Slot> edits[] = {
        {ui.BrightnessValue, &SensorParamSetWin::slot_BrightnessEditChanged},
        {ui.SharpnessValue, &SensorParamSetWin::slot_SharpnessEditChanged},
        {ui.SaturationValue, &SensorParamSetWin::slot_SaturationEditChanged},
        {ui.ContrastValue, &SensorParamSetWin::slot_ContrastEditChanged},
        {ui.GainValue, &SensorParamSetWin::slot_GainEditChanged},
        {ui.IrisSpeedValue, &SensorParamSetWin::slot_IrisSpeedEditChanged},
        {ui.RedGainValue, &SensorParamSetWin::slot_RedGainEditChanged},
        {ui.BlueGainValue, &SensorParamSetWin::slot_BlueGainEditChanged},
        {ui.TransiDNValue, &SensorParamSetWin::slot_TransiDNEditChanged},
        {ui.TransiNDValue, &SensorParamSetWin::slot_TransiNDEditChanged},
        {ui.DelayValue, &SensorParamSetWin::slot_DelayEditChanged},
        {ui.StrengthValue, &SensorParamSetWin::slot_StrengthEditChanged},
        {ui.TwoDMaxStrengthValue, &SensorParamSetWin::slot_TwoDMaxStrengthEditChanged},
        {ui.TwoDManStrengthValue, &SensorParamSetWin::slot_TwoDManStrengthEditChanged},
        {ui.ThreeDMaxStrengthValue, &SensorParamSetWin::slot_ThreeDMaxStrengthEditChanged},
        {ui.ThreeDManStrengthValue, &SensorParamSetWin::slot_ThreeDManStrengthEditChanged},
        {ui.WDRValue, &SensorParamSetWin::slot_WDREditChanged},
        {ui.HLCValue, &SensorParamSetWin::slot_HLCEditChanged},
        {ui.BLCValue, &SensorParamSetWin::slot_BLCEditChanged},
        {ui.DeFogValue, &SensorParamSetWin::slot_DeFogEditChanged},
    };
    for (const auto &[edit, slot] : edits)
        hook(true, edit, &QLineEdit::editingFinished, this, slot);
}

void SensorParamSetWin::fillTimeSegment(const TelvarTimeSegmentParam &segment, int scheme)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    hook(false, ui.SchemeComboBox, kComboChanged, this, &SensorParamSetWin::slot_SchemeSwitchChanged);
    ui.SchemeComboBox->clear();
    for (const char *key : {"TK_SchemeOne", "TK_SchemeTwo", "TK_SchemeThree", "TK_SchemeFour"})
        ui.SchemeComboBox->addItem(AppLanguageTr::translate(key));
    ui.SchemeComboBox->setCurrentIndex(scheme);
    m_runningScheme = scheme;
    hook(true, ui.SchemeComboBox, kComboChanged, this, &SensorParamSetWin::slot_SchemeSwitchChanged);

    for (QComboBox *c : {ui.StartHour, ui.StartMinute, ui.EndHour, ui.EndMinute})
        hook(false, c, kComboChanged, this, &SensorParamSetWin::slot_TimeChanged);
    hook(false, ui.TimeUse, &QCheckBox::clicked, this, &SensorParamSetWin::slot_TimeSwitchChanged);
    ui.TimeUse->setChecked(segment.enable == 1);
    auto fill = [](QComboBox *hour, QComboBox *minute, int h, int m) {
        hour->clear();
        for (int i = 0; i <= 24; ++i)
            hour->addItem(SensorSchemeWidget::hourText(i));
        hour->setCurrentIndex(h);
        minute->clear();
        for (int i = 0; i <= 50; i += 10)
            minute->addItem(SensorSchemeWidget::minuteText(i));
        minute->setCurrentIndex(SensorSchemeWidget::minuteIndex(m));
    };
    fill(ui.StartHour, ui.StartMinute, segment.startHour, segment.startMinute);
    fill(ui.EndHour, ui.EndMinute, segment.endHour, segment.endMinute);
    for (QComboBox *c : {ui.StartHour, ui.StartMinute, ui.EndHour, ui.EndMinute})
        hook(true, c, kComboChanged, this, &SensorParamSetWin::slot_TimeChanged);
    hook(true, ui.TimeUse, &QCheckBox::clicked, this, &SensorParamSetWin::slot_TimeSwitchChanged);
}

void SensorParamSetWin::ensureTimer(Group group)
{
    static const std::array<void (SensorParamSetWin::*)(), GroupCount> outs = {
        &SensorParamSetWin::slot_ImageTimerOut,       &SensorParamSetWin::slot_ExposureTimerOut,
        &SensorParamSetWin::slot_WhiteBalanceTimerOut, &SensorParamSetWin::slot_DayNightTimerOut,
        &SensorParamSetWin::slot_NoiseReductionTimerOut, &SensorParamSetWin::slot_ImageEnhanceTimerOut};
    if (!m_timers[group])
        m_timers[group] = new QTimer(this);
    hook(true, m_timers[group], &QTimer::timeout, this, outs[group]);
}

void SensorParamSetWin::fillImage(const TelvarImageParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(ImageGroup);
    const std::array<std::pair<QSlider *, void (SensorParamSetWin::*)(int)>, 4> hooks = {{
        {ui.BrightnessSlider, &SensorParamSetWin::slot_BrightnessChanged},
        {ui.SharpnessSlider, &SensorParamSetWin::slot_SharpnessChanged},
        {ui.SaturationSlider, &SensorParamSetWin::slot_SaturationChanged},
        {ui.ContrastSlider, &SensorParamSetWin::slot_ContrastChanged},
    }};
    for (const auto &[s, slot] : hooks)
        hook(false, s, &QSlider::valueChanged, this, slot);
    putRange(ui.BrightnessSlider, ui.BrightnessValue, p.brightness, p.brightnessMin, p.brightnessMax);
    putRange(ui.SharpnessSlider, ui.SharpnessValue, p.sharpness, p.sharpnessMin, p.sharpnessMax);
    putRange(ui.SaturationSlider, ui.SaturationValue, p.saturation, p.saturationMin, p.saturationMax);
    putRange(ui.ContrastSlider, ui.ContrastValue, p.contrast, p.contrastMin, p.contrastMax);
    for (const auto &[s, slot] : hooks)
        hook(true, s, &QSlider::valueChanged, this, slot);
}

void SensorParamSetWin::fillScene(const TelvarSceneParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    auto wire = [&](bool on) {
        hook(on, ui.SceneComboBox, kComboChanged, this, &SensorParamSetWin::slot_SceneParamChanged);
        hook(on, ui.MirrorComboBox, kComboChanged, this, &SensorParamSetWin::slot_SceneParamChanged);
        hook(on, ui.AisleModeEnable, &QCheckBox::clicked, this, &SensorParamSetWin::slot_AisleModeClicked);
    };
    wire(false);
    putChoice(ui.SceneComboBox, p.sceneList, sceneText, p.scene);
    putChoice(ui.MirrorComboBox, p.mirrorList, mirrorText, p.mirror);
    if (p.corridorMode == -1) {
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, false);
    } else if (p.corridorMode == 0 || p.corridorMode == 1) {
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, true);
        ui.AisleModeEnable->setChecked(p.corridorMode == 1);
    }
    wire(true);
}

void SensorParamSetWin::fillDayNight(const TelvarDayNightParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(DayNightGroup);
    auto wire = [&](bool on) {
        hook(on, ui.DNSetComboBox, kComboChanged, this, &SensorParamSetWin::slot_DayNightModeChanged);
        hook(on, ui.IRLedCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_InfraRedEnabled);
        hook(on, ui.IRLEDComboBox, kComboChanged, this, &SensorParamSetWin::slot_InfraRedModeChanged);
        hook(on, ui.TransiDNSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_TransiDNChanged);
        hook(on, ui.TransiNDSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_TransiNDChanged);
        hook(on, ui.DelaySlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_DelayChanged);
        hook(on, ui.StrengthSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_StrengthChanged);
        for (QComboBox *c : {ui.DNTimeHour, ui.DNTimeMinute, ui.NDTimeHour, ui.NDTimeMinute})
            hook(on, c, kComboChanged, this, &SensorParamSetWin::slot_DayNightParamChanged);
    };
    wire(false);
    putChoice(ui.DNSetComboBox, p.dayNightModeList, dayNightText, p.dayNightMode);
    putChoice(ui.IRLEDComboBox, p.irLedModeList, autoManualText, p.irLedMode - 1);
    const bool autoMode = p.dayNightMode == 0;
    const bool timing = p.dayNightMode == 3;
    setShown({ui.TransiDNText, ui.TransiDNSlider, ui.TransiDNValue, ui.TransiNDText, ui.TransiNDSlider,
              ui.TransiNDValue, ui.DelayText, ui.DelaySlider, ui.DelayValue},
             autoMode);
    setShown({ui.DNTimeText, ui.DNTimeHour, ui.DNPunctuation, ui.DNTimeMinute, ui.NDTimeText, ui.NDTimeHour,
              ui.NDPunctuation, ui.NDTimeMinute},
             timing);
    putRange(ui.TransiDNSlider, ui.TransiDNValue, p.transiDN, p.transiDNMin, p.transiDNMax);
    putRange(ui.TransiNDSlider, ui.TransiNDValue, p.transiND, p.transiNDMin, p.transiNDMax);
    auto minuteText = [](int v) { return SensorSchemeWidget::minuteText(v); };
    putChoice(ui.DNTimeHour, p.dnHourList, hourText, p.dnHour);
    ui.DNTimeMinute->clear();
    for (const int v : p.dnMinuteList)
        ui.DNTimeMinute->insertItem(SensorSchemeWidget::minuteIndex(v), minuteText(v));
    ui.DNTimeMinute->setCurrentIndex(SensorSchemeWidget::minuteIndex(p.dnMinute));
    putChoice(ui.NDTimeHour, p.ndHourList, hourText, p.ndHour);
    ui.NDTimeMinute->clear();
    for (const int v : p.ndMinuteList)
        ui.NDTimeMinute->insertItem(SensorSchemeWidget::minuteIndex(v), minuteText(v));
    ui.NDTimeMinute->setCurrentIndex(SensorSchemeWidget::minuteIndex(p.ndMinute));
    if (p.irLedEnable == -1) {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox, ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, false);
    } else {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox, ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, true);
        ui.IRLedCheckBox->setChecked(p.irLedEnable != 0);
        setEnabledAll({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, p.irLedEnable != 0);
        putRange(ui.StrengthSlider, ui.StrengthValue, p.irLedStrength, p.irLedStrengthMin, p.irLedStrengthMax, false);
        if (p.irLedMode == 1)
            setShown({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, false);
    }
    putRange(ui.DelaySlider, ui.DelayValue, p.delay, p.delayMin, p.delayMax);
    wire(true);
}

void SensorParamSetWin::fillEnhanceImage(const TelvarEnhanceImageParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(EnhanceGroup);
    auto wire = [&](bool on) {
        hook(on, ui.WDRCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_WdrCheckStateChanged);
        hook(on, ui.HLCCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_HlcCheckStateChanged);
        hook(on, ui.BLCCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_BlcCheckStateChanged);
        hook(on, ui.DeFogCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_DefogCheckStateChanged);
        hook(on, ui.AntiCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_AntiShakeCheckStateChanged);
        hook(on, ui.WDRSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_WdrValueChanged);
        hook(on, ui.HLCSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_HlcValueChanged);
        hook(on, ui.BLCSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_BlcValueChanged);
        hook(on, ui.DeFogSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_DefogValueChanged);
    };
    wire(false);
    ui.WDRCheckBox->setChecked(p.wdrEnable != 0);
    ui.HLCCheckBox->setChecked(p.hlcEnable != 0);
    ui.BLCCheckBox->setChecked(p.blcEnable != 0);
    ui.DeFogCheckBox->setChecked(p.defogEnable != 0);
    ui.AntiCheckBox->setChecked(p.antiShakeEnable != 0);
    putRange(ui.WDRSlider, ui.WDRValue, p.wdrLevel, p.wdrLevelMin, p.wdrLevelMax);
    putRange(ui.HLCSlider, ui.HLCValue, p.hlcLevel, p.hlcLevelMin, p.hlcLevelMax);
    putRange(ui.BLCSlider, ui.BLCValue, p.blcLevel, p.blcLevelMin, p.blcLevelMax);
    putRange(ui.DeFogSlider, ui.DeFogValue, p.defogLevel, p.defogLevelMin, p.defogLevelMax);
    setEnabledAll({ui.WDRSlider, ui.WDRValue}, p.wdrEnable != 0);
    setEnabledAll({ui.HLCSlider, ui.HLCValue}, p.hlcEnable != 0);
    setEnabledAll({ui.BLCSlider, ui.BLCValue}, p.blcEnable != 0);
    setEnabledAll({ui.DeFogSlider, ui.DeFogValue}, p.defogEnable != 0);
    ui.BLCCheckBox->setEnabled(p.hlcEnable == 0);
    ui.HLCCheckBox->setEnabled(p.blcEnable == 0);
    wire(true);
}

void SensorParamSetWin::fillExposure(const TelvarExposureParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(ExposureGroup);
    auto wire = [&](bool on) {
        for (QComboBox *c : {ui.ExposureComboBox, ui.MererComboBox, ui.ShutterComboBox, ui.IrisComboBox})
            hook(on, c, kComboChanged, this, &SensorParamSetWin::slot_ExposureParamChanged);
        hook(on, ui.GainSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_MaxGainChanged);
        hook(on, ui.IrisComboBox, kComboChanged, this, &SensorParamSetWin::slot_IrisChanged);
        hook(on, ui.IrisSpeedSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_IrisSpeedChanged);
    };
    wire(false);
    putChoice(ui.ExposureComboBox, p.exposureModeList, exposureText, p.exposureMode);
    ui.MererComboBox->clear();
    for (const int v : p.meteringModeList)
        ui.MererComboBox->insertItem(v == 4 ? 2 : v, meteringText(v));
    ui.MererComboBox->setCurrentIndex(p.meteringMode == 4 ? 2 : p.meteringMode);
    putChoice(ui.ShutterComboBox, p.shutterList, shutterText, -1);
    if (p.exposureMode != 0) {
        ui.ShutterText->setText(AppLanguageTr::translate("TK_FixShutter"));
        ui.ShutterComboBox->setCurrentIndex(p.fixShutter);
    } else {
        ui.ShutterText->setText(AppLanguageTr::translate("TK_MaxShutter"));
        ui.ShutterComboBox->setCurrentIndex(p.maxShutter);
    }
    ui.IrisComboBox->clear();
    for (const int v : p.irisModeList) {
        if (!irisText(v).isEmpty())
            ui.IrisComboBox->insertItem(v, irisText(v));
    }
    ui.IrisComboBox->setCurrentIndex(p.irisMode);
    if (p.exposureMode == 1) {
        ui.GainText->setText(AppLanguageTr::translate("TK_FixGain"));
        putRange(ui.GainSlider, ui.GainValue, p.fixGain, p.fixGainMin, p.fixGainMax);
    } else if (p.exposureMode == 0 || p.exposureMode == 2) {
        ui.GainText->setText(AppLanguageTr::translate("TK_MaxGain"));
        putRange(ui.GainSlider, ui.GainValue, p.maxGain, p.maxGainMin, p.maxGainMax);
    }
    const std::initializer_list<QWidget *> iris = {ui.IrisText, ui.IrisComboBox, ui.IrisSpeedText, ui.IrisSpeedSlider,
                                                    ui.IrisSpeedValue};
    if (p.irisMode == -1) {
        setShown(iris, false);
    } else if (p.irisMode == 0 || p.irisMode == 1) {
        setShown(iris, true);
        setEnabledAll(iris, true);
        setEnabledAll({ui.IrisSpeedText, ui.IrisSpeedSlider, ui.IrisSpeedValue}, p.irisMode == 1);
    }
    putRange(ui.IrisSpeedSlider, ui.IrisSpeedValue, p.irisSpeed, p.irisSpeedMin, p.irisSpeedMax);
    wire(true);
}

void SensorParamSetWin::fillNoiseReduction(const TelvarNoiseReductionParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(NoiseGroup);
    auto wire = [&](bool on) {
        hook(on, ui.TwoDComboBox, kComboChanged, this, &SensorParamSetWin::slot_2dModeChanged);
        hook(on, ui.ThreeDComboBox, kComboChanged, this, &SensorParamSetWin::slot_3dModeChanged);
        hook(on, ui.TwoDCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_2dCheckStateChanged);
        hook(on, ui.ThreeDCheckBox, &QCheckBox::clicked, this, &SensorParamSetWin::slot_3dCheckStateChanged);
        hook(on, ui.TwoDMaxStrengthSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_2dMaxStrengthChanged);
        hook(on, ui.TwoDManStrengthSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_2dManStrengthChanged);
        hook(on, ui.ThreeDMaxStrengthSlider, &QSlider::valueChanged, this,
             &SensorParamSetWin::slot_3dMaxStrengthChanged);
        hook(on, ui.ThreeDManStrengthSlider, &QSlider::valueChanged, this,
             &SensorParamSetWin::slot_3dManStrengthChanged);
    };
    wire(false);
    ui.TwoDCheckBox->setChecked(p.nr2dEnable != 0);
    ui.ThreeDCheckBox->setChecked(p.nr3dEnable != 0);
    putChoice(ui.TwoDComboBox, p.nr2dModeList, autoManualText, p.nr2dMode - 1);
    putChoice(ui.ThreeDComboBox, p.nr3dModeList, autoManualText, p.nr3dMode - 1);
    putRange(ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue, p.nr2dMaxStrength, p.nr2dMaxStrengthMin,
             p.nr2dMaxStrengthMax);
    putRange(ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue, p.nr2dManStrength, p.nr2dManStrengthMin,
             p.nr2dManStrengthMax);
    auto rows = [](bool on, int mode, QComboBox *combo, std::initializer_list<QWidget *> maxRow,
                   std::initializer_list<QWidget *> manRow) {
        setShown(maxRow, false);
        setShown(manRow, false);
        combo->setEnabled(on);
        if (mode == 1) {
            setShown(maxRow, true);
            setEnabledAll(maxRow, on);
        } else if (mode == 2) {
            setShown(manRow, true);
            setEnabledAll(manRow, on);
        }
    };
    rows(p.nr2dEnable != 0, p.nr2dMode, ui.TwoDComboBox,
         {ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue},
         {ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue});
    rows(p.nr3dEnable != 0, p.nr3dMode, ui.ThreeDComboBox,
         {ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue},
         {ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue});
    putRange(ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue, p.nr3dMaxStrength, p.nr3dMaxStrengthMin,
             p.nr3dMaxStrengthMax);
    putRange(ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue, p.nr3dManStrength, p.nr3dManStrengthMin,
             p.nr3dManStrengthMax);
    wire(true);
}

void SensorParamSetWin::fillWhiteBalance(const TelvarWhiteBalanceParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(WhiteBalanceGroup);
    auto wire = [&](bool on) {
        hook(on, ui.WBModeComboBox, kComboChanged, this, &SensorParamSetWin::slot_WhiteBalanceParamChanged);
        hook(on, ui.RedGainSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_RedGainChanged);
        hook(on, ui.BlueGainSlider, &QSlider::valueChanged, this, &SensorParamSetWin::slot_BlueGainChanged);
    };
    wire(false);
    putChoice(ui.WBModeComboBox, p.wbModeList, wbText, p.wbMode == 9 ? 5 : p.wbMode);
    setEnabledAll({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText, ui.BlueGainSlider,
                   ui.BlueGainValue},
                  p.wbMode == 9);
    putRange(ui.RedGainSlider, ui.RedGainValue, p.redGain, p.redGainMin, p.redGainMax);
    putRange(ui.BlueGainSlider, ui.BlueGainValue, p.blueGain, p.blueGainMin, p.blueGainMax);
    wire(true);
}

void SensorParamSetWin::fillNodeColorMode(const TelvarNodeColorModeParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    QListWidgetItem *row = ui.listWidget->item(3);
    if (p.colorMode == -1) {
        row->setHidden(true);
        ui.PseudoColorWidget->hide();
        return;
    }
    row->setHidden(false);
    ui.PseudoColorWidget->show();
    row->setData(kItemDataRole, QVariant::fromValue(p));
    hook(false, ui.PseudoColorModeComboBox, kComboChanged, this, &SensorParamSetWin::slot_PseudoColorChanged);
    hook(false, ui.TempShowSwitch, &ZNSwitchControl::toggled, this, &SensorParamSetWin::slot_TempShowSwitchChanged);
    ui.PseudoColorModeComboBox->clear();
    for (const int id : p.colorModeList) {
        if (id >= 0 && id < int(std::size(kPaletteKeys)))
            ui.PseudoColorModeComboBox->addItem(AppLanguageTr::translate(kPaletteKeys[id]), id);
    }
    const int found = ui.PseudoColorModeComboBox->findData(p.colorMode);
    if (found >= 0)
        ui.PseudoColorModeComboBox->setCurrentIndex(found);
    ui.TempShowSwitch->setToggle(p.tempShow == 1);
    hook(true, ui.PseudoColorModeComboBox, kComboChanged, this, &SensorParamSetWin::slot_PseudoColorChanged);
    hook(true, ui.TempShowSwitch, &ZNSwitchControl::toggled, this, &SensorParamSetWin::slot_TempShowSwitchChanged);
}

void SensorParamSetWin::fillFFCControl(const TelvarFFCControlParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.CorrectionShutterPushButton->setEnabled(true);
    ui.CorrectionBackgroundPushButton->setEnabled(true);
    QListWidgetItem *row = ui.listWidget->item(4);
    if (p.controlMode == -1) {
        row->setHidden(true);
        ui.FFCWidget->hide();
        return;
    }
    row->setHidden(false);
    ui.FFCWidget->show();
    row->setData(kItemDataRole, QVariant::fromValue(p));
    ui.CorrectionBackgroundPushButton->setEnabled(p.backgroundCorrection != -1);
    ui.CorrectionShutterPushButton->setEnabled(p.shutterCorrection != -1);
    using Released = void (SensorParamSetWin::*)();
    using Moved = void (SensorParamSetWin::*)(int);
    auto wire = [&](bool on) {
        hook(on, ui.ControlComboBox, kComboChanged, this, &SensorParamSetWin::slot_ControllModeChanged);
        hook(on, ui.FFCIntervalTimeSlider, &QSlider::sliderReleased, this,
             static_cast<Released>(&SensorParamSetWin::slot_FFCIntervalTimeChanged));
        hook(on, ui.FFCIntervalTempSlider, &QSlider::sliderReleased, this,
             static_cast<Released>(&SensorParamSetWin::slot_FFCIntervalTempChanged));
        hook(on, ui.FFCIntervalTimeSlider, &QSlider::valueChanged, this,
             static_cast<Moved>(&SensorParamSetWin::slot_FFCIntervalTimeChanged));
        hook(on, ui.FFCIntervalTempSlider, &QSlider::valueChanged, this,
             static_cast<Moved>(&SensorParamSetWin::slot_FFCIntervalTempChanged));
        hook(on, ui.CorrectionShutterPushButton, &QPushButton::clicked, this, &SensorParamSetWin::slot_FFCOprateButton);
        hook(on, ui.CorrectionBackgroundPushButton, &QPushButton::clicked, this,
             &SensorParamSetWin::slot_FFCOprateButton);
    };
    wire(false);
    const int found = ui.ControlComboBox->findData(p.controlMode);
    if (found >= 0)
        ui.ControlComboBox->setCurrentIndex(found);
    ui.FFCIntervalTimeSlider->setMaximum(p.intervalTimeMax);
    ui.FFCIntervalTimeSlider->setMinimum(p.intervalTimeMin);
    ui.FFCIntervalTimeSlider->setValue(p.intervalTime);
    ui.FFCIntervalTimeValue->setText(QString::number(ui.FFCIntervalTimeSlider->value()));
    ui.FFCIntervalTempSlider->setMaximum(p.intervalTempMax);
    ui.FFCIntervalTempSlider->setMinimum(p.intervalTempMin);
    ui.FFCIntervalTempSlider->setValue(p.intervalTemp);
    ui.FFCIntervalTempValue->setText(QString::number(ui.FFCIntervalTempSlider->value()));
    wire(true);
}

// ---- change detection, cancel, reset ----

bool SensorParamSetWin::isParamChanged() const
{
    const TelvarGetSensorParamResponseMessage &a = m_savedParam;
    const TelvarGetSensorParamResponseMessage &b = m_liveParam;
#define SAME(group, f) (a.group.f == b.group.f)
    const bool same = SAME(timeSegmentParam, enable) && SAME(timeSegmentParam, startHour)
            && SAME(timeSegmentParam, startMinute) && SAME(timeSegmentParam, endHour)
            && SAME(timeSegmentParam, endMinute) && SAME(imageParam, brightness) && SAME(imageParam, saturation)
            && SAME(imageParam, contrast) && SAME(imageParam, sharpness) && SAME(sceneParam, scene)
            && SAME(sceneParam, mirror) && SAME(sceneParam, corridorMode) && SAME(exposureParam, meteringMode)
            && SAME(exposureParam, exposureMode) && SAME(exposureParam, maxShutter)
            && SAME(exposureParam, fixShutter) && SAME(exposureParam, maxGain) && SAME(exposureParam, fixGain)
            && SAME(exposureParam, irisMode) && SAME(exposureParam, irisSpeed) && SAME(whiteBalanceParam, wbMode)
            && SAME(whiteBalanceParam, redGain) && SAME(whiteBalanceParam, blueGain)
            && SAME(dayNightParam, dayNightMode) && SAME(dayNightParam, dnHour) && SAME(dayNightParam, dnMinute)
            && SAME(dayNightParam, ndHour) && SAME(dayNightParam, ndMinute) && SAME(dayNightParam, delay)
            && SAME(dayNightParam, transiDN) && SAME(dayNightParam, transiND) && SAME(dayNightParam, irLedEnable)
            && SAME(dayNightParam, irLedMode) && SAME(dayNightParam, irLedStrength)
            && SAME(noiseReductionParam, nr2dEnable) && SAME(noiseReductionParam, nr2dMode)
            && SAME(noiseReductionParam, nr2dMaxStrength) && SAME(noiseReductionParam, nr2dManStrength)
            && SAME(noiseReductionParam, nr3dEnable) && SAME(noiseReductionParam, nr3dMode)
            && SAME(noiseReductionParam, nr3dMaxStrength) && SAME(noiseReductionParam, nr3dManStrength)
            && SAME(enhanceImageParam, wdrEnable) && SAME(enhanceImageParam, wdrLevel)
            && SAME(enhanceImageParam, hlcEnable) && SAME(enhanceImageParam, hlcLevel)
            && SAME(enhanceImageParam, blcEnable) && SAME(enhanceImageParam, blcLevel)
            && SAME(enhanceImageParam, antiShakeEnable) && SAME(enhanceImageParam, defogEnable)
            && SAME(enhanceImageParam, defogLevel) && SAME(nodeColorModeParam, colorMode)
            && SAME(nodeColorModeParam, tempShow) && SAME(ffcControlParam, controlMode)
            && SAME(ffcControlParam, intervalTime) && SAME(ffcControlParam, intervalTemp)
            && SAME(ffcControlParam, shutterCorrection) && SAME(ffcControlParam, backgroundCorrection);
#undef SAME
    return !same;
}

void SensorParamSetWin::cancelChange()
{
    const TelvarGetSensorParamResponseMessage saved = m_savedParam;
    setSensorParam(saved);
    sendSensorMode();
    sendTimeSegmentParam(-1, saved.timeSegmentParam);
    sendImageParam();
    sendSceneParam();
    sendExposureParam();
    sendWhiteBalanceParam();
    sendDayNightParam();
    sendNoiseReductionParam();
    sendEnhanceImageParam();
    sendNodeColorModeParam();
    sendFFCControlParam();
    m_savedParam = m_liveParam;
    m_runningScheme = m_ui->SchemeComboBox->currentIndex();
}

void SensorParamSetWin::detachGroupHandlers()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    for (QTimer *t : m_timers) {
        if (t)
            disconnect(t, &QTimer::timeout, this, nullptr);
    }
    for (QObject *o : std::initializer_list<QObject *>{
                 ui.BrightnessSlider, ui.SharpnessSlider, ui.SaturationSlider, ui.ContrastSlider, ui.SceneComboBox,
                 ui.MirrorComboBox, ui.AisleModeEnable, ui.ExposureComboBox, ui.MererComboBox, ui.ShutterComboBox,
                 ui.IrisComboBox, ui.GainSlider, ui.IrisSpeedSlider, ui.WBModeComboBox, ui.RedGainSlider,
                 ui.BlueGainSlider, ui.DNSetComboBox, ui.IRLEDComboBox, ui.TransiDNSlider, ui.TransiNDSlider,
                 ui.DelaySlider, ui.DNTimeHour, ui.DNTimeMinute, ui.NDTimeHour, ui.NDTimeMinute, ui.TwoDComboBox,
                 ui.ThreeDComboBox, ui.TwoDMaxStrengthSlider, ui.TwoDManStrengthSlider, ui.ThreeDMaxStrengthSlider,
                 ui.ThreeDManStrengthSlider, ui.WDRCheckBox, ui.HLCCheckBox, ui.BLCCheckBox, ui.DeFogCheckBox,
                 ui.AntiCheckBox, ui.WDRSlider, ui.HLCSlider, ui.BLCSlider, ui.DeFogSlider}) {
        disconnect(o, nullptr, this, nullptr);
    }
    hook(false, ui.listWidget, &QListWidget::itemClicked, this, &SensorParamSetWin::slot_itemClicked);
    hook(false, ui.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
         &SensorParamSetWin::slot_valueChanged);
    hook(false, ui.SchemeSwitch, &QPushButton::clicked, this, &SensorParamSetWin::slot_createSchemeSwitchWin);
    hook(false, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    hook(false, ui.SchemeComboBox, kComboChanged, this, &SensorParamSetWin::slot_SchemeSwitchChanged);
}

void SensorParamSetWin::resetSensorParam()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    m_savedParam = m_liveParam;
    detachGroupHandlers();
    ui.SensorModeCombox->clear();
    ui.SchemeComboBox->clear();
    for (TelvarTimeSegmentParam &segment : m_schemeSegments)
        segment = TelvarTimeSegmentParam();
    if (m_schemeWidget) {
        // Cleared rows are not edits: nothing of them reaches the camera.
        disconnect(m_schemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this, nullptr);
        m_schemeWidget->setScheme1TimeSegment(m_schemeSegments[0]);
        m_schemeWidget->setScheme2TimeSegment(m_schemeSegments[1]);
        m_schemeWidget->setScheme3TimeSegment(m_schemeSegments[2]);
        m_schemeWidget->setScheme4TimeSegment(m_schemeSegments[3]);
        connect(m_schemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this,
                &SensorParamSetWin::slot_TimeSegmentChanged, Qt::UniqueConnection);
    }
    for (auto [slider, edit] : {std::pair<QSlider *, QLineEdit *>{ui.BrightnessSlider, ui.BrightnessValue},
                                {ui.SharpnessSlider, ui.SharpnessValue}, {ui.SaturationSlider, ui.SaturationValue},
                                {ui.ContrastSlider, ui.ContrastValue}, {ui.GainSlider, ui.GainValue},
                                {ui.IrisSpeedSlider, ui.IrisSpeedValue}, {ui.RedGainSlider, ui.RedGainValue},
                                {ui.BlueGainSlider, ui.BlueGainValue}, {ui.TransiDNSlider, ui.TransiDNValue},
                                {ui.TransiNDSlider, ui.TransiNDValue}, {ui.DelaySlider, ui.DelayValue},
                                {ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue},
                                {ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue},
                                {ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue},
                                {ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue}}) {
        slider->setRange(0, 0);
        slider->setValue(0);
        edit->setText(QStringLiteral("0"));
    }
    for (QComboBox *c : {ui.SceneComboBox, ui.MirrorComboBox, ui.ExposureComboBox, ui.MererComboBox,
                         ui.ShutterComboBox, ui.IrisComboBox, ui.WBModeComboBox, ui.DNSetComboBox, ui.IRLEDComboBox,
                         ui.DNTimeHour, ui.DNTimeMinute, ui.NDTimeHour, ui.NDTimeMinute, ui.TwoDComboBox,
                         ui.ThreeDComboBox})
        c->clear();
    ui.AisleModeEnable->setChecked(false);
    for (QCheckBox *c : {ui.WDRCheckBox, ui.HLCCheckBox, ui.BLCCheckBox, ui.DeFogCheckBox, ui.AntiCheckBox})
        c->setChecked(false);
    for (auto [slider, edit] : {std::pair<QSlider *, QLineEdit *>{ui.WDRSlider, ui.WDRValue}, {ui.HLCSlider, ui.HLCValue},
                                {ui.BLCSlider, ui.BLCValue}, {ui.DeFogSlider, ui.DeFogValue}}) {
        slider->setRange(0, 0);
        slider->setValue(0);
        slider->setEnabled(false);
        edit->setText(QStringLiteral("0"));
        edit->setEnabled(false);
    }
    hook(true, ui.SchemeSwitch, &QPushButton::clicked, this, &SensorParamSetWin::slot_createSchemeSwitchWin);
}

// ---- writes ----

bool SensorParamSetWin::fillRequestHeader(TelvarSetSensorParamRequestMessage &request)
{
    const TelvarChannel *ch = channel();
    const TelvarDevice *dev = device();
    if (!ch || !dev)
        return false;
    request.setChannelUID(ch->get_channel_uid());
    request.setCmd("set_sensor_param");
    request.setCMUID(std::to_string(dev->get_cmu_id()));
    request.device_id = dev->get_id();
    const int shown = m_ui->SchemeComboBox->currentIndex();
    request.schemeIndex = shown >= 0 && shown <= 3 ? m_runningScheme : 0;
    request.sensorMode = m_ui->SensorModeCombox->currentIndex();
    return true;
}

void SensorParamSetWin::send(TelvarSetSensorParamRequestMessage &request,
                             const TelvarGetSensorParamResponseMessage &before)
{
    DAXClientDeviceParamManager *manager = DAXClientDeviceParamManager::instance();
    const bool ok = manager->setSensorParam(request);
    if (!ok) {
        // Nothing was stored: the group goes back to what the camera kept.
        const int type = request.paramType;
        switch (type) {
        case 1: m_liveParam.timeSegmentParam = before.timeSegmentParam; break;
        case 2: m_liveParam.imageParam = before.imageParam; break;
        case 3: m_liveParam.sceneParam = before.sceneParam; break;
        case 4: m_liveParam.dayNightParam = before.dayNightParam; break;
        case 5: m_liveParam.enhanceImageParam = before.enhanceImageParam; break;
        case 6: m_liveParam.exposureParam = before.exposureParam; break;
        case 7: m_liveParam.noiseReductionParam = before.noiseReductionParam; break;
        case 8: m_liveParam.whiteBalanceParam = before.whiteBalanceParam; break;
        case 10: m_liveParam.nodeColorModeParam = before.nodeColorModeParam; break;
        case 11: m_liveParam.ffcControlParam = before.ffcControlParam; break;
        default: break;
        }
        refillGroup(type);
        ZNMessageBoxFlowDownWidget::showMessage(manager->getLastErrorString(), this, 2, 0);
    }
    Q_EMIT sensorWritten(request.paramType, request.schemeIndex, request.sensorMode, ok);
}

void SensorParamSetWin::refillGroup(int paramType)
{
    const TelvarGetSensorParamResponseMessage &p = m_liveParam;
    switch (paramType) {
    case 1: {
        // The selector stays where it is and the running scheme with it.
        const int running = m_runningScheme;
        fillTimeSegment(p.timeSegmentParam, m_ui->SchemeComboBox->currentIndex());
        m_runningScheme = running;
        break;
    }
    case 2: fillImage(p.imageParam); break;
    case 3: fillScene(p.sceneParam); break;
    case 4: fillDayNight(p.dayNightParam); break;
    case 5: fillEnhanceImage(p.enhanceImageParam); break;
    case 6: fillExposure(p.exposureParam); break;
    case 7: fillNoiseReduction(p.noiseReductionParam); break;
    case 8: fillWhiteBalance(p.whiteBalanceParam); break;
    case 10: fillNodeColorMode(p.nodeColorModeParam); break;
    case 11: fillFFCControl(p.ffcControlParam); break;
    default: break;
    }
}

void SensorParamSetWin::writeGroup(int paramType, const std::function<void(TelvarSetSensorParamRequestMessage &)> &fill)
{
    TelvarSetSensorParamRequestMessage request;
    if (!fillRequestHeader(request))
        return;
    request.paramType = paramType;
    const TelvarGetSensorParamResponseMessage before = m_liveParam;
    fill(request);
    send(request, before);
}

void SensorParamSetWin::sendSensorMode()
{
    TelvarSetSensorParamRequestMessage request;
    if (!fillRequestHeader(request))
        return;
    send(request, m_liveParam);
}

void SensorParamSetWin::sendTimeSegmentParam(int scheme, const TelvarTimeSegmentParam &segment)
{
    const TelvarChannel *ch = channel();
    const TelvarDevice *dev = device();
    if (!ch || !dev)
        return;
    TelvarSetSensorParamRequestMessage request;
    request.setChannelUID(ch->get_channel_uid());
    request.setCmd("set_sensor_param");
    request.setCMUID(std::to_string(dev->get_cmu_id()));
    request.device_id = dev->get_id();
    request.schemeIndex = scheme >= 0 ? scheme : m_ui->SchemeComboBox->currentIndex();
    request.sensorMode = m_ui->SensorModeCombox->currentIndex();
    request.paramType = 1;
    const TelvarGetSensorParamResponseMessage before = m_liveParam;
    // The live record is the running scheme's: a segment of another scheme
    // goes to the camera only.
    if (scheme < 0 || scheme == m_runningScheme) {
        TelvarTimeSegmentParam &live = m_liveParam.timeSegmentParam;
        live.enable = segment.enable;
        live.startHour = segment.startHour;
        live.startMinute = segment.startMinute;
        live.endHour = segment.endHour;
        live.endMinute = segment.endMinute;
    }
    request.setTimeSegmentParam(segment);
    send(request, before);
}

void SensorParamSetWin::sendImageParam()
{
    writeGroup(2, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarImageParam &g = m_liveParam.imageParam;
        g.brightness = m_ui->BrightnessSlider->value();
        g.saturation = m_ui->SaturationSlider->value();
        g.contrast = m_ui->ContrastSlider->value();
        g.sharpness = m_ui->SharpnessSlider->value();
        request.imageParam = g;
    });
}

void SensorParamSetWin::sendSceneParam()
{
    writeGroup(3, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarSceneParam &g = m_liveParam.sceneParam;
        g.scene = m_ui->SceneComboBox->currentIndex();
        g.mirror = m_ui->MirrorComboBox->currentIndex();
        g.corridorMode = m_ui->AisleModeEnable->isChecked() ? 1 : 0;
        request.setSceneParam(g);
    });
}

void SensorParamSetWin::sendDayNightParam()
{
    writeGroup(4, [&](TelvarSetSensorParamRequestMessage &request) {
        Ui_SensorParamSetWin &ui = *m_ui;
        TelvarDayNightParam &g = m_liveParam.dayNightParam;
        g.dayNightMode = ui.DNSetComboBox->currentIndex();
        g.transiDN = ui.TransiDNSlider->value();
        g.transiND = ui.TransiNDSlider->value();
        g.delay = ui.DelaySlider->value();
        g.irLedEnable = int(ui.IRLedCheckBox->checkState());
        g.irLedMode = ui.IRLEDComboBox->currentIndex() + 1;
        g.irLedStrength = ui.StrengthSlider->value();
        g.dnHour = ui.DNTimeHour->currentIndex();
        g.dnMinute = minuteOfIndex(ui.DNTimeMinute->currentIndex());
        g.ndHour = ui.NDTimeHour->currentIndex();
        g.ndMinute = minuteOfIndex(ui.NDTimeMinute->currentIndex());
        request.setDayNightParam(g);
    });
}

void SensorParamSetWin::sendEnhanceImageParam()
{
    writeGroup(5, [&](TelvarSetSensorParamRequestMessage &request) {
        Ui_SensorParamSetWin &ui = *m_ui;
        TelvarEnhanceImageParam &g = m_liveParam.enhanceImageParam;
        g.wdrEnable = ui.WDRCheckBox->isChecked() ? 1 : 0;
        g.hlcEnable = ui.HLCCheckBox->isChecked() ? 1 : 0;
        g.blcEnable = ui.BLCCheckBox->isChecked() ? 1 : 0;
        g.defogEnable = ui.DeFogCheckBox->isChecked() ? 1 : 0;
        g.antiShakeEnable = ui.AntiCheckBox->isChecked() ? 1 : 0;
        g.wdrLevel = ui.WDRSlider->value();
        g.hlcLevel = ui.HLCSlider->value();
        g.blcLevel = ui.BLCSlider->value();
        g.defogLevel = ui.DeFogSlider->value();
        request.setEnhanceImageParam(g);
    });
}

void SensorParamSetWin::sendExposureParam()
{
    writeGroup(6, [&](TelvarSetSensorParamRequestMessage &request) {
        Ui_SensorParamSetWin &ui = *m_ui;
        TelvarExposureParam &g = m_liveParam.exposureParam;
        const int metering = ui.MererComboBox->currentIndex();
        g.meteringMode = metering == 2 ? 4 : metering;
        g.exposureMode = ui.ExposureComboBox->currentIndex();
        const int shutter = ui.ShutterComboBox->currentIndex();
        const int gain = ui.GainSlider->value();
        switch (g.exposureMode) {
        case 0:
            g.maxShutter = shutter;
            g.maxGain = gain;
            break;
        case 1:
            g.fixShutter = shutter;
            g.fixGain = gain;
            break;
        case 2:
            g.fixShutter = shutter;
            g.maxGain = gain;
            break;
        default:
            break;
        }
        g.irisMode = ui.IrisComboBox->currentIndex();
        g.irisSpeed = ui.IrisSpeedSlider->value();
        request.setExposureParam(g);
    });
}

void SensorParamSetWin::sendNoiseReductionParam()
{
    writeGroup(7, [&](TelvarSetSensorParamRequestMessage &request) {
        Ui_SensorParamSetWin &ui = *m_ui;
        TelvarNoiseReductionParam &g = m_liveParam.noiseReductionParam;
        g.nr2dEnable = int(ui.TwoDCheckBox->checkState());
        g.nr2dMode = ui.TwoDComboBox->currentIndex() + 1;
        g.nr2dMaxStrength = ui.TwoDMaxStrengthSlider->value();
        g.nr2dManStrength = ui.TwoDManStrengthSlider->value();
        g.nr3dEnable = int(ui.ThreeDCheckBox->checkState());
        g.nr3dMode = ui.ThreeDComboBox->currentIndex() + 1;
        g.nr3dMaxStrength = ui.ThreeDMaxStrengthSlider->value();
        g.nr3dManStrength = ui.ThreeDManStrengthSlider->value();
        request.setNoiseReductionParam(g);
    });
}

void SensorParamSetWin::sendWhiteBalanceParam()
{
    writeGroup(8, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarWhiteBalanceParam &g = m_liveParam.whiteBalanceParam;
        const int index = m_ui->WBModeComboBox->currentIndex();
        g.wbMode = index == 5 ? 9 : index;
        g.redGain = m_ui->RedGainSlider->value();
        g.blueGain = m_ui->BlueGainSlider->value();
        request.setWhiteBalanceParam(g);
    });
}

void SensorParamSetWin::sendNodeColorModeParam()
{
    QListWidgetItem *row = m_ui->listWidget->item(3);
    if (!row || row->isHidden())
        return;
    writeGroup(10, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarNodeColorModeParam g = row->data(kItemDataRole).value<TelvarNodeColorModeParam>();
        g.colorMode = m_ui->PseudoColorModeComboBox->currentData().toInt();
        g.tempShow = m_ui->TempShowSwitch->isToggled() ? 1 : 2;
        m_liveParam.setNodeColorModeParam(g);
        request.setNodeColorModeParam(g);
    });
}

void SensorParamSetWin::sendFFCControlParam()
{
    QListWidgetItem *row = m_ui->listWidget->item(4);
    if (!row || row->isHidden())
        return;
    writeGroup(11, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarFFCControlParam g = row->data(kItemDataRole).value<TelvarFFCControlParam>();
        g.controlMode = m_ui->ControlComboBox->currentData().toInt();
        g.intervalTime = m_ui->FFCIntervalTimeSlider->value();
        g.intervalTemp = m_ui->FFCIntervalTempSlider->value();
        g.shutterCorrection = -1;
        g.backgroundCorrection = -1;
        if (m_correction == 2)
            g.backgroundCorrection = nextCorrection(g_backgroundCorrectionCounter);
        else if (m_correction == 1)
            g.shutterCorrection = nextCorrection(g_shutterCorrectionCounter);
        m_liveParam.setFFCControlParam(g);
        request.setFFCControlParam(g);
    });
}

void SensorParamSetWin::commitTimeSegments()
{
    m_savedParam = m_liveParam;
    if (m_schemeWidget) {
        for (int i = 0; i < 4; ++i)
            m_schemeWidget->getTimeSegment(m_schemeSegments[i], i + 1);
    }
}

// ---- handlers ----

void SensorParamSetWin::startPause(Group group)
{
    QTimer *timer = m_timers[group];
    if (timer && !timer->isActive())
        timer->start(kPauseMs);
}

void SensorParamSetWin::sliderMoved(QLineEdit *edit, int value, Group group)
{
    edit->setText(QString::number(value));
    startPause(group);
}

void SensorParamSetWin::slot_BrightnessChanged(int v) { sliderMoved(m_ui->BrightnessValue, v, ImageGroup); }
void SensorParamSetWin::slot_SharpnessChanged(int v) { sliderMoved(m_ui->SharpnessValue, v, ImageGroup); }
void SensorParamSetWin::slot_SaturationChanged(int v) { sliderMoved(m_ui->SaturationValue, v, ImageGroup); }
void SensorParamSetWin::slot_ContrastChanged(int v) { sliderMoved(m_ui->ContrastValue, v, ImageGroup); }
void SensorParamSetWin::slot_MaxGainChanged(int v) { sliderMoved(m_ui->GainValue, v, ExposureGroup); }
void SensorParamSetWin::slot_IrisSpeedChanged(int v) { sliderMoved(m_ui->IrisSpeedValue, v, ExposureGroup); }
void SensorParamSetWin::slot_RedGainChanged(int v) { sliderMoved(m_ui->RedGainValue, v, WhiteBalanceGroup); }
void SensorParamSetWin::slot_BlueGainChanged(int v) { sliderMoved(m_ui->BlueGainValue, v, WhiteBalanceGroup); }
void SensorParamSetWin::slot_DelayChanged(int v) { sliderMoved(m_ui->DelayValue, v, DayNightGroup); }
void SensorParamSetWin::slot_StrengthChanged(int v) { sliderMoved(m_ui->StrengthValue, v, DayNightGroup); }
void SensorParamSetWin::slot_2dMaxStrengthChanged(int v) { sliderMoved(m_ui->TwoDMaxStrengthValue, v, NoiseGroup); }
void SensorParamSetWin::slot_2dManStrengthChanged(int v) { sliderMoved(m_ui->TwoDManStrengthValue, v, NoiseGroup); }
void SensorParamSetWin::slot_3dMaxStrengthChanged(int v) { sliderMoved(m_ui->ThreeDMaxStrengthValue, v, NoiseGroup); }
void SensorParamSetWin::slot_3dManStrengthChanged(int v) { sliderMoved(m_ui->ThreeDManStrengthValue, v, NoiseGroup); }
void SensorParamSetWin::slot_WdrValueChanged(int v) { sliderMoved(m_ui->WDRValue, v, EnhanceGroup); }
void SensorParamSetWin::slot_HlcValueChanged(int v) { sliderMoved(m_ui->HLCValue, v, EnhanceGroup); }
void SensorParamSetWin::slot_BlcValueChanged(int v) { sliderMoved(m_ui->BLCValue, v, EnhanceGroup); }
void SensorParamSetWin::slot_DefogValueChanged(int v) { sliderMoved(m_ui->DeFogValue, v, EnhanceGroup); }

void SensorParamSetWin::slot_TransiDNChanged(int v)
{
    const int other = m_ui->TransiNDSlider->value();
    if (other >= v) {
        v = other + 1;
        m_ui->TransiDNSlider->setValue(v);
    }
    sliderMoved(m_ui->TransiDNValue, m_ui->TransiDNSlider->value(), DayNightGroup);
}

void SensorParamSetWin::slot_TransiNDChanged(int v)
{
    const int other = m_ui->TransiDNSlider->value();
    if (v >= other) {
        v = other - 1;
        m_ui->TransiNDSlider->setValue(v);
    }
    sliderMoved(m_ui->TransiNDValue, m_ui->TransiNDSlider->value(), DayNightGroup);
}

void SensorParamSetWin::valueEdited(QLineEdit *edit, QSlider *slider, void (SensorParamSetWin::*writer)())
{
    slider->setValue(edit->text().toInt());
    edit->setText(QString::number(slider->value()));
    (this->*writer)();
}

void SensorParamSetWin::slot_BrightnessEditChanged() { valueEdited(m_ui->BrightnessValue, m_ui->BrightnessSlider, &SensorParamSetWin::sendImageParam); }
void SensorParamSetWin::slot_SharpnessEditChanged() { valueEdited(m_ui->SharpnessValue, m_ui->SharpnessSlider, &SensorParamSetWin::sendImageParam); }
void SensorParamSetWin::slot_SaturationEditChanged() { valueEdited(m_ui->SaturationValue, m_ui->SaturationSlider, &SensorParamSetWin::sendImageParam); }
void SensorParamSetWin::slot_ContrastEditChanged() { valueEdited(m_ui->ContrastValue, m_ui->ContrastSlider, &SensorParamSetWin::sendImageParam); }
void SensorParamSetWin::slot_GainEditChanged() { valueEdited(m_ui->GainValue, m_ui->GainSlider, &SensorParamSetWin::sendExposureParam); }
void SensorParamSetWin::slot_IrisSpeedEditChanged() { valueEdited(m_ui->IrisSpeedValue, m_ui->IrisSpeedSlider, &SensorParamSetWin::sendExposureParam); }
void SensorParamSetWin::slot_RedGainEditChanged() { valueEdited(m_ui->RedGainValue, m_ui->RedGainSlider, &SensorParamSetWin::sendWhiteBalanceParam); }
void SensorParamSetWin::slot_BlueGainEditChanged() { valueEdited(m_ui->BlueGainValue, m_ui->BlueGainSlider, &SensorParamSetWin::sendWhiteBalanceParam); }
void SensorParamSetWin::slot_TransiDNEditChanged() { valueEdited(m_ui->TransiDNValue, m_ui->TransiDNSlider, &SensorParamSetWin::sendDayNightParam); }
void SensorParamSetWin::slot_TransiNDEditChanged() { valueEdited(m_ui->TransiNDValue, m_ui->TransiNDSlider, &SensorParamSetWin::sendDayNightParam); }
void SensorParamSetWin::slot_DelayEditChanged() { valueEdited(m_ui->DelayValue, m_ui->DelaySlider, &SensorParamSetWin::sendDayNightParam); }
void SensorParamSetWin::slot_StrengthEditChanged() { valueEdited(m_ui->StrengthValue, m_ui->StrengthSlider, &SensorParamSetWin::sendDayNightParam); }
void SensorParamSetWin::slot_TwoDMaxStrengthEditChanged() { valueEdited(m_ui->TwoDMaxStrengthValue, m_ui->TwoDMaxStrengthSlider, &SensorParamSetWin::sendNoiseReductionParam); }
void SensorParamSetWin::slot_TwoDManStrengthEditChanged() { valueEdited(m_ui->TwoDManStrengthValue, m_ui->TwoDManStrengthSlider, &SensorParamSetWin::sendNoiseReductionParam); }
void SensorParamSetWin::slot_ThreeDMaxStrengthEditChanged() { valueEdited(m_ui->ThreeDMaxStrengthValue, m_ui->ThreeDMaxStrengthSlider, &SensorParamSetWin::sendNoiseReductionParam); }
void SensorParamSetWin::slot_ThreeDManStrengthEditChanged() { valueEdited(m_ui->ThreeDManStrengthValue, m_ui->ThreeDManStrengthSlider, &SensorParamSetWin::sendNoiseReductionParam); }
void SensorParamSetWin::slot_WDREditChanged() { valueEdited(m_ui->WDRValue, m_ui->WDRSlider, &SensorParamSetWin::sendEnhanceImageParam); }
void SensorParamSetWin::slot_HLCEditChanged() { valueEdited(m_ui->HLCValue, m_ui->HLCSlider, &SensorParamSetWin::sendEnhanceImageParam); }
void SensorParamSetWin::slot_BLCEditChanged() { valueEdited(m_ui->BLCValue, m_ui->BLCSlider, &SensorParamSetWin::sendEnhanceImageParam); }
void SensorParamSetWin::slot_DeFogEditChanged() { valueEdited(m_ui->DeFogValue, m_ui->DeFogSlider, &SensorParamSetWin::sendEnhanceImageParam); }

void SensorParamSetWin::pauseOver(Group group, void (SensorParamSetWin::*writer)())
{
    m_timers[group]->stop();
    (this->*writer)();
}

void SensorParamSetWin::slot_ImageTimerOut() { pauseOver(ImageGroup, &SensorParamSetWin::sendImageParam); }

void SensorParamSetWin::slot_ExposureTimerOut() { pauseOver(ExposureGroup, &SensorParamSetWin::sendExposureParam); }

void SensorParamSetWin::slot_WhiteBalanceTimerOut() { pauseOver(WhiteBalanceGroup, &SensorParamSetWin::sendWhiteBalanceParam); }

void SensorParamSetWin::slot_DayNightTimerOut() { pauseOver(DayNightGroup, &SensorParamSetWin::sendDayNightParam); }

void SensorParamSetWin::slot_NoiseReductionTimerOut() { pauseOver(NoiseGroup, &SensorParamSetWin::sendNoiseReductionParam); }

void SensorParamSetWin::slot_ImageEnhanceTimerOut() { pauseOver(EnhanceGroup, &SensorParamSetWin::sendEnhanceImageParam); }

void SensorParamSetWin::slot_SceneParamChanged(int)
{
    sendSceneParam();
}

void SensorParamSetWin::slot_AisleModeClicked(bool)
{
    sendSceneParam();
}

void SensorParamSetWin::slot_ExposureParamChanged(int)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    static const char *const gainKeys[] = {"TK_MaxGain", "TK_FixGain", "TK_MaxGain"};
    static const char *const shutterKeys[] = {"TK_MaxShutter", "TK_FixShutter", "TK_FixShutter"};
    const int mode = ui.ExposureComboBox->currentIndex();
    if (mode >= 0 && mode <= 2) {
        ui.GainText->setText(AppLanguageTr::translate(gainKeys[mode]));
        ui.ShutterText->setText(AppLanguageTr::translate(shutterKeys[mode]));
    }
    sendExposureParam();
}

void SensorParamSetWin::slot_IrisChanged(int index)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const std::initializer_list<QWidget *> rows = {ui.IrisText, ui.IrisComboBox, ui.IrisSpeedText, ui.IrisSpeedSlider,
                                                   ui.IrisSpeedValue};
    if (index == -1) {
        setShown(rows, false);
        return;
    }
    if (index == 0 || index == 1) {
        setShown(rows, true);
        setEnabledAll({ui.IrisSpeedText, ui.IrisSpeedSlider, ui.IrisSpeedValue}, index == 1);
    }
    sendExposureParam();
}

void SensorParamSetWin::slot_WhiteBalanceParamChanged(int index)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setEnabledAll({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText, ui.BlueGainSlider,
                   ui.BlueGainValue},
                  index == 5);
    sendWhiteBalanceParam();
}

void SensorParamSetWin::slot_DayNightModeChanged(int index)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setShown({ui.TransiDNText, ui.TransiDNSlider, ui.TransiDNValue, ui.TransiNDText, ui.TransiNDSlider,
              ui.TransiNDValue, ui.DelayText, ui.DelaySlider, ui.DelayValue},
             index == 0);
    setShown({ui.DNTimeText, ui.DNTimeHour, ui.DNPunctuation, ui.DNTimeMinute, ui.NDTimeText, ui.NDTimeHour,
              ui.NDPunctuation, ui.NDTimeMinute},
             index == 3);
    sendDayNightParam();
}

void SensorParamSetWin::slot_DayNightParamChanged(int)
{
    sendDayNightParam();
}

void SensorParamSetWin::slot_InfraRedEnabled(bool on)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setEnabledAll({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, on);
    ui.IRLedCheckBox->setChecked(on);
    sendDayNightParam();
}

void SensorParamSetWin::slot_InfraRedModeChanged(int index)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setShown({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, index != 0);
    sendDayNightParam();
}

namespace {

void noiseRows(QComboBox *combo, std::initializer_list<QWidget *> maxRow, std::initializer_list<QWidget *> manRow)
{
    setShown(maxRow, false);
    setShown(manRow, false);
    const auto &row = combo->currentIndex() != 0 ? manRow : maxRow;
    setShown(row, true);
    setEnabledAll(row, true);
}

} // namespace

void SensorParamSetWin::slot_2dModeChanged(int)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    noiseRows(ui.TwoDComboBox, {ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue},
              {ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue});
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_3dModeChanged(int)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    noiseRows(ui.ThreeDComboBox, {ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue},
              {ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue});
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_2dCheckStateChanged(bool on)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.TwoDComboBox->setEnabled(on);
    if (ui.TwoDComboBox->currentIndex() != 0)
        setEnabledAll({ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue}, on);
    else
        setEnabledAll({ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue}, on);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_3dCheckStateChanged(bool on)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.ThreeDComboBox->setEnabled(on);
    if (ui.ThreeDComboBox->currentIndex() != 0)
        setEnabledAll({ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue}, on);
    else
        setEnabledAll({ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue}, on);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_NoiseReductionParamChanged(int)
{
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_WdrCheckStateChanged(bool on)
{
    setEnabledAll({m_ui->WDRSlider, m_ui->WDRValue}, on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_HlcCheckStateChanged(bool on)
{
    setEnabledAll({m_ui->HLCSlider, m_ui->HLCValue}, on);
    m_ui->BLCCheckBox->setEnabled(!on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_BlcCheckStateChanged(bool on)
{
    setEnabledAll({m_ui->BLCSlider, m_ui->BLCValue}, on);
    m_ui->HLCCheckBox->setEnabled(!on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_DefogCheckStateChanged(bool on)
{
    setEnabledAll({m_ui->DeFogSlider, m_ui->DeFogValue}, on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_AntiShakeCheckStateChanged(bool)
{
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_PseudoColorChanged(int)
{
    sendNodeColorModeParam();
}

void SensorParamSetWin::slot_TempShowSwitchChanged(bool)
{
    sendNodeColorModeParam();
}

void SensorParamSetWin::slot_ControllModeChanged(int)
{
    sendFFCControlParam();
}

void SensorParamSetWin::slot_FFCOprateButton(bool)
{
    const QObject *from = sender();
    m_correction = from == m_ui->CorrectionBackgroundPushButton ? 2 : from == m_ui->CorrectionShutterPushButton ? 1 : 0;
    sendFFCControlParam();
    m_correction = 0;
}

void SensorParamSetWin::slot_FFCIntervalTimeChanged(int v)
{
    m_ui->FFCIntervalTimeValue->setText(QString::number(v));
}

void SensorParamSetWin::slot_FFCIntervalTempChanged(int v)
{
    m_ui->FFCIntervalTempValue->setText(QString::number(v));
}

void SensorParamSetWin::slot_FFCIntervalTimeChanged()
{
    m_ui->FFCIntervalTimeValue->setText(QString::number(m_ui->FFCIntervalTimeSlider->value()));
    sendFFCControlParam();
}

void SensorParamSetWin::slot_FFCIntervalTempChanged()
{
    m_ui->FFCIntervalTempValue->setText(QString::number(m_ui->FFCIntervalTempSlider->value()));
    sendFFCControlParam();
}

void SensorParamSetWin::slot_TimeChanged(int)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    TelvarTimeSegmentParam segment;
    segment.enable = ui.TimeUse->isChecked() ? 1 : 0;
    segment.startHour = ui.StartHour->currentIndex();
    segment.startMinute = ui.StartMinute->currentIndex() * 10;
    segment.endHour = ui.EndHour->currentIndex();
    segment.endMinute = ui.EndMinute->currentIndex() * 10;
    sendTimeSegmentParam(-1, segment);
}

void SensorParamSetWin::slot_TimeSwitchChanged(bool)
{
    slot_TimeChanged(0);
}

// The dialog's scheme is the one the segment belongs to: the write carries
// it, whatever the selector shows.
void SensorParamSetWin::slot_TimeSegmentChanged(int scheme, TelvarTimeSegmentParam segment)
{
    sendTimeSegmentParam(scheme >= 0 && scheme <= 3 ? scheme : -1, segment);
}

void SensorParamSetWin::slot_SchemeSwitchChanged(int index)
{
    Q_EMIT signal_SchemeSwitch(index);
}

void SensorParamSetWin::slot_SensorModeChanged(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.SchemeComboBox->setEnabled(mode == 0);
    showBlockOverlay(mode != 0);
    if (m_schemeWidget)
        m_schemeWidget->setSensorMode(ui.SensorModeCombox->currentIndex());
    if (ui.SensorModeCombox->currentIndex() == 1)
        Q_EMIT signal_SensorModeSwitch();
    else
        sendSensorMode();
    if (mode == 0) {
        const int scheme = ui.SchemeComboBox->currentIndex();
        if (scheme < 0 || scheme > 3) {
            ui.SchemeComboBox->setCurrentIndex(0);
            Q_EMIT signal_SchemeSwitch(0);
        }
    }
}

void SensorParamSetWin::setSensorMode(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    hook(false, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SensorModeCombox->setCurrentIndex(mode);
    hook(true, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SchemeComboBox->setEnabled(false);
    showBlockOverlay(mode != 0);
    sendSensorMode();
}

void SensorParamSetWin::slot_createSchemeSwitchWin(bool)
{
    if (!m_schemeWidget) {
        m_schemeWidget = new SensorSchemeWidget(this);
        m_schemeWidget->setSensorMode(m_ui->SensorModeCombox->currentIndex());
        m_schemeWidget->setScheme1TimeSegment(m_schemeSegments[0]);
        m_schemeWidget->setScheme2TimeSegment(m_schemeSegments[1]);
        m_schemeWidget->setScheme3TimeSegment(m_schemeSegments[2]);
        m_schemeWidget->setScheme4TimeSegment(m_schemeSegments[3]);
        connect(m_schemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this,
                &SensorParamSetWin::slot_TimeSegmentChanged, Qt::UniqueConnection);
    }
    m_schemeWidget->show();
}

// ---- overlay, list and scrolling ----

void SensorParamSetWin::showBlockOverlay(bool show)
{
    if (!m_blockOverlay)
        return;
    if (!show) {
        m_blockOverlay->hide();
        return;
    }
    const QRect area = m_ui->scrollArea->geometry();
    const QRect params = m_ui->widgetSensorParam->geometry();
    m_blockOverlay->setGeometry(QRect(QPoint(area.left(), params.top()), QPoint(area.right(), params.bottom())));
    m_blockOverlay->show();
    m_blockOverlay->raise();
}

void SensorParamSetWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    showBlockOverlay(m_ui->SensorModeCombox->currentIndex() != 0 && m_ui->SensorModeCombox->currentIndex() != -1);
}

void SensorParamSetWin::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    showBlockOverlay(m_ui->SensorModeCombox->currentIndex() != 0 && m_ui->SensorModeCombox->currentIndex() != -1);
}

void SensorParamSetWin::clearListSelection()
{
    for (int i = 0; i < m_ui->listWidget->count(); ++i)
        m_ui->listWidget->item(i)->setSelected(false);
}

namespace {

QWidget *sectionOfRow(Ui_SensorParamSetWin &ui, int row)
{
    QWidget *const sections[] = {ui.TimeSwitchWidget, ui.ImageWidget,        ui.SceneWidget,
                                 ui.PseudoColorWidget, ui.FFCWidget,         ui.ExposureWidget,
                                 ui.WhiteBalanceWidget, ui.DayNightWidget,  ui.NoiseReductionWidget,
                                 ui.ImageEnhanceWidget};
    return row >= 0 && row < 10 ? sections[row] : ui.TimeSwitchWidget;
}

} // namespace

void SensorParamSetWin::slot_itemClicked(QListWidgetItem *item)
{
    clearListSelection();
    QWidget *section = sectionOfRow(*m_ui, m_ui->listWidget->row(item));
    m_ui->scrollArea->verticalScrollBar()->setValue(section->y());
    item->setSelected(true);
}

void SensorParamSetWin::slot_valueChanged(int)
{
    clearListSelection();
    for (int row = 0; row < 10; ++row) {
        QWidget *section = sectionOfRow(*m_ui, row);
        if (!section->isHidden() && !section->visibleRegion().isEmpty()) {
            m_ui->listWidget->item(row)->setSelected(true);
            return;
        }
    }
}
