/*
 * Builds and runs a settings tab for face-panel terminals: the widgets are created in code, filled
 * from a terminal's answer, and turned back into a record to send. Widgets are found again by
 * object name, so the names given while building are the link between layout, field binding,
 * translation and the show/hide slots. A load keeps a copy of the received record in m_loaded, and
 * Apply starts from that copy, overlays the bound form fields and then decides the language
 * separately. The constructor has to build the widgets before it initialises them, because
 * initialisation looks them up and uses most of them without a null check. The show/hide slots
 * only change visibility; they never alter a value that is sent.
 */
#include "devconfig/facepanel/systemparametersetting.h"

#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/widgets/fieldbinding.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/deviceparammessages.h"

#include <QtGui/QDoubleValidator>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Text that is empty or not a number parses to 0 on the way back, because toInt returns 0 on
// failure.
FieldMap intText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toLongLong())); },
                    [](const QVariant &v) { return QVariant(v.toString().toInt()); });
}

// A number with at most 6 significant digits, shown only.
FieldMap floatText()
{
    // The reverse direction ignores the text and yields an invalid QVariant, so the rounded
    // display is never parsed back into a number. 0.123456789 is shown as 0.123457, and that
    // shortened figure must not replace the loaded one.
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'g', 6)); },
                    [](const QVariant &) { return QVariant(); });
}

// -1 (none set) shows "off".
FieldMap livenessMode()
{
    // Index 1 is the "TK_Close" entry of the liveness list. The reverse map hands the index on as
    // it is, so a loaded -1 comes back from this map as 1, not as -1.
    return FieldMap([](const QVariant &v) { return QVariant(v.toInt() < 0 ? 1 : v.toInt()); },
                    [](const QVariant &v) { return v; });
}

// Object names of the rows that initForm hides. They must match the names given in buildForm: a
// name that finds no widget is skipped silently, and its row would then stay visible.
const char *const kTemperatureRows[] = {
        "labelTemperatureMode", "comboBoxTemperatureMode", "checkBoxDisplayAbnormal",
        "labelTemperatureValue", "lineEditTemperatureValue", "labelLowTemperatureThreshold",
        "lineEditLowTemperatureThreshold", "labelHighTemperatureThreshold", "lineEditHighTemperatureThreshold",
        "labelMinimumFaceWidth", "lineEditMinimumFaceWidth", "labelMinimumFaceHeight", "lineEditMinimumFaceHeight",
};

} // namespace

// initForm is virtual, but a call from this constructor runs this class's own version. It relies
// on the widgets made by buildForm, so the two calls can't be swapped.
SystemParameterSetting::SystemParameterSetting(QWidget *parent) : FacePanelTab(parent)
{
    setObjectName(QStringLiteral("SystemParameterSetting"));
    buildForm();
    initForm();
}

// Defined here and not in the header because m_loaded is a unique_ptr to a type the header only
// forward-declares; deleting it needs the complete type.
SystemParameterSetting::~SystemParameterSetting() = default;

// The sum is done in double and narrowed once at the end. 37 gives 37 * 1.8 + 32 = 98.6.
float SystemParameterSetting::convertToFahrenheit(float celsius)
{
    return float(double(celsius) * 1.8 + 32.0);
}

// Inverse of convertToFahrenheit: 212 gives (212 - 32) / 1.8 = 100. A round trip may differ in the
// last float digits, so don't compare the results for equality.
float SystemParameterSetting::convertToCelsius(float fahrenheit)
{
    return float(double(fahrenheit - 32.0f) / 1.8);
}

// Creates widgets and layout only; list entries, validators, bindings and most translated texts
// follow in initForm and retranslateUi. An object name changed here has to change in each lookup
// by that name as well, since a failed findChild returns null and most callers use the result
// directly.
void SystemParameterSetting::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(15);
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(240);
        return c;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(240);
        return e;
    };
    auto time = [this](const char *name) {
        auto *t = new QTimeEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        return t;
    };
    // Puts up to three widgets side by side in one container, so they fill a single grid cell. The
    // third argument lands in the middle: start, end and "~" come out as start ~ end. Moving the
    // widgets into the container doesn't break later lookups, because findChild searches all
    // descendants. The stretch at the end keeps them to the left.
    auto pair = [this](QWidget *a, QWidget *b, QLabel *between = nullptr) {
        auto *w = new QWidget(this);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        a->setParent(w);
        row->addWidget(a);
        if (between) {
            between->setParent(w);
            row->addWidget(between);
        }
        if (b) {
            b->setParent(w);
            row->addWidget(b);
        }
        row->addStretch(1);
        return w;
    };
    auto label = [this](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Each row takes the next number, so the order of the statements below is the order on screen.
    int row = 0;
    m_language = combo("comboBoxLanguage");
    addRow(grid, row++, "labelLanguage", "TK_Language", m_language);
    auto *snapshot = new QCheckBox(this);
    snapshot->setObjectName(QStringLiteral("checkBoxSnapshotIDAuthentication"));
    addRow(grid, row++, "labelIDCardReaderType", "TK_IDCardReaderType", pair(combo("comboBoxIDCardReaderType"), snapshot));
    auto *abnormal = new QCheckBox(this);
    abnormal->setObjectName(QStringLiteral("checkBoxDisplayAbnormal"));
    addRow(grid, row++, "labelTemperatureMode", "TK_TemperatureMode", pair(combo("comboBoxTemperatureMode"), abnormal));
    addRow(grid, row++, "labelTemperatureValue", "TK_TemperatureCalibrationValue", edit("lineEditTemperatureValue"));
    addRow(grid, row++, "labelLowTemperatureThreshold", "TK_LowTemperatureThreshold",
           edit("lineEditLowTemperatureThreshold"));
    addRow(grid, row++, "labelHighTemperatureThreshold", "TK_HighTemperatureThreshold",
           edit("lineEditHighTemperatureThreshold"));
    addRow(grid, row++, "labelMinimumFaceWidth", "TK_MinimumFaceWidth",
           pair(edit("lineEditMinimumFaceWidth"), label("labelWidth")));
    addRow(grid, row++, "labelMinimumFaceHeight", "TK_MinimumFaceHeight",
           pair(edit("lineEditMinimumFaceHeight"), label("labelHeight")));
    addRow(grid, row++, "labelLivenessDetectionMode", "TK_LivenessDetectionMode",
           pair(combo("comboBoxLivenessDetectionMode"), nullptr));
    // The period goes into the grid without a row label of its own. Naming the container lets
    // slotShowOrHideLiveTime switch both time fields and the "~" with one call.
    auto *period = pair(time("timeEditStart"), time("timeEditEnd"), label("labelSysmpol", QStringLiteral("~")));
    period->setObjectName(QStringLiteral("widgetLivenessPeriod"));
    grid->addWidget(period, row++, 1);
    addRow(grid, row++, "labelVitalityThreshold", "TK_VitalityThreshold", edit("lineEditVitalityThreshold"));
    addRow(grid, row++, "labelContinuousLiveFrames", "TK_ContinuousLiveFrames", edit("lineEditContinuousLiveFrames"));
    addRow(grid, row++, "labelEnableWhiteLight", "TK_EnableWhiteLight", combo("comboBoxEnableWhiteLight"));
    // Same idea as the liveness period: one named container holds both switching times with their
    // captions, and slotShowOrHideWhiteTime shows or hides it as a whole.
    auto *times = new QWidget(this);
    times->setObjectName(QStringLiteral("widgetWhiteLightTimes"));
    auto *timesRow = new QHBoxLayout(times);
    timesRow->setContentsMargins(0, 0, 0, 0);
    for (const auto &t : {std::make_pair("labelTurnToDay", "timeEditTurnToDay"),
                          std::make_pair("labelTurnNight", "timeEditTurnNight")}) {
        QLabel *l = label(t.first);
        l->setParent(times);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QTimeEdit *e = time(t.second);
        e->setParent(times);
        timesRow->addWidget(l);
        timesRow->addWidget(e);
    }
    timesRow->addStretch(1);
    grid->addWidget(times, row++, 1);
    // The range hint really has the object name "label". findChild compares whole names, so it
    // isn't confused with "labelWidth" or "labelTime", but no other widget on this tab may be
    // given that name.
    addRow(grid, row++, "labelWhiteLightBrightness", "TK_WhiteLightBrightness",
           pair(edit("lineEditWhiteLightBrightness"), label("label", QStringLiteral("(1~100)"))));
    addRow(grid, row++, "labelTurnOffWhiteLight", "TK_TurnOffWhiteLight", edit("lineEditTurnOffWhiteLight"));
    addRow(grid, row++, "labelScreenDisplayMode", "TK_ScreenDisplayMode", combo("comboBoxScreenDisplayMode"));
    addRow(grid, row++, "labelSecondsTurnOff", "TK_SecondsTurnOff",
           pair(edit("lineEditSecondsTurnOff"), label("labelTime")));
    addRow(grid, row++, "labelWebTime", "TK_WebTimeDelay",
           pair(edit("lineEditWebTime"), label("labelWebTimeStr", QStringLiteral(" 2~10(min)"))));
    // Column 2 and the stretch below the grid take up the spare space, which keeps the rows at the
    // top left when the tab grows.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

// The order matters: entries first, since the bound values are list indices; then texts; then the
// signal connections; and last the starting selections with the visibility that belongs to them.
void SystemParameterSetting::initForm()
{
    // Language names as each language writes itself: never translated.
    m_language->addItems({QStringLiteral("English"), QStringLiteral("中文简体"), QStringLiteral("中文繁體"),
                          QStringLiteral("Português"), QStringLiteral("한국어"), QStringLiteral("русский")});
    // Empty entries only fix how many choices there are; retranslateUi supplies the texts. The
    // number of entries here has to equal the number of texts given there.
    findChild<QComboBox *>(QStringLiteral("comboBoxIDCardReaderType"))->addItems({QString(), QString()});
    findChild<QComboBox *>(QStringLiteral("comboBoxTemperatureMode"))->addItems({QString(), QString()});
    findChild<QComboBox *>(QStringLiteral("comboBoxLivenessDetectionMode"))->addItems({QString(), QString(), QString()});
    auto *white = findChild<QComboBox *>(QStringLiteral("comboBoxEnableWhiteLight"));
    // Six entries, matching the indices 0 to 5 that slotShowOrHideWhiteTime accepts.
    for (int i = 0; i < 6; ++i)
        white->addItem(QString());
    findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode"))->addItems({QString(), QString()});
    for (const char *name : kTemperatureRows) {
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->hide();
    }
    // These two hints sit beside the smallest-face fields and aren't in kTemperatureRows, so they
    // are hidden separately.
    for (const char *name : {"labelWidth", "labelHeight"})
        findChild<QWidget *>(QString::fromLatin1(name))->hide();
    // Read-only because both values are for display. The threshold isn't parsed back at all; the
    // frame count is parsed, but as the operator can't edit the text, the loaded number returns.
    findChild<QLineEdit *>(QStringLiteral("lineEditVitalityThreshold"))->setReadOnly(true);
    findChild<QLineEdit *>(QStringLiteral("lineEditContinuousLiveFrames"))->setReadOnly(true);
    // One validator serves all three temperature fields; it is owned by the tab, not by a field.
    auto *temperatures = new QDoubleValidator(-1000, 1000, 7, this);
    for (const char *name : {"lineEditTemperatureValue", "lineEditLowTemperatureThreshold", "lineEditHighTemperatureThreshold"})
        findChild<QLineEdit *>(QString::fromLatin1(name))->setValidator(temperatures);
    findChild<QLineEdit *>(QStringLiteral("lineEditMinimumFaceWidth"))->setValidator(new QIntValidator(100, 500, this));
    findChild<QLineEdit *>(QStringLiteral("lineEditMinimumFaceHeight"))->setValidator(new QIntValidator(350, 1000, this));
    // A validator doesn't keep unfinished input out of the field: "5" is tolerated while typing,
    // since it could become 50. formRecord therefore checks this range and the web time range
    // again, and the limits in both places have to agree.
    findChild<QLineEdit *>(QStringLiteral("lineEditSecondsTurnOff"))->setValidator(new QIntValidator(10, 600, this));
    findChild<QLineEdit *>(QStringLiteral("lineEditWebTime"))->setValidator(new QIntValidator(2, 10, this));
    // Each row ties a widget name to a record field, with an optional conversion between them. The
    // language is left out because it needs the -1 rule in formRecord. The temperature and
    // face-size rows are left out so that their rounded or blank texts can't overwrite the loaded
    // record.
    m_binding = new FieldBinding(this, {
            FieldRow("comboBoxIDCardReaderType", "id_card_reader_type", FieldKind::ComboIndex),
            FieldRow("checkBoxSnapshotIDAuthentication", "snapshot_id_auth", FieldKind::CheckBox),
            FieldRow("comboBoxLivenessDetectionMode", "liveness_mode", FieldKind::ComboIndex, livenessMode()),
            FieldRow("timeEditStart", "liveness_start_time", FieldKind::TimeEdit, FieldMap::timeText(QStringLiteral("hh:mm:ss"))),
            FieldRow("timeEditEnd", "liveness_end_time", FieldKind::TimeEdit, FieldMap::timeText(QStringLiteral("hh:mm:ss"))),
            FieldRow("lineEditVitalityThreshold", "vitality_threshold", FieldKind::LineEdit, floatText()),
            FieldRow("lineEditContinuousLiveFrames", "live_frame_count", FieldKind::LineEdit, intText()),
            FieldRow("comboBoxEnableWhiteLight", "white_light_mode", FieldKind::ComboIndex),
            FieldRow("timeEditTurnToDay", "white_light_day_time", FieldKind::TimeEdit, FieldMap::timeText(QStringLiteral("hh:mm:ss"))),
            FieldRow("timeEditTurnNight", "white_light_night_time", FieldKind::TimeEdit, FieldMap::timeText(QStringLiteral("hh:mm:ss"))),
            FieldRow("lineEditWhiteLightBrightness", "white_light_brightness", FieldKind::LineEdit, intText()),
            FieldRow("lineEditTurnOffWhiteLight", "white_light_off_time", FieldKind::LineEdit, intText()),
            FieldRow("comboBoxScreenDisplayMode", "screen_mode", FieldKind::ComboIndex),
            FieldRow("lineEditSecondsTurnOff", "screen_off_seconds", FieldKind::LineEdit, intText()),
            FieldRow("lineEditWebTime", "web_time_delay", FieldKind::LineEdit, intText()),
    });
    retranslateUi();
    connect(findChild<QComboBox *>(QStringLiteral("comboBoxLivenessDetectionMode")),
            QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SystemParameterSetting::slotShowOrHideLiveTime);
    connect(white, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemParameterSetting::slotShowOrHideWhiteTime);
    connect(findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode")),
            QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SystemParameterSetting::slotShowOrHideScreen);
    // Only the operator's choice asks: a load changes the list quietly.
    connect(m_language, QOverload<int>::of(&QComboBox::activated), this, &SystemParameterSetting::slotShowTips);
    // The combo box already stands at 0 after its entries were added, so this call emits no change
    // signal. That is why the three slots are also called directly below; running one twice does
    // no harm, as it only sets visibility.
    findChild<QComboBox *>(QStringLiteral("comboBoxLivenessDetectionMode"))->setCurrentIndex(0);
    white->setCurrentIndex(1);
    findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode"))->setCurrentIndex(1);
    slotShowOrHideLiveTime(0);
    slotShowOrHideWhiteTime(1);
    slotShowOrHideScreen(1);
}

// Sets texts only, and the order of each list is the meaning of its index: the slots and the bound
// record fields use these positions. Reordering the texts without changing those would make the
// form show one choice and send another.
void SystemParameterSetting::retranslateUi()
{
    retranslateLabels();
    const auto t = [](const char *key) { return facePanelText(key); };
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxIDCardReaderType")), {t("TK_Type1"), t("TK_Type2")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxTemperatureMode")), {t("TK_FahrenheitUnit"), t("TK_Celsius")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxLivenessDetectionMode")),
            {t("TK_AlwaysOn"), t("TK_Close"), t("TK_OpenByTimePeriod")});
    // Entries 4 and 5 are joined from existing keys: "face induction or time control" and "face
    // induction or photosensitive induction". This is why the slot treats 4 like both 1 and 3, and
    // 5 like 3.
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxEnableWhiteLight")),
            {t("TK_Never"), t("TK_TimeControl"), t("TK_PhotosensitiveInduction"), t("TK_FaceInduction"),
             t("TK_FaceInduction") + t("TK_Or") + t("TK_TimeControl"),
             t("TK_FaceInduction") + t("TK_Or") + t("TK_PhotosensitiveInduction")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode")),
            {t("TK_AlwaysOn"), t("TK_TurnOffTheScreenAfterNoOneHere")});
    findChild<QCheckBox *>(QStringLiteral("checkBoxSnapshotIDAuthentication"))->setText(t("TK_SnapshotIDAuthentication"));
    findChild<QCheckBox *>(QStringLiteral("checkBoxDisplayAbnormal"))->setText(t("TK_DisplayAbnormal"));
    findChild<QLabel *>(QStringLiteral("labelTurnToDay"))->setText(t("TK_TurnToDay"));
    findChild<QLabel *>(QStringLiteral("labelTurnNight"))->setText(t("TK_TurnNight"));
    findChild<QLabel *>(QStringLiteral("labelTime"))->setText(t("TK_TimeRange"));
    findChild<QLabel *>(QStringLiteral("labelWidth"))->setText(t("TK_WidthRange"));
    findChild<QLabel *>(QStringLiteral("labelHeight"))->setText(t("TK_HeightRange"));
}

// Shows the period only for index 2, "open by time period". A combo box without a selection
// reports -1, which leaves the current visibility as it is.
void SystemParameterSetting::slotShowOrHideLiveTime(int index)
{
    if (index < 0)
        return;
    findChild<QWidget *>(QStringLiteral("widgetLivenessPeriod"))->setVisible(index == 2);
}

// Derives three groups of rows from the white light mode. Mode 0 shows none; 1 shows brightness
// and the day/night times; 2 brightness only; 3 and 5 brightness and the turn-off field; 4 all
// three. An index outside 0 to 5 changes nothing.
void SystemParameterSetting::slotShowOrHideWhiteTime(int index)
{
    if (index < 0 || index > 5)
        return;
    const bool brightness = index != 0;
    const bool off = index >= 3;
    const bool times = index == 1 || index == 4;
    for (const char *name : {"labelWhiteLightBrightness", "lineEditWhiteLightBrightness", "label"})
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(brightness);
    for (const char *name : {"labelTurnOffWhiteLight", "lineEditTurnOffWhiteLight"})
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(off);
    findChild<QWidget *>(QStringLiteral("widgetWhiteLightTimes"))->setVisible(times);
}

// The seconds row belongs to index 1, turning the screen off when no one is there; index 0 keeps
// the screen on and hides it. Other values, such as -1 for no selection, are ignored.
void SystemParameterSetting::slotShowOrHideScreen(int index)
{
    if (index != 0 && index != 1)
        return;
    for (const char *name : {"labelSecondsTurnOff", "lineEditSecondsTurnOff", "labelTime"})
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(index == 1);
}

// Compares with the loaded record, so nothing is shown before a load has succeeded or when the
// operator picks the loaded language again. After a language change is applied to this terminal,
// applyChange updates that record, and the new language becomes the one that gives no tip.
void SystemParameterSetting::slotShowTips(int index)
{
    if (m_loaded && index != m_loaded->get_language())
        showMessage(facePanelText("TK_languageTips"), 2);
}

void SystemParameterSetting::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    // Without a known device the terminal counts as one without temperature support, and the
    // hidden rows are cleared instead of filled.
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    const bool temperature =
            device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel | DeviceCap::BodyTemperature);
    // Dropped before the request, so that a read which fails leaves no record of the previously
    // shown terminal behind for formRecord to start from.
    m_loaded.reset();
    TelvarGetFacePanelSystemParamRequestMessage request;
    request.device_id = deviceId;
    read<TelvarGetFacePanelSystemParamResponseMessage>(
            request, deviceId, [this, temperature](TelvarGetFacePanelSystemParamResponseMessage &answer) {
                const TelvarFacePanelSystemParam &s = answer.get_system_param();
                // A copy is kept because the answer belongs to the caller, while the record is
                // needed later by formRecord and slotShowTips.
                m_loaded = std::make_unique<TelvarFacePanelSystemParam>(s);
                {
                    const QSignalBlocker block(m_language);
                    // A language number outside the list clears the selection to -1, and
                    // formRecord then sends -1, so such a language isn't replaced by accident.
                    m_language->setCurrentIndex(s.get_language());
                }
                m_binding->load(s);
                // The hidden rows show this terminal's values (or none).
                const auto number = [](float v) { return QString::number(double(v), 'g', 6); };
                // From here on the widgets are only filled for show. formRecord takes these values
                // from m_loaded, so clearing them for a terminal without temperature support
                // doesn't change what is sent.
                findChild<QComboBox *>(QStringLiteral("comboBoxTemperatureMode"))
                        ->setCurrentIndex(temperature ? s.get_temperature_mode() : -1);
                findChild<QCheckBox *>(QStringLiteral("checkBoxDisplayAbnormal"))
                        ->setChecked(temperature && s.get_display_abnormal());
                // Six significant digits hide the float's widening error: 36.55f becomes about
                // 36.549999 as a double but is shown as 36.55.
                findChild<QLineEdit *>(QStringLiteral("lineEditTemperatureValue"))
                        ->setText(temperature ? number(s.get_temperature_calibration()) : QString());
                findChild<QLineEdit *>(QStringLiteral("lineEditLowTemperatureThreshold"))
                        ->setText(temperature ? number(s.get_low_temperature_threshold()) : QString());
                findChild<QLineEdit *>(QStringLiteral("lineEditHighTemperatureThreshold"))
                        ->setText(temperature ? number(s.get_high_temperature_threshold()) : QString());
                findChild<QLineEdit *>(QStringLiteral("lineEditMinimumFaceWidth"))
                        ->setText(temperature ? QString::number(s.get_min_face_width()) : QString());
                findChild<QLineEdit *>(QStringLiteral("lineEditMinimumFaceHeight"))
                        ->setText(temperature ? QString::number(s.get_min_face_height()) : QString());
                // Called directly because a combo box signals only a changed index; a load that
                // brings the same index would otherwise rely on the visibility set earlier.
                slotShowOrHideLiveTime(findChild<QComboBox *>(QStringLiteral("comboBoxLivenessDetectionMode"))->currentIndex());
                slotShowOrHideWhiteTime(findChild<QComboBox *>(QStringLiteral("comboBoxEnableWhiteLight"))->currentIndex());
                slotShowOrHideScreen(findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode"))->currentIndex());
            });
}

// Returns null and sets *refusal to a text key when a range check fails; on success *refusal is
// left untouched, so the caller should initialise it. The web time is checked first, so if both
// values are out of range only that one is reported.
std::unique_ptr<TelvarFacePanelSystemParam> SystemParameterSetting::formRecord(const char **refusal) const
{
    // Empty or non-numeric text becomes 0, which is below both lower limits and is therefore
    // refused without a separate check.
    const int web = findChild<QLineEdit *>(QStringLiteral("lineEditWebTime"))->text().toInt();
    const int screen = findChild<QLineEdit *>(QStringLiteral("lineEditSecondsTurnOff"))->text().toInt();
    if (web < 2 || web > 10) {
        *refusal = "TK_WebTimeOverRange";
        return nullptr;
    }
    // Both limits are inclusive: 10 and 600 pass, 9 and 601 are refused.
    if (screen < 10 || screen > 600) {
        *refusal = "TK_ScreenOffOverRange";
        return nullptr;
    }
    // Starts from this terminal's record: the hidden rows and the values
    // shown only go back as loaded.
    auto s = std::make_unique<TelvarFacePanelSystemParam>(m_loaded ? *m_loaded : TelvarFacePanelSystemParam());
    // Runs after the copy, so the bound form fields overlay the loaded values and the unbound ones
    // stay as they were.
    m_binding->store(*s);
    // With language 0 loaded, leaving the list at 0 sends -1, while choosing entry 3 sends 3.
    // Without a loaded record there is nothing to compare with, and the index is sent as it
    // stands.
    s->language = m_loaded && m_language->currentIndex() == m_loaded->get_language() ? -1 : m_language->currentIndex();
    return s;
}

// Nothing is sent unless a device is present and formRecord accepts the form. The first parameter
// is unused; the second only determines the target, which may be a device other than the one
// shown.
void SystemParameterSetting::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    const char *refusal = nullptr;
    std::unique_ptr<TelvarFacePanelSystemParam> record = formRecord(&refusal);
    if (!record) {
        refuse(facePanelText(refusal));
        return;
    }
    const int target = targetOf(targetId);
    TelvarSetFacePanelSystemParamRequestMessage request;
    request.device_id = target;
    request.setSystemParam(*record);
    // Taken from the list and not from the record, where an unchanged language is -1. Capturing it
    // by value keeps the language that was sent, even if the operator selects another one before
    // the handler runs.
    const int language = m_language->currentIndex();
    // The handler updates m_loaded only when the target is the device shown then, and only if a
    // record is still held, since a new load may have dropped it. The language is the one field
    // that needs this, as formRecord compares against it; the bound fields are read from the form
    // afresh on each Apply.
    write<TelvarSetFacePanelSystemParamResponseMessage>(request, target, LogKind::SetFacePanelSystem,
                                                        [this, target, language] {
                                                            // The terminal speaks the chosen language now.
                                                            if (target == deviceId() && m_loaded)
                                                                m_loaded->language = language;
                                                        });
}
