#include "devconfig/sensor/sensorparamsetwin.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/sensor/sensorschemewidget.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "devconfig/sensor/sensortables.h"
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

using namespace sensortables;

SensorParamSetWin::SensorParamSetWin(QWidget *parent) : BaseWidget(parent), m_ui(new Ui_SensorParamSetWin)
{
    qRegisterMetaType<TelvarTimeSegmentParam>("TelvarTimeSegmentParam");
    qRegisterMetaType<TelvarNodeColorModeParam>("TelvarNodeColorModeParam");
    qRegisterMetaType<TelvarFFCControlParam>("TelvarFFCControlParam");
    m_ui->setupUi(this);
    buildBindings();
    initForm();
}

// The tables and the page's own controls are connected once; what a change
// does is decided when it comes (m_attached), so fills and resets never
// stack or drop connections.
void SensorParamSetWin::buildBindings()
{
    for (int t = 0; t < TableCount; ++t) {
        m_tables[t] = new FieldBinding(this, tableRows(t));
        connect(m_tables[t], &FieldBinding::fieldChanged, this, [this, t](const QString &field) {
            if (m_attached)
                fieldChanged(Table(t), field);
        });
    }
    // A typed value is written at once (its slider's pause runs as well).
    const std::pair<Table, void (SensorParamSetWin::*)()> typed[] = {
            {ImageTable, &SensorParamSetWin::sendImageParam},
            {ExposureTable, &SensorParamSetWin::sendExposureParam},
            {WhiteBalanceTable, &SensorParamSetWin::sendWhiteBalanceParam},
            {DayNightTable, &SensorParamSetWin::sendDayNightParam},
            {NoiseTable, &SensorParamSetWin::sendNoiseReductionParam},
            {EnhanceTable, &SensorParamSetWin::sendEnhanceImageParam}};
    for (const auto &[table, writer] : typed) {
        connect(m_tables[table], &FieldBinding::fieldEdited, this, [this, writer = writer] {
            if (m_attached)
                (this->*writer)();
        });
    }

    Ui_SensorParamSetWin &ui = *m_ui;
    connect(ui.ShutterComboBox, kComboChanged, this, [this] {
        if (!m_attached)
            return;
        showExposureTexts(m_ui->ExposureComboBox->currentIndex());
        sendExposureParam();
    });
    connect(ui.GainSlider, &QSlider::valueChanged, this, [this](int v) {
        if (!m_attached)
            return;
        m_ui->GainValue->setText(QString::number(v));
        startPause(ExposureGroup);
    });
    connect(ui.GainValue, &QLineEdit::editingFinished, this, [this] {
        if (!m_attached)
            return;
        m_ui->GainSlider->setValue(m_ui->GainValue->text().toInt());
        m_ui->GainValue->setText(QString::number(m_ui->GainSlider->value()));
        sendExposureParam();
    });
    for (QSlider *s : {ui.FFCIntervalTimeSlider, ui.FFCIntervalTempSlider}) {
        connect(s, &QSlider::sliderReleased, this, [this] {
            if (m_attached)
                sendFFCControlParam();
        });
    }
    connect(ui.CorrectionShutterPushButton, &QPushButton::clicked, this, [this] { correctionPressed(1); });
    connect(ui.CorrectionBackgroundPushButton, &QPushButton::clicked, this, [this] { correctionPressed(2); });
}

SensorParamSetWin::~SensorParamSetWin()
{
    // Closing hides the page while its parts still exist, and a field that
    // has the focus then reports its edit; the page that would write it is
    // half gone. Nothing its parts report reaches it from here on.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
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
        // Writes on their way still belong to this record.
        const TelvarGetSensorParamResponseMessage saved = m_savedParam;
        const TelvarGetSensorParamResponseMessage confirmed = m_confirmedParam;
        const int record = m_record;
        setSensorParam(m_liveParam);
        m_savedParam = saved;
        m_confirmedParam = confirmed;
        m_record = record;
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
    return SessionDevices::getChannelById(m_channelId);
}

TelvarDevice *SensorParamSetWin::device() const
{
    return SessionDevices::getDevicesById(m_deviceId);
}

void SensorParamSetWin::setSensorParam(const TelvarGetSensorParamResponseMessage &param)
{
    m_paramLoaded = true;
    const TelvarGetSensorParamResponseMessage record = param; // param may be the live record itself
    // Answers to writes made before this record change nothing of it.
    ++m_record;
    m_savedParam = record;
    m_liveParam = record;
    m_confirmedParam = record;
    fillSensorMode(m_modeSwitchLocked ? 0 : record.sensorMode);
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
    m_attached = true;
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

    const QSignalBlocker quiet(m_tables[TimeTable]);
    for (QComboBox *hour : {ui.StartHour, ui.EndHour}) {
        hour->clear();
        for (int i = 0; i <= 24; ++i)
            hour->addItem(SensorSchemeWidget::hourText(i));
    }
    for (QComboBox *minute : {ui.StartMinute, ui.EndMinute}) {
        minute->clear();
        for (int i = 0; i <= 50; i += 10)
            minute->addItem(SensorSchemeWidget::minuteText(i));
    }
    m_tables[TimeTable]->load(segment);
}

const std::array<void (SensorParamSetWin::*)(), SensorParamSetWin::GroupCount> &SensorParamSetWin::pauseHandlers()
{
    static const std::array<void (SensorParamSetWin::*)(), GroupCount> outs = {
        &SensorParamSetWin::slot_ImageTimerOut,       &SensorParamSetWin::slot_ExposureTimerOut,
        &SensorParamSetWin::slot_WhiteBalanceTimerOut, &SensorParamSetWin::slot_DayNightTimerOut,
        &SensorParamSetWin::slot_NoiseReductionTimerOut, &SensorParamSetWin::slot_ImageEnhanceTimerOut};
    return outs;
}

void SensorParamSetWin::ensureTimer(Group group)
{
    if (m_timers[group])
        return;
    m_timers[group] = new QTimer(this);
    connect(m_timers[group], &QTimer::timeout, this, pauseHandlers()[size_t(group)]);
}

void SensorParamSetWin::fillImage(const TelvarImageParam &p)
{
    ensureTimer(ImageGroup);
    const QSignalBlocker quiet(m_tables[ImageTable]);
    m_tables[ImageTable]->load(p);
}

void SensorParamSetWin::fillScene(const TelvarSceneParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const QSignalBlocker quiet(m_tables[SceneTable]);
    putList(ui.SceneComboBox, p.sceneList, sceneText);
    putList(ui.MirrorComboBox, p.mirrorList, mirrorText);
    if (p.corridorMode == -1)
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, false);
    else if (p.corridorMode == 0 || p.corridorMode == 1)
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, true);
    m_tables[SceneTable]->load(p);
}

void SensorParamSetWin::showDayNightRows(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setShown({ui.TransiDNText, ui.TransiDNSlider, ui.TransiDNValue, ui.TransiNDText, ui.TransiNDSlider,
              ui.TransiNDValue, ui.DelayText, ui.DelaySlider, ui.DelayValue},
             mode == 0);
    setShown({ui.DNTimeText, ui.DNTimeHour, ui.DNPunctuation, ui.DNTimeMinute, ui.NDTimeText, ui.NDTimeHour,
              ui.NDPunctuation, ui.NDTimeMinute},
             mode == 3);
}

void SensorParamSetWin::fillDayNight(const TelvarDayNightParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(DayNightGroup);
    const QSignalBlocker quiet(m_tables[DayNightTable]);
    putList(ui.DNSetComboBox, p.dayNightModeList, dayNightText);
    putList(ui.IRLEDComboBox, p.irLedModeList, autoManualText);
    showDayNightRows(p.dayNightMode);
    putList(ui.DNTimeHour, p.dnHourList, hourText);
    putList(ui.NDTimeHour, p.ndHourList, hourText);
    for (auto [minute, list] : {std::make_pair(ui.DNTimeMinute, &p.dnMinuteList),
                                std::make_pair(ui.NDTimeMinute, &p.ndMinuteList)}) {
        minute->clear();
        for (const int v : *list)
            minute->insertItem(SensorSchemeWidget::minuteIndex(v), SensorSchemeWidget::minuteText(v));
    }
    const std::initializer_list<QWidget *> strength = {ui.StrengthText, ui.StrengthSlider, ui.StrengthValue};
    if (p.irLedEnable == -1) {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox}, false);
        setShown(strength, false);
    } else {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox}, true);
        setShown(strength, p.irLedMode != 1);
        setEnabledAll(strength, p.irLedEnable != 0);
    }
    m_tables[DayNightTable]->load(p);
}

void SensorParamSetWin::enableEnhanceRows()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const bool hlc = ui.HLCCheckBox->isChecked();
    const bool blc = ui.BLCCheckBox->isChecked();
    setEnabledAll({ui.WDRSlider, ui.WDRValue}, ui.WDRCheckBox->isChecked());
    setEnabledAll({ui.HLCSlider, ui.HLCValue}, hlc);
    setEnabledAll({ui.BLCSlider, ui.BLCValue}, blc);
    setEnabledAll({ui.DeFogSlider, ui.DeFogValue}, ui.DeFogCheckBox->isChecked());
    // Highlight and backlight compensation exclude each other.
    ui.BLCCheckBox->setEnabled(!hlc);
    ui.HLCCheckBox->setEnabled(!blc);
}

void SensorParamSetWin::fillEnhanceImage(const TelvarEnhanceImageParam &p)
{
    ensureTimer(EnhanceGroup);
    const QSignalBlocker quiet(m_tables[EnhanceTable]);
    m_tables[EnhanceTable]->load(p);
    enableEnhanceRows();
}

void SensorParamSetWin::showExposureTexts(int mode)
{
    static const char *const gainKeys[] = {"TK_MaxGain", "TK_FixGain", "TK_MaxGain"};
    static const char *const shutterKeys[] = {"TK_MaxShutter", "TK_FixShutter", "TK_FixShutter"};
    if (mode >= 0 && mode <= 2) {
        m_ui->GainText->setText(AppLanguageTr::translate(gainKeys[mode]));
        m_ui->ShutterText->setText(AppLanguageTr::translate(shutterKeys[mode]));
    }
}

// Iris modes 0 (open) and 1 (auto) show the iris rows, the speed only for
// auto; -1 (no iris) hides them.
void SensorParamSetWin::showIrisRows(int irisMode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const std::initializer_list<QWidget *> iris = {ui.IrisText, ui.IrisComboBox, ui.IrisSpeedText, ui.IrisSpeedSlider,
                                                    ui.IrisSpeedValue};
    if (irisMode == -1) {
        setShown(iris, false);
    } else if (irisMode == 0 || irisMode == 1) {
        setShown(iris, true);
        setEnabledAll(iris, true);
        setEnabledAll({ui.IrisSpeedText, ui.IrisSpeedSlider, ui.IrisSpeedValue}, irisMode == 1);
    }
}

void SensorParamSetWin::fillExposure(const TelvarExposureParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(ExposureGroup);
    const QSignalBlocker quiet(m_tables[ExposureTable]);
    const QSignalBlocker shutterQuiet(ui.ShutterComboBox);
    const QSignalBlocker gainQuiet(ui.GainSlider);
    putList(ui.ExposureComboBox, p.exposureModeList, exposureText);
    ui.MererComboBox->clear();
    for (const int v : p.meteringModeList)
        ui.MererComboBox->insertItem(v == 4 ? 2 : v, meteringText(v));
    putChoice(ui.ShutterComboBox, p.shutterList, shutterText, -1);
    // Shutter and gain: the fixed values in manual mode, the limits in auto.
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
    if (p.exposureMode == 1) {
        ui.GainText->setText(AppLanguageTr::translate("TK_FixGain"));
        putRange(ui.GainSlider, ui.GainValue, p.fixGain, p.fixGainMin, p.fixGainMax);
    } else if (p.exposureMode == 0 || p.exposureMode == 2) {
        ui.GainText->setText(AppLanguageTr::translate("TK_MaxGain"));
        putRange(ui.GainSlider, ui.GainValue, p.maxGain, p.maxGainMin, p.maxGainMax);
    }
    showIrisRows(p.irisMode);
    m_tables[ExposureTable]->load(p);
}

void SensorParamSetWin::showNoiseRows(bool twoD)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    QComboBox *combo = twoD ? ui.TwoDComboBox : ui.ThreeDComboBox;
    const std::initializer_list<QWidget *> maxRow =
            twoD ? std::initializer_list<QWidget *>{ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider,
                                                    ui.TwoDMaxStrengthValue}
                 : std::initializer_list<QWidget *>{ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider,
                                                    ui.ThreeDMaxStrengthValue};
    const std::initializer_list<QWidget *> manRow =
            twoD ? std::initializer_list<QWidget *>{ui.TwoDManStrengthText, ui.TwoDManStrengthSlider,
                                                    ui.TwoDManStrengthValue}
                 : std::initializer_list<QWidget *>{ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider,
                                                    ui.ThreeDManStrengthValue};
    setShown(maxRow, false);
    setShown(manRow, false);
    const auto &row = combo->currentIndex() != 0 ? manRow : maxRow;
    setShown(row, true);
    setEnabledAll(row, true);
}

void SensorParamSetWin::enableNoiseRows(bool twoD, bool on)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    QComboBox *combo = twoD ? ui.TwoDComboBox : ui.ThreeDComboBox;
    combo->setEnabled(on);
    if (combo->currentIndex() != 0) {
        if (twoD)
            setEnabledAll({ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue}, on);
        else
            setEnabledAll({ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue}, on);
    } else {
        if (twoD)
            setEnabledAll({ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue}, on);
        else
            setEnabledAll({ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue}, on);
    }
}

void SensorParamSetWin::fillNoiseReduction(const TelvarNoiseReductionParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(NoiseGroup);
    const QSignalBlocker quiet(m_tables[NoiseTable]);
    putList(ui.TwoDComboBox, p.nr2dModeList, autoManualText);
    putList(ui.ThreeDComboBox, p.nr3dModeList, autoManualText);
    m_tables[NoiseTable]->load(p);
    // Mode 1 shows the maximum strength, 2 the manual one, others neither.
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
}

// Red and blue gains apply to manual white balance (the sixth entry) only.
void SensorParamSetWin::enableGainRows(int wbIndex)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setEnabledAll({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText, ui.BlueGainSlider,
                   ui.BlueGainValue},
                  wbIndex == 5);
}

void SensorParamSetWin::fillWhiteBalance(const TelvarWhiteBalanceParam &p)
{
    ensureTimer(WhiteBalanceGroup);
    const QSignalBlocker quiet(m_tables[WhiteBalanceTable]);
    putList(m_ui->WBModeComboBox, p.wbModeList, wbText);
    m_tables[WhiteBalanceTable]->load(p);
    enableGainRows(p.wbMode == 9 ? 5 : -1);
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
    const QSignalBlocker quiet(m_tables[ColorTable]);
    ui.PseudoColorModeComboBox->clear();
    for (const int id : p.colorModeList) {
        if (id >= 0 && id < int(std::size(kPaletteKeys)))
            ui.PseudoColorModeComboBox->addItem(AppLanguageTr::translate(kPaletteKeys[id]), id);
    }
    m_tables[ColorTable]->load(p);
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
    const QSignalBlocker quiet(m_tables[FFCTable]);
    m_tables[FFCTable]->load(p);
}

// ---- change detection, cancel, reset ----

// The saved and live records differ in a group: compared field by field
// through the records' field tables. The live record changes only where a
// write put the controls' values, so the groups' lists and bounds never
// differ.
bool SensorParamSetWin::isParamChanged() const
{
    const TelvarGetSensorParamResponseMessage &a = m_savedParam;
    const TelvarGetSensorParamResponseMessage &b = m_liveParam;
    return a.timeSegmentParam != b.timeSegmentParam || a.imageParam != b.imageParam || a.sceneParam != b.sceneParam
            || a.exposureParam != b.exposureParam || a.whiteBalanceParam != b.whiteBalanceParam
            || a.dayNightParam != b.dayNightParam || a.noiseReductionParam != b.noiseReductionParam
            || a.enhanceImageParam != b.enhanceImageParam || a.nodeColorModeParam != b.nodeColorModeParam
            || a.ffcControlParam != b.ffcControlParam;
}

void SensorParamSetWin::flushPendingWrites()
{
    const auto &writers = pauseHandlers();
    for (int group = 0; group < GroupCount; ++group) {
        if (m_timers[group] && m_timers[group]->isActive())
            (this->*writers[size_t(group)])();
    }
}

void SensorParamSetWin::discardPendingWrites()
{
    for (QTimer *timer : m_timers) {
        if (timer)
            timer->stop();
    }
}

void SensorParamSetWin::cancelChange()
{
    // Every group is written back below: a pause still running has nothing
    // left to write.
    for (QTimer *timer : m_timers) {
        if (timer)
            timer->stop();
    }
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

void SensorParamSetWin::detachTopHandlers()
{
    Ui_SensorParamSetWin &ui = *m_ui;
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
    ++m_record;
    // Until the next record, the cleared controls write nothing.
    m_attached = false;
    detachTopHandlers();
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

void SensorParamSetWin::send(const TelvarSetSensorParamRequestMessage &request)
{
    const int type = request.paramType;
    const int scheme = request.schemeIndex;
    const int mode = request.sensorMode;
    const int record = m_record;
    const quint64 serial = ++m_writeSerial;
    if (type >= 0 && type < int(m_latestWrite.size()))
        m_latestWrite[size_t(type)] = serial;
    // The group as this write leaves it, the camera's once it is taken.
    auto written = std::make_shared<TelvarGetSensorParamResponseMessage>();
    copyGroup(type, m_liveParam, *written);
    ClientRequest::send<TelvarSetSensorParamResponseMessage>(
            request, this,
            [this, type, scheme, mode, record, written](TelvarSetSensorParamResponseMessage &) {
                if (record == m_record)
                    copyGroup(type, *written, m_confirmedParam);
                Q_EMIT sensorWritten(type, scheme, mode, true);
            },
            [this, type, scheme, mode, record, serial, written](const ClientRequestError &error) {
                // Nothing was stored: unless a newer write of the group is on
                // its way, the group goes back to what the camera kept, and so
                // does a save made while this write waited.
                const bool latest = type >= 0 && type < int(m_latestWrite.size())
                        && m_latestWrite[size_t(type)] == serial;
                if (record == m_record && latest) {
                    if (sameGroup(type, m_savedParam, *written))
                        copyGroup(type, m_confirmedParam, m_savedParam);
                    copyGroup(type, m_confirmedParam, m_liveParam);
                    refillGroup(type);
                }
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT sensorWritten(type, scheme, mode, false);
            });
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
    fill(request);
    send(request);
}

void SensorParamSetWin::sendSensorMode()
{
    TelvarSetSensorParamRequestMessage request;
    if (!fillRequestHeader(request))
        return;
    send(request);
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
    send(request);
}

void SensorParamSetWin::sendTimeSegmentShown()
{
    TelvarTimeSegmentParam segment;
    m_tables[TimeTable]->store(segment);
    sendTimeSegmentParam(-1, segment);
}

void SensorParamSetWin::sendImageParam()
{
    writeGroup(2, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[ImageTable]->store(m_liveParam.imageParam);
        request.imageParam = m_liveParam.imageParam;
    });
}

void SensorParamSetWin::sendSceneParam()
{
    writeGroup(3, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[SceneTable]->store(m_liveParam.sceneParam);
        request.setSceneParam(m_liveParam.sceneParam);
    });
}

void SensorParamSetWin::sendDayNightParam()
{
    writeGroup(4, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[DayNightTable]->store(m_liveParam.dayNightParam);
        request.setDayNightParam(m_liveParam.dayNightParam);
    });
}

void SensorParamSetWin::sendEnhanceImageParam()
{
    writeGroup(5, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[EnhanceTable]->store(m_liveParam.enhanceImageParam);
        request.setEnhanceImageParam(m_liveParam.enhanceImageParam);
    });
}

void SensorParamSetWin::sendExposureParam()
{
    writeGroup(6, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarExposureParam &g = m_liveParam.exposureParam;
        m_tables[ExposureTable]->store(g);
        const int shutter = m_ui->ShutterComboBox->currentIndex();
        const int gain = m_ui->GainSlider->value();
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
        request.setExposureParam(g);
    });
}

void SensorParamSetWin::sendNoiseReductionParam()
{
    writeGroup(7, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[NoiseTable]->store(m_liveParam.noiseReductionParam);
        request.setNoiseReductionParam(m_liveParam.noiseReductionParam);
    });
}

void SensorParamSetWin::sendWhiteBalanceParam()
{
    writeGroup(8, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[WhiteBalanceTable]->store(m_liveParam.whiteBalanceParam);
        request.setWhiteBalanceParam(m_liveParam.whiteBalanceParam);
    });
}

void SensorParamSetWin::sendNodeColorModeParam()
{
    QListWidgetItem *row = m_ui->listWidget->item(3);
    if (!row || row->isHidden())
        return;
    writeGroup(10, [&](TelvarSetSensorParamRequestMessage &request) {
        TelvarNodeColorModeParam g = row->data(kItemDataRole).value<TelvarNodeColorModeParam>();
        m_tables[ColorTable]->store(g);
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
        m_tables[FFCTable]->store(g);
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
    flushPendingWrites();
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

void SensorParamSetWin::fieldChanged(Table table, const QString &name)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const auto is = [&name](const char *field) { return name == QLatin1String(field); };
    switch (table) {
    case TimeTable:
        sendTimeSegmentShown();
        break;
    case ImageTable:
        startPause(ImageGroup);
        break;
    case SceneTable:
        sendSceneParam();
        break;
    case DayNightTable:
        if (is("transiDN") || is("transiND")) {
            // Day-to-night stays above night-to-day: the slider moved is put
            // back one step from the other.
            const int dn = ui.TransiDNSlider->value();
            const int nd = ui.TransiNDSlider->value();
            if (nd >= dn) {
                if (is("transiDN"))
                    ui.TransiDNSlider->setValue(nd + 1);
                else
                    ui.TransiNDSlider->setValue(dn - 1);
            }
            startPause(DayNightGroup);
            return;
        }
        if (is("delay") || is("irLedStrength")) {
            startPause(DayNightGroup);
            return;
        }
        if (is("dayNightMode")) {
            showDayNightRows(ui.DNSetComboBox->currentIndex());
        } else if (is("irLedEnable")) {
            setEnabledAll({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, ui.IRLedCheckBox->isChecked());
        } else if (is("irLedMode")) {
            setShown({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, ui.IRLEDComboBox->currentIndex() != 0);
        }
        sendDayNightParam();
        break;
    case EnhanceTable:
        if (name.endsWith(QLatin1String("Level"))) {
            startPause(EnhanceGroup);
            return;
        }
        enableEnhanceRows();
        sendEnhanceImageParam();
        break;
    case ExposureTable:
        if (is("irisSpeed")) {
            startPause(ExposureGroup);
            return;
        }
        showExposureTexts(ui.ExposureComboBox->currentIndex());
        sendExposureParam();
        if (is("irisMode")) {
            // The iris has a handler of its own: its rows, and a write of
            // its own unless no iris is chosen.
            const int iris = ui.IrisComboBox->currentIndex();
            showIrisRows(iris);
            if (iris != -1)
                sendExposureParam();
        }
        break;
    case NoiseTable:
        if (name.endsWith(QLatin1String("Strength"))) {
            startPause(NoiseGroup);
            return;
        }
        if (is("nr2dMode") || is("nr3dMode"))
            showNoiseRows(is("nr2dMode"));
        else
            enableNoiseRows(is("nr2dEnable"), is("nr2dEnable") ? ui.TwoDCheckBox->isChecked()
                                                                : ui.ThreeDCheckBox->isChecked());
        sendNoiseReductionParam();
        break;
    case WhiteBalanceTable:
        if (is("wbMode")) {
            enableGainRows(ui.WBModeComboBox->currentIndex());
            sendWhiteBalanceParam();
        } else {
            startPause(WhiteBalanceGroup);
        }
        break;
    case ColorTable:
        sendNodeColorModeParam();
        break;
    case FFCTable:
        // The interval sliders write when released.
        if (is("controlMode"))
            sendFFCControlParam();
        break;
    case TableCount:
        break;
    }
}

void SensorParamSetWin::pauseOver(Group group, void (SensorParamSetWin::*writer)())
{
    m_timers[group]->stop();
    if (m_attached)
        (this->*writer)();
}

void SensorParamSetWin::slot_ImageTimerOut() { pauseOver(ImageGroup, &SensorParamSetWin::sendImageParam); }

void SensorParamSetWin::slot_ExposureTimerOut() { pauseOver(ExposureGroup, &SensorParamSetWin::sendExposureParam); }

void SensorParamSetWin::slot_WhiteBalanceTimerOut() { pauseOver(WhiteBalanceGroup, &SensorParamSetWin::sendWhiteBalanceParam); }

void SensorParamSetWin::slot_DayNightTimerOut() { pauseOver(DayNightGroup, &SensorParamSetWin::sendDayNightParam); }

void SensorParamSetWin::slot_NoiseReductionTimerOut() { pauseOver(NoiseGroup, &SensorParamSetWin::sendNoiseReductionParam); }

void SensorParamSetWin::slot_ImageEnhanceTimerOut() { pauseOver(EnhanceGroup, &SensorParamSetWin::sendEnhanceImageParam); }

void SensorParamSetWin::correctionPressed(int which)
{
    if (!m_attached)
        return;
    m_correction = which;
    sendFFCControlParam();
    m_correction = 0;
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
