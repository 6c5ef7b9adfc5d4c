/*
 * Runs the sensor page between a camera's record and its controls. setSensorParam keeps the record
 * as saved, live and confirmed copies and fills the controls; a change then returns through the
 * field tables to fieldChanged, which writes the group at once or starts its pause timer, whose
 * end writes it. m_attached gates these paths: it is set once a record is filled in and cleared by
 * a reset, so cleared controls write nothing. cancelChange puts the saved copy back and writes it
 * out. The rest keeps the mode overlay, the scheme dialog and the group list in step with the
 * page.
 */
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

// Milliseconds from the first movement of a slider to the write of its group.
constexpr int kPauseMs = 300;

// One connection of a handler, or none: detach first, so repeated fills
// never stack connections.
template<class Sender, class Signal, class Receiver, class Slot>
void hook(bool attach, Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // Disconnecting a pair that isn't connected does no harm, so the first call needs no special
    // case. It works because the slots passed here are member functions, which Qt can find again;
    // a lambda could not be detached this way.
    QObject::disconnect(sender, signal, receiver, slot);
    if (attach)
        QObject::connect(sender, signal, receiver, slot);
}

// QComboBox in Qt 5 has this signal both with an index and with a text, so the overload taking int
// has to be named.
const auto kComboChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);

} // namespace

using namespace sensortables;

SensorParamSetWin::SensorParamSetWin(QWidget *parent) : BaseWidget(parent), m_ui(new Ui_SensorParamSetWin)
{
    // Registering the types under their names lets Qt copy them in queued signals and slots.
    qRegisterMetaType<TelvarTimeSegmentParam>("TelvarTimeSegmentParam");
    qRegisterMetaType<TelvarNodeColorModeParam>("TelvarNodeColorModeParam");
    qRegisterMetaType<TelvarFFCControlParam>("TelvarFFCControlParam");
    m_ui->setupUi(this);
    // buildBindings connects controls by their pointers, so it must come after setupUi has created
    // them.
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
            // The flag is read when the signal arrives and not when connecting, so one connection
            // serves before, during and after a reset.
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
        // A structured binding can't be captured by name in C++17, so the lambda takes its own
        // copy of the writer. The copy also outlives the local array.
        connect(m_tables[table], &FieldBinding::fieldEdited, this, [this, writer = writer] {
            if (m_attached)
                (this->*writer)();
        });
    }

    Ui_SensorParamSetWin &ui = *m_ui;
    // The shutter and the gain are handled outside the exposure table, as their meaning changes
    // between fixed value and maximum with the exposure mode. fillExposure therefore blocks these
    // two controls separately.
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
        // The slider does the range check: with bounds 0 to 100 a typed 250 becomes 100, and text
        // that is no number counts as 0. The field is then rewritten from the slider, so it shows
        // what is really sent.
        m_ui->GainSlider->setValue(m_ui->GainValue->text().toInt());
        m_ui->GainValue->setText(QString::number(m_ui->GainSlider->value()));
        sendExposureParam();
    });
    for (QSlider *s : {ui.FFCIntervalTimeSlider, ui.FFCIntervalTempSlider}) {
        // These sliders write once on release and have no pause timer, so dragging them sends
        // nothing in between.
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
    // The dialog is a child of the page but is deleted here, while the page's members still exist.
    // Qt takes it off the parent's list of children, so it isn't deleted twice, and a dialog never
    // opened is null, which delete accepts.
    delete m_schemeWidget;
}


// Null for a number outside the groups and also for a group that hasn't been filled yet, since
// ensureTimer makes the timers on the first fill.
QTimer *SensorParamSetWin::groupTimer(int group) const
{
    return group >= 0 && group < GroupCount ? m_timers[group] : nullptr;
}

void SensorParamSetWin::initForm()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.ZoomFocusingWidget->hide();
    ui.SchemeSwitch->hide();
    // The overlay is made once, and the connections at the end go through hook, so running this
    // again neither adds a second overlay nor doubles a handler.
    if (!m_blockOverlay) {
        m_blockOverlay = new BaseWidget(this);
        m_blockOverlay->setObjectName(QStringLiteral("blockOverlay"));
        // A plain QWidget subclass doesn't paint a style sheet background by itself; without this
        // attribute the overlay would stay invisible.
        m_blockOverlay->setAttribute(Qt::WA_StyledBackground);
        QColor colour = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_1"));
        if (!colour.isValid())
            colour = QColor(30, 32, 40);
        // An alpha of 0.6 comes out of alpha() as 153 of 255, so the covered controls remain
        // readable through the overlay.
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

// The order of kGroupKeys is the row order that the rest relies on: fillNodeColorMode takes row 3,
// fillFFCControl row 4, and sectionOfRow maps each row to its section. A group moved or added has
// to be changed in all of them.
void SensorParamSetWin::buildGroupList()
{
    QListWidget *list = m_ui->listWidget;
    list->setFocusPolicy(Qt::NoFocus);
    list->setMovement(QListView::Static);
    list->setSpacing(5);
    // Clearing deletes the items, and with them the hidden state and the record data that the
    // fills stored there, so the list is bare until the next record.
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

// Takes a whole record over as the new starting point: the copies first, then the controls, then
// the handlers.
void SensorParamSetWin::setSensorParam(const TelvarGetSensorParamResponseMessage &param)
{
    m_paramLoaded = true;
    const TelvarGetSensorParamResponseMessage record = param; // param may be the live record itself
    // Answers to writes made before this record change nothing of it.
    ++m_record;
    // The copies start out equal, so isParamChanged reports no change until a write alters the
    // live one.
    m_savedParam = record;
    m_liveParam = record;
    m_confirmedParam = record;
    // A locked page shows mode 0 whatever the record says, while the live copy keeps the record's
    // real mode.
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
    // Set last, so during the first fill, or the first after a reset, no control can write. On
    // later records it is already true, and the signal blockers inside the fills hold the writes
    // back instead.
    m_attached = true;
}

void SensorParamSetWin::fillSensorMode(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    // Clearing, inserting and choosing each change the selector's index. With the handler still
    // attached, a received mode would be sent back or announced as if the user had picked it.
    hook(false, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SensorModeCombox->clear();
    ui.SensorModeCombox->insertItem(0, AppLanguageTr::translate("TK_DebugMode"));
    ui.SensorModeCombox->insertItem(1, AppLanguageTr::translate("TK_NormalMode"));
    ui.SensorModeCombox->setCurrentIndex(mode);
    // Schemes can be chosen in debug mode (0) only, and not while the mode switch is locked.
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
    // Unlocking goes by the live record's mode and not by the selector, which may show 0 just
    // because the record arrived while the page was locked.
    m_ui->SchemeComboBox->setEnabled(!locked && m_liveParam.sensorMode == 0);
}

// -1 after a reset, when the selector is empty.
int SensorParamSetWin::getSensorMode() const
{
    return m_ui->SensorModeCombox->currentIndex();
}

void SensorParamSetWin::fillTimeSegment(const TelvarTimeSegmentParam &segment, int scheme)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    // Detached while the selector is rebuilt, otherwise the clearing and the new index would go
    // out as signal_SchemeSwitch.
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
        // Hours run from 0 to 24, 25 entries, so a range can end at the close of the day. Minutes
        // go in steps of ten, six entries, so position 3 stands for minute 30.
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

// Indexed by Group, so the order here must be that of the enum: ensureTimer connects by it and
// flushPendingWrites calls by it. Two entries swapped would make one group's pause write another
// group.
const std::array<void (SensorParamSetWin::*)(), SensorParamSetWin::GroupCount> &SensorParamSetWin::pauseHandlers()
{
    static const std::array<void (SensorParamSetWin::*)(), GroupCount> outs = {
        &SensorParamSetWin::slot_ImageTimerOut,       &SensorParamSetWin::slot_ExposureTimerOut,
        &SensorParamSetWin::slot_WhiteBalanceTimerOut, &SensorParamSetWin::slot_DayNightTimerOut,
        &SensorParamSetWin::slot_NoiseReductionTimerOut, &SensorParamSetWin::slot_ImageEnhanceTimerOut};
    return outs;
}

// Called by each fill of a group with sliders. An existing timer is kept, since a second one would
// add a second write per pause. The timer is not single-shot; pauseOver stops it.
void SensorParamSetWin::ensureTimer(Group group)
{
    if (m_timers[group])
        return;
    m_timers[group] = new QTimer(this);
    connect(m_timers[group], &QTimer::timeout, this, pauseHandlers()[size_t(group)]);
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
    // The sensor mode and the scheme index are left out, so switching these alone doesn't count as
    // a change.
    return a.timeSegmentParam != b.timeSegmentParam || a.imageParam != b.imageParam || a.sceneParam != b.sceneParam
            || a.exposureParam != b.exposureParam || a.whiteBalanceParam != b.whiteBalanceParam
            || a.dayNightParam != b.dayNightParam || a.noiseReductionParam != b.noiseReductionParam
            || a.enhanceImageParam != b.enhanceImageParam || a.nodeColorModeParam != b.nodeColorModeParam
            || a.ffcControlParam != b.ffcControlParam;
}

// Ends the running pauses early by calling their timeout handlers. Each handler stops its timer
// before writing, so the same change isn't written a second time when the pause would have ended.
void SensorParamSetWin::flushPendingWrites()
{
    const auto &writers = pauseHandlers();
    for (int group = 0; group < GroupCount; ++group) {
        if (m_timers[group] && m_timers[group]->isActive())
            (this->*writers[size_t(group)])();
    }
}

// Drops the waiting writes but not the edits: the controls keep showing values that were never
// sent.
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
    // A copy of its own, because the saved record is assigned again inside setSensorParam and once
    // more at the end.
    const TelvarGetSensorParamResponseMessage saved = m_savedParam;
    // The controls are filled before the writes, which take their values from them. This also sets
    // m_attached and raises the record count, so late answers to the abandoned edits no longer
    // matter.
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
    // What was just written becomes the new starting point, so isParamChanged is false after a
    // cancel.
    m_savedParam = m_liveParam;
    m_runningScheme = m_ui->SchemeComboBox->currentIndex();
}

// Takes off the handlers that don't look at m_attached, so emptying the selectors can't emit a
// mode or scheme switch. setSensorParam and its fills attach them again, except the dialog button,
// which resetSensorParam restores itself.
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
    // With both copies equal, an emptied page doesn't report unsaved changes.
    m_savedParam = m_liveParam;
    ++m_record;
    // Until the next record, the cleared controls write nothing.
    m_attached = false;
    detachTopHandlers();
    ui.SensorModeCombox->clear();
    ui.SchemeComboBox->clear();
    // The stored segments return to their defaults before the dialog gets them, so a dialog opened
    // later starts with the same empty rows as one that exists now.
    for (TelvarTimeSegmentParam &segment : m_schemeSegments)
        segment = TelvarTimeSegmentParam();
    if (m_schemeWidget) {
        // Cleared rows are not edits: nothing of them reaches the camera.
        disconnect(m_schemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this, nullptr);
        putSchemeSegments();
    }
    // The first pair spells out its type because the list's element type is deduced from it; the
    // plain braces that follow couldn't supply one.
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
        // The 0 to 0 range alone forces the value to 0. Signals raised by these steps reach
        // handlers that find m_attached false and return.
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
        // These sliders are also disabled, as their check boxes were just cleared and
        // enableEnhanceRows doesn't run while m_attached is false.
        slider->setEnabled(false);
        edit->setText(QStringLiteral("0"));
        edit->setEnabled(false);
    }
    hook(true, ui.SchemeSwitch, &QPushButton::clicked, this, &SensorParamSetWin::slot_createSchemeSwitchWin);
}

// ---- handlers ----

void SensorParamSetWin::startPause(Group group)
{
    QTimer *timer = m_timers[group];
    if (timer && !timer->isActive())
        timer->start(kPauseMs);
}

// Sorts the changes of all tables. Sliders that report continuously start their group's pause,
// while selectors and check boxes first update the rows that depend on them and then write at
// once.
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
            // With day-to-night at 5, moving night-to-day up to 6 puts it back to 4; with
            // night-to-day at 3, moving day-to-night down to 2 puts it back to 4. The correction
            // comes before the pause starts, so the pair is in order when it is written.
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
            // Goes by the selector's position, where 0 is the entry without a strength row;
            // fillDayNight tests the record's mode 1 for the same purpose.
            setShown({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, ui.IRLEDComboBox->currentIndex() != 0);
        }
        sendDayNightParam();
        break;
    case EnhanceTable:
        // The ending of the field's name tells a slider from a check box in this table, so a new
        // slider field has to end the same way to get a pause. The noise table does this with its
        // own ending.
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
        // One test answers both questions: it is true for the 2D field and false for the 3D one,
        // which is how both row functions are told which half to treat.
        if (is("nr2dMode") || is("nr3dMode"))
            showNoiseRows(is("nr2dMode"));
        else
            enableNoiseRows(is("nr2dEnable"), is("nr2dEnable") ? ui.TwoDCheckBox->isChecked()
                                                                : ui.ThreeDCheckBox->isChecked());
        sendNoiseReductionParam();
        break;
    case WhiteBalanceTable:
        // The mode is written at once after the gain rows follow it; the gains are sliders and
        // wait for the pause.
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
    // The timer repeats, so without this stop it would write the group again every 300 ms. It
    // stops even when nothing may be written, so a pause that ends after a reset just runs out.
    // The timer must exist, which holds for both callers: its own timeout and flushPendingWrites.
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
    // The request is set for the length of this one write, 1 for the shutter and 2 for the
    // background, and cleared right after. A later write from a slider or the mode then doesn't
    // carry the correction again.
    m_correction = which;
    sendFFCControlParam();
    m_correction = 0;
}

// The dialog's scheme is the one the segment belongs to: the write carries
// it, whatever the selector shows.
void SensorParamSetWin::slot_TimeSegmentChanged(int scheme, TelvarTimeSegmentParam segment)
{
    // A scheme outside 0 to 3 is passed on as -1, the same value cancelChange uses when it names
    // no scheme.
    sendTimeSegmentParam(scheme >= 0 && scheme <= 3 ? scheme : -1, segment);
}

// Only announces the choice: nothing is written or filled here, and m_runningScheme keeps the
// scheme that was loaded.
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
    // Normal mode (1) is announced and not written here; whoever receives the signal can complete
    // it through setSensorMode. Every other index is written directly.
    if (ui.SensorModeCombox->currentIndex() == 1)
        Q_EMIT signal_SensorModeSwitch();
    else
        sendSensorMode();
    if (mode == 0) {
        const int scheme = ui.SchemeComboBox->currentIndex();
        // After a reset the selector can be empty, with index -1. Debug mode needs a scheme to
        // work on, so the first one is chosen.
        if (scheme < 0 || scheme > 3) {
            ui.SchemeComboBox->setCurrentIndex(0);
            Q_EMIT signal_SchemeSwitch(0);
        }
    }
}

void SensorParamSetWin::setSensorMode(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    // Detached because this is a change made by the program: the handler would emit
    // signal_SensorModeSwitch for mode 1 instead of writing. The write follows below without that
    // detour.
    hook(false, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SensorModeCombox->setCurrentIndex(mode);
    hook(true, ui.SensorModeCombox, kComboChanged, this, &SensorParamSetWin::slot_SensorModeChanged);
    ui.SchemeComboBox->setEnabled(false);
    showBlockOverlay(mode != 0);
    sendSensorMode();
}

// Needs the dialog to exist, which both callers make sure of. The segments are set before the
// connection is made, so loading them isn't taken for edits; Qt::UniqueConnection keeps a repeated
// call from adding a second connection.
void SensorParamSetWin::putSchemeSegments()
{
    m_schemeWidget->setScheme1TimeSegment(m_schemeSegments[0]);
    m_schemeWidget->setScheme2TimeSegment(m_schemeSegments[1]);
    m_schemeWidget->setScheme3TimeSegment(m_schemeSegments[2]);
    m_schemeWidget->setScheme4TimeSegment(m_schemeSegments[3]);
    connect(m_schemeWidget, &SensorSchemeWidget::signal_TimeSegmentChanged, this,
            &SensorParamSetWin::slot_TimeSegmentChanged, Qt::UniqueConnection);
}

void SensorParamSetWin::slot_createSchemeSwitchWin(bool)
{
    // The dialog is made on first use and then kept, so reopening it shows its earlier state.
    // Until then the fills and the mode handler skip it by testing for null.
    if (!m_schemeWidget) {
        m_schemeWidget = new SensorSchemeWidget(this);
        m_schemeWidget->setSensorMode(m_ui->SensorModeCombox->currentIndex());
        putSchemeSegments();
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
    // The left and right edges come from the scroll area, top and bottom from the parameter
    // widget. QRect's right() and bottom() name the last pixel inside, and this constructor
    // expects just that, so no size correction is needed.
    m_blockOverlay->setGeometry(QRect(QPoint(area.left(), params.top()), QPoint(area.right(), params.bottom())));
    m_blockOverlay->show();
    // Raised above its siblings so that mouse input lands on the overlay and not on the controls
    // beneath it.
    m_blockOverlay->raise();
}

void SensorParamSetWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The overlay isn't in a layout, so its geometry has to be computed again after each resize.
    // Index -1, an emptied selector, counts as no mode and hides it.
    showBlockOverlay(m_ui->SensorModeCombox->currentIndex() != 0 && m_ui->SensorModeCombox->currentIndex() != -1);
}

void SensorParamSetWin::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Repeated when the page appears, as the widgets it is measured from may have been laid out
    // since the last call.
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
    // In the order of the group list's rows. The bound below and the loop in slot_valueChanged
    // both use the count of ten and have to change along with this array. A row outside it, such
    // as the -1 QListWidget gives for an item it doesn't hold, leads to the first section.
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
    // Selected last, because scrolling runs slot_valueChanged, which marks the first visible
    // section. For a section near the end the bar stops at its maximum, so that one need not be
    // the row clicked.
    item->setSelected(true);
}

void SensorParamSetWin::slot_valueChanged(int)
{
    clearListSelection();
    for (int row = 0; row < 10; ++row) {
        QWidget *section = sectionOfRow(*m_ui, row);
        // Marks the first row whose section has any part in view. Sections hidden by a -1 in the
        // record are skipped, and visibleRegion is empty for those scrolled out. If none is in
        // view, no row stays selected.
        if (!section->isHidden() && !section->visibleRegion().isEmpty()) {
            m_ui->listWidget->item(row)->setSelected(true);
            return;
        }
    }
}
