/*
 * Runs the settings page for multi-object detection and registers it as a tab. The constructor
 * builds the form, setAbility and setSnapshotModes fit it to the device, and setParam then fills
 * it, so setParam has to come last because it selects among combo items the others add. Widgets
 * are found by object name, which means the names in the tables must match those the form builder
 * gives. The page keeps its own copy of the parameters, plus what was typed and drawn per area, so
 * switching areas loses nothing. Pixel limits live in one map that feeds both validators and
 * labels.
 */
#include "devconfig/detection/aimulitobjectdetectionparamwidget.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "devconfig/detection/detectionform.h"
#include "devconfig/detection/detectionrules.h"
#include "devconfig/devconfighost.h"
#include "devconfig/kit/configvideowin.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace {

// One pixel limit of the form: the object names of its edit and its label, and the translation key
// of the label's name. The edit's name is also the key into m_ranges.
struct PixelEdit
{
    const char *edit;
    const char *label;
    const char *key;
    const char *field;
};

// The eight pixel edits, in the order they are checked.
const PixelEdit kPixelEdits[] = {
        {"FaceRecognitionMinPixelEdit", "FaceRecognitionMinPixelText", "TK_FaceRecognitionMinPixel", "faceMinPixel"},
        {"FullbodyMaxPixelEdit", "FullbodyMaxPixelText", "TK_BodyPixelMax", "fullbodyMaxPixel"},
        {"FullbodyMinPixelEdit", "FullbodyMinPixelText", "TK_BodyPixelMin", "fullbodyMinPixel"},
        {"PlateMaxPixelEdit", "PlateMaxPixelText", "TK_PlatePixelMax", "plateMaxPixel"},
        {"PlateMinPixelEdit", "PlateMinPixelText", "TK_PlatePixelMin", "plateMinPixel"},
        {"VehicleMaxPixelEdit", "VehicleMaxPixelText", "TK_VehiclePixelMax", "vehicleMaxPixel"},
        {"VehicleMinPixelEdit", "VehicleMinPixelText", "TK_VehiclePixelMin", "vehicleMinPixel"},
        {"FaceRecognitionMaxPixelEdit", "FaceRecognitionMaxPixelText", "TK_FaceRecognitionMaxPixel", "faceMaxPixel"},
};

struct Toggle
{
    const char *box;
    const char *key;
};

// Check boxes with the keys of their texts. A new box needs a row here to get a text from
// retranslateUi and to follow a language change.
const Toggle kChecks[] = {
        {"FaceDetectionBox", "TK_FaceDetection"},   {"UpbodyBox", "TK_Upbody"},
        {"FullbodyBox", "TK_Fullbody"},             {"PlateBox", "TK_CarDetection"},
        {"VehicleBox", "TK_VehicleDetection"},      {"TraceInfoBox", "TK_TraceInfo"},
        {"ShowAreaBox", "TK_ShowDetectionArea"},    {"TargetAttrBox", "TK_Attribute"},
        {"FTPUploadImageBox", "TK_FTPUploadImage"}, {"FTPUploadWholeImageBox", "TK_FTPUploadWholeImage"},
        {"ShowOSDBox", "TK_OSDOverlaySnapshot"},
};

// Labels with a fixed text. The pixel labels are not listed because their text also carries the
// current range, which relabelPixel writes.
const std::pair<const char *, const char *> kLabels[] = {
        {"TraceInfoText", "TK_TraceInfo"},
        {"ConfidenceCoefficientText", "TK_ConfidenceCoefficient"},
        {"AreaIDText", "TK_AreaID"},
        {"ImageMattingQualityText", "TK_ImageMattingQuality"},
        {"SnapshotModeText", "TK_SnapshotMode"},
        {"UploadImageMattingIntervalText", "TK_UploadImageMattingInterval"},
        {"YawDegreeText", "TK_YawDegree"},
        {"TiltDegreeText", "TK_TiltDegree"},
        {"PitchDegreeText", "TK_PitchDegree"},
};

} // namespace

// The order matters: the ranges are stored first and the form is built next, because initForm
// looks widgets up by name without testing for null and reads the ranges to set the validators.
AIMulitObjectDetectionParamWidget::AIMulitObjectDetectionParamWidget(QWidget *parent)
    : DevConfigMultiObjectPage(parent), m_kept(new ST_AIMultilObjectParam), m_ability(new ST_AIMultilObjectAbility)
{
    setObjectName(QStringLiteral("AIMulitObjectDetectionParamWidget"));
    resize(868, 1062);
    for (const PixelEdit &p : kPixelEdits)
        m_ranges[QString::fromLatin1(p.edit)] = {1, 2000};
    m_areaBox = buildDetectionForm(this);
    initForm();
}

// Both structures are held by plain pointers and belong to the page. The child widgets are deleted
// by QWidget itself.
AIMulitObjectDetectionParamWidget::~AIMulitObjectDetectionParamWidget()
{
    delete m_kept;
    delete m_ability;
}

// Gives a reference to the page's own copy, which setParam overwrites in place. It holds the
// values last passed to setParam, not what is typed in the form since.
const ST_AIMultilObjectParam &AIMulitObjectDetectionParamWidget::keptParam() const
{
    return *m_kept;
}

void AIMulitObjectDetectionParamWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("ClearAreaButton")), 1);
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("BFTimeButton")), 1);
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("line")), 14);
    auto *confidence = findChild<QComboBox *>(QStringLiteral("ConfidenceCoefficientBox"));
    // Items are added with an empty text and the value as their data. retranslateUi names them by
    // row, so the order must stay low to high: row 0 is 30, row 1 is 60, row 2 is 90.
    for (const int v : {30, 60, 90})
        confidence->addItem(QString(), v);
    auto *quality = findChild<QComboBox *>(QStringLiteral("ImageMattingQualityBox"));
    // Four rows here. Row 3, the value 97, is the one setAbility hides or shows by its number, so
    // inserting a value before it would hide the wrong one.
    for (const int v : {30, 60, 80, 97})
        quality->addItem(QString(), v);
    // The second pass is needed because the combo items added above have no text yet.
    retranslateUi();
    findChild<QLineEdit *>(QStringLiteral("UploadImageMattingIntervalEdit"))->setValidator(new QIntValidator(1, 10, this));
    // One validator serves the three angle edits and belongs to the page. setRange deletes the
    // validator of the edit it is given, so calling it for one of these would take the check from
    // all three.
    auto *degrees = new QIntValidator(0, 90, this);
    for (const char *name : {"YawDegreeEdit", "TiltDegreeEdit", "PitchDegreeEdit"})
        findChild<QLineEdit *>(QString::fromLatin1(name))->setValidator(degrees);
    // Installs the first validators and labels from the defaults stored by the constructor. The
    // range is copied out before setRange writes the same map entry.
    for (const PixelEdit &p : kPixelEdits) {
        const auto range = m_ranges[QString::fromLatin1(p.edit)];
        setRange(p.edit, range.first, range.second);
    }
    connect(findChild<QPushButton *>(QStringLiteral("BFTimeButton")), &QPushButton::clicked, this,
            &AIMulitObjectDetectionParamWidget::scheduleTimeSlot);
    connect(findChild<QPushButton *>(QStringLiteral("ClearAreaButton")), &QPushButton::clicked, this,
            &AIMulitObjectDetectionParamWidget::slot_ClearArea);
    // currentIndexChanged also fires when code changes the row, so selecting a mode in setParam
    // updates the interval edit through this slot.
    connect(findChild<QComboBox *>(QStringLiteral("SnapshotModeBox")), QOverload<int>::of(&QComboBox::currentIndexChanged),
            this, &AIMulitObjectDetectionParamWidget::slot_SnapshotMode);
    // activated fires on a user's choice but not on setCurrentIndex, which is why setParam calls
    // the slot itself after going back to the first area.
    connect(m_areaBox, QOverload<int>::of(&QComboBox::activated), this,
            &AIMulitObjectDetectionParamWidget::on_AreaIDComboBox_activated);
}

// Changes a limit in its three places at once: the map, the edit's validator and the label. Text
// already in the edit is not touched, even if it lies outside the new range.
void AIMulitObjectDetectionParamWidget::setRange(const char *edit, int lo, int hi)
{
    m_ranges[QString::fromLatin1(edit)] = {lo, hi};
    auto *e = findChild<QLineEdit *>(QString::fromLatin1(edit));
    // QLineEdit does not delete a replaced validator. Without this, each change of range would
    // leave one more behind as a child of the edit. Deleting null is harmless.
    delete e->validator();
    e->setValidator(new QIntValidator(lo, hi, e));
    relabelPixel(edit);
}

// Rewrites the label of one edit from its stored range. After setRange with 30 and 300, the
// translated pattern gets the name, 30 and 300 as its three arguments. The entry must exist in
// m_ranges beforehand, as the lookup would otherwise add one of 0 to 0.
void AIMulitObjectDetectionParamWidget::relabelPixel(const char *edit)
{
    for (const PixelEdit &p : kPixelEdits) {
        // Compares the text and not the pointer, since callers pass their own string literals.
        if (qstrcmp(p.edit, edit) != 0)
            continue;
        const auto range = m_ranges[QString::fromLatin1(p.edit)];
        findChild<QLabel *>(QString::fromLatin1(p.label))
                ->setText(AppLanguageTr::translate("TK_NameWithRange")
                                  .arg(AppLanguageTr::translate(p.key))
                                  .arg(range.first)
                                  .arg(range.second));
    }
}

// An unknown edit name gives 0 and 0. The lookup uses find, so asking adds no entry to the map.
std::pair<int, int> AIMulitObjectDetectionParamWidget::pixelRange(const QString &edit) const
{
    const auto it = m_ranges.find(edit);
    return it == m_ranges.end() ? std::make_pair(0, 0) : it->second;
}

// Sets the texts again without touching values or selections. The fixed-size combos are named by
// row, the two filled from the ability by their item data, because their rows depend on the
// device.
void AIMulitObjectDetectionParamWidget::retranslateUi()
{
    for (const Toggle &t : kChecks) {
        if (auto *box = findChild<QCheckBox *>(QString::fromLatin1(t.box)))
            box->setText(AppLanguageTr::translate(t.key));
    }
    for (const auto &l : kLabels) {
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(l.first)))
            label->setText(AppLanguageTr::translate(l.second));
    }
    for (const PixelEdit &p : kPixelEdits) {
        // Both tests are needed: relabelPixel uses the label without checking it and expects a
        // stored range.
        if (m_ranges.count(QString::fromLatin1(p.edit)) && findChild<QLabel *>(QString::fromLatin1(p.label)))
            relabelPixel(p.edit);
    }
    if (auto *b = findChild<QPushButton *>(QStringLiteral("ClearAreaButton")))
        b->setText(AppLanguageTr::translate("TK_ClearArea"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BFTimeButton")))
        b->setText(AppLanguageTr::translate("TK_DefenceTime"));
    // Items are relabelled in place: their data and the choices stay.
    if (auto *c = findChild<QComboBox *>(QStringLiteral("ConfidenceCoefficientBox"))) {
        const char *keys[] = {"TK_Low", "TK_Mid", "TK_High"};
        for (int i = 0; i < c->count() && i < 3; ++i)
            c->setItemText(i, AppLanguageTr::translate(keys[i]));
    }
    if (auto *c = findChild<QComboBox *>(QStringLiteral("ImageMattingQualityBox"))) {
        const char *keys[] = {"TK_Low", "TK_Mid", "TK_High", "TK_Highest"};
        for (int i = 0; i < c->count() && i < 4; ++i)
            c->setItemText(i, AppLanguageTr::translate(keys[i]));
    }
    if (auto *c = findChild<QComboBox *>(QStringLiteral("SnapshotModeBox"))) {
        for (int i = 0; i < c->count(); ++i)
            c->setItemText(i, AppLanguageTr::translate(c->itemData(i).toInt() == 0 ? "TK_Timing" : "TK_Optimal"));
    }
    if (auto *c = findChild<QComboBox *>(QStringLiteral("TraceInfoComboBox"))) {
        for (int i = 0; i < c->count(); ++i) {
            const int mode = c->itemData(i).toInt();
            // Mode 0 reads as closed. Another mode is the translated word followed by its number,
            // so mode 2 ends in "2".
            c->setItemText(i, mode == 0 ? AppLanguageTr::translate("TK_Close")
                                        : AppLanguageTr::translate("TK_Mode") + QString::number(mode));
        }
    }
}

// A null window is allowed: each use tests for it, and the page then works without drawing. Set it
// before setSnapshotModes, which passes the area limit to the window present at that moment.
void AIMulitObjectDetectionParamWidget::setVideoWin(ConfigVideoWin *video)
{
    m_video = video;
}

// Undoes the hiding done for the previous device and empties boxes and edits. The kept parameters,
// the schedule and the combo items stay until they are set anew.
void AIMulitObjectDetectionParamWidget::clearForm()
{
    static const char *const shown[] = {
            "PitchDegreeText", "PitchDegreeEdit", "TiltDegreeText", "TiltDegreeEdit", "YawDegreeText", "YawDegreeEdit",
            "FullbodyMinPixelText", "FullbodyMinPixelEdit", "FullbodyMaxPixelText", "FullbodyMaxPixelEdit",
            "PlateMinPixelText", "PlateMinPixelEdit", "PlateMaxPixelText", "PlateMaxPixelEdit",
            "VehicleMinPixelText", "VehicleMinPixelEdit", "VehicleMaxPixelText", "VehicleMaxPixelEdit",
            "ShowAreaBox", "TargetAttrBox", "ShowOSDBox", "TraceInfoBox", "TraceInfoText", "TraceInfoComboBox",
            "AreaIDText", "AreaIDComboBox"};
    for (const char *name : shown)
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(true);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setChecked(false);
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        e->clear();
        e->setPlaceholderText(QString());
    }
    // Edits kept for the former areas must go too, or showArea would prefer them to the next
    // device's values. -1 means that no area is shown.
    m_areaEdits.clear();
    m_shownArea = -1;
}

// Adapts ranges, the area list and the highest quality to the kind of device. A kind not listed
// here changes nothing. Areas hidden here come back through clearForm, so that has to run before
// another device is set up.
void AIMulitObjectDetectionParamWidget::setAbility(int kind)
{
    auto *quality = findChild<QComboBox *>(QStringLiteral("ImageMattingQualityBox"));
    // The cast gives null if the popup is not a list view. Hiding the row is then skipped.
    auto *view = qobject_cast<QListView *>(quality->view());
    // Hiding the box does more than change the look: areaListShown reads this state, and setParam
    // uses it to choose between one area at a time and all regions at once.
    const auto showArea = [this](bool shown) {
        findChild<QWidget *>(QStringLiteral("AreaIDText"))->setVisible(shown);
        m_areaBox->setVisible(shown);
    };
    if (kind == 13 || kind == 18) {
        showArea(false);
        if (view)
            view->setRowHidden(3, false);
        setRange("FaceRecognitionMinPixelEdit", 30, 300);
        setRange("FullbodyMinPixelEdit", 30, 300);
        setRange("PlateMinPixelEdit", 30, 300);
        setRange("VehicleMinPixelEdit", 30, 800);
    } else if (kind == 14) {
        if (view)
            view->setRowHidden(3, false);
        setRange("FaceRecognitionMaxPixelEdit", 1, 2000);
        setRange("FaceRecognitionMinPixelEdit", 1, 2000);
    } else if (kind == 15) {
        showArea(false);
        // The item stays (a loaded 97 still shows), only not offered.
        if (view)
            view->setRowHidden(3, true);
        setRange("FaceRecognitionMinPixelEdit", 1, 2000);
    }
}

// Keeps a copy of the ability, shows what the device supports and refills the trace, snapshot and
// area combos. It must run before setParam, which selects rows in them.
void AIMulitObjectDetectionParamWidget::setSnapshotModes(const ST_AIMultilObjectAbility &ability)
{
    *m_ability = ability;
    const auto show = [this](std::initializer_list<const char *> names, bool shown) {
        for (const char *name : names)
            findChild<QWidget *>(QString::fromLatin1(name))->setVisible(shown);
    };
    show({"FaceDetectionBox"}, ability.supportFace);
    show({"UpbodyBox"}, ability.supportUpbody);
    show({"FullbodyBox"}, ability.supportFullbody);
    show({"PlateBox"}, ability.supportPlate);
    show({"VehicleBox"}, ability.supportVehicle);
    show({"PitchDegreeText", "PitchDegreeEdit"}, ability.supportPitch);
    show({"YawDegreeText", "YawDegreeEdit"}, ability.supportYaw);
    show({"TiltDegreeText", "TiltDegreeEdit"}, ability.supportTilt);
    // The mode combo and the plain trace box stand for the same setting, so exactly one of them is
    // set to be shown.
    show({"TraceInfoComboBox", "TraceInfoText"}, ability.supportTraceModes);
    show({"TraceInfoBox"}, !ability.supportTraceModes);
    show({"ShowAreaBox"}, ability.supportShowArea);
    show({"FaceRecognitionMaxPixelText", "FaceRecognitionMaxPixelEdit"}, ability.supportFaceMaxPixel);
    show({"FaceRecognitionMinPixelText", "FaceRecognitionMinPixelEdit"}, ability.supportFaceMinPixel);
    show({"FullbodyMaxPixelText", "FullbodyMaxPixelEdit"}, ability.supportFullbodyMaxPixel);
    show({"FullbodyMinPixelText", "FullbodyMinPixelEdit"}, ability.supportFullbodyMinPixel);
    show({"PlateMaxPixelText", "PlateMaxPixelEdit"}, ability.supportPlateMaxPixel);
    show({"PlateMinPixelText", "PlateMinPixelEdit"}, ability.supportPlateMinPixel);
    show({"VehicleMaxPixelText", "VehicleMaxPixelEdit"}, ability.supportVehicleMaxPixel);
    show({"VehicleMinPixelText", "VehicleMinPixelEdit"}, ability.supportVehicleMinPixel);
    show({"TargetAttrBox"}, ability.supportTargetAttribute);
    show({"ShowOSDBox"}, ability.supportOsdOverlay);
    if (m_video)
        m_video->setMaxAreasNum(8);
    auto *trace = findChild<QComboBox *>(QStringLiteral("TraceInfoComboBox"));
    trace->clear();
    for (const int mode : ability.get_traceModes())
        trace->addItem(QString(), mode);
    auto *snapshot = findChild<QComboBox *>(QStringLiteral("SnapshotModeBox"));
    {
        // Clearing and refilling would run slot_SnapshotMode on passing states, since the first
        // item added becomes current. The slot is called once by hand after the block instead.
        const QSignalBlocker block(snapshot);
        snapshot->clear();
        for (const int mode : ability.get_snapshotModes())
            snapshot->addItem(QString(), mode);
        snapshot->setCurrentIndex(snapshot->count() ? 0 : -1);
    }
    slot_SnapshotMode(0);
    m_areaBox->clear();
    // The item's data is the area id, counted from 1, so row 0 is area 1. The count of 8 matches
    // the limit given to the video window above.
    for (int area = 1; area <= 8; ++area)
        m_areaBox->addItem(QString::number(area), area);
    retranslateUi();
}

// Asks isHidden and not isVisible, because isVisible is false for all children while the page
// itself is not on screen. isHidden tells whether the box was hidden explicitly.
bool AIMulitObjectDetectionParamWidget::areaListShown() const
{
    return !m_areaBox->isHidden();
}

// Reads the polygons from the video window at the time of the call. Without a window the list is
// empty, the same as when nothing is drawn.
std::vector<QPolygonF> AIMulitObjectDetectionParamWidget::drawn() const
{
    std::vector<QPolygonF> polygons;
    if (m_video)
        m_video->getTargetArea(polygons);
    return polygons;
}

// Pairs each number edit with its parameter member through a member pointer, so a loop can reach
// the field as param.*field. The table is built once, on the first call.
const std::vector<AIMulitObjectDetectionParamWidget::NumberEdit> &AIMulitObjectDetectionParamWidget::numberEdits()
{
    using P = ST_AIMultilObjectParam;
    static const std::vector<NumberEdit> edits = {
            {"YawDegreeEdit", &P::yawDegree},
            {"TiltDegreeEdit", &P::tiltDegree},
            {"PitchDegreeEdit", &P::pitchDegree},
            {"UploadImageMattingIntervalEdit", &P::mattingInterval},
            {"FaceRecognitionMinPixelEdit", &P::faceMinPixel},
            {"FaceRecognitionMaxPixelEdit", &P::faceMaxPixel},
            {"FullbodyMinPixelEdit", &P::fullbodyMinPixel},
            {"FullbodyMaxPixelEdit", &P::fullbodyMaxPixel},
            {"PlateMinPixelEdit", &P::plateMinPixel},
            {"PlateMaxPixelEdit", &P::plateMaxPixel},
            {"VehicleMinPixelEdit", &P::vehicleMinPixel},
            {"VehicleMaxPixelEdit", &P::vehicleMaxPixel},
    };
    return edits;
}

// Copies the parameters and fills the form from them, dropping area edits not yet applied. The
// drawing is then set for the first area alone or, with the area list hidden, for all regions
// together.
void AIMulitObjectDetectionParamWidget::setParam(const ST_AIMultilObjectParam &param)
{
    *m_kept = param;
    const auto setText = [this](const char *name, int v) {
        findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QString::number(v));
    };
    const auto setCheck = [this](const char *name, bool v) { findChild<QCheckBox *>(QString::fromLatin1(name))->setChecked(v); };
    setCheck("FaceDetectionBox", param.faceEnable);
    setCheck("UpbodyBox", param.upbodyEnable);
    setCheck("FullbodyBox", param.fullbodyEnable);
    setCheck("PlateBox", param.plateEnable);
    setCheck("VehicleBox", param.vehicleEnable);
    // The box knows just on and off: modes 1, 2 or higher all tick it.
    setCheck("TraceInfoBox", param.traceMode > 0);
    setCheck("ShowAreaBox", param.showArea);
    setCheck("TargetAttrBox", param.targetAttribute != 0);
    setCheck("FTPUploadImageBox", param.ftpUploadImage);
    setCheck("FTPUploadWholeImageBox", param.ftpUploadWholeImage);
    setCheck("ShowOSDBox", param.osdOverlaySnapshot != 0);
    // This also writes the general face pixel limits. It has to come before the area is shown
    // below, which replaces them with the area's own limits where there are any.
    for (const auto &[name, field] : numberEdits())
        setText(name, param.*field);
    findChild<QComboBox *>(QStringLiteral("TraceInfoComboBox"))->setCurrentIndex(param.traceMode);
    // Selects the row whose data equals the value: a quality of 80 picks row 2. A value that is
    // not in the list leaves the selection as it was.
    const auto byData = [this](const char *name, int value) {
        auto *box = findChild<QComboBox *>(QString::fromLatin1(name));
        int found = -1;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).toInt() == value)
                found = i;
        }
        if (found >= 0)
            box->setCurrentIndex(found);
    };
    byData("SnapshotModeBox", param.snapshotMode);
    byData("ConfidenceCoefficientBox", param.confidence);
    byData("ImageMattingQualityBox", param.mattingQuality);
    // Needed besides the slot, because setCurrentIndex gives no signal when the row stays the
    // same. If a device offers mode 1 alone, it sits in row 0, for which setSnapshotModes has just
    // enabled the interval.
    if (param.snapshotMode == 1) {
        findChild<QWidget *>(QStringLiteral("UploadImageMattingIntervalText"))->setEnabled(false);
        findChild<QWidget *>(QStringLiteral("UploadImageMattingIntervalEdit"))->setEnabled(false);
    }
    // Reset before the area is shown: with -1 the slot below does not store the texts of the old
    // parameters as edits of an area.
    m_areaEdits.clear();
    m_shownArea = -1;
    m_areaBox->setCurrentIndex(0);
    if (areaListShown()) {
        on_AreaIDComboBox_activated(0);
    } else {
        if (m_video) {
            m_video->clearDraw(true);
            std::vector<QPolygonF> polygons;
            detectionrules::convertRegionsToPolygons(param.regions, polygons);
            m_video->setTargetArea(polygons);
        }
        // Notes whether the device sent no regions at all. It is set on this path alone, where the
        // regions are not split by area.
        m_noArea = param.regions.empty();
    }
    m_schedule.setScheduleTimeList(detectionrules::convertSchedulesToTimeList(param.schedules));
}

// Stores the two limits as text and not as numbers, so an empty or half-typed entry comes back as
// it was. Keeping an area again replaces its earlier entry, and an id below 1 means none was
// shown.
void AIMulitObjectDetectionParamWidget::keepAreaEdits(int areaId)
{
    if (areaId < 1)
        return;
    AreaEdit &kept = m_areaEdits[areaId];
    kept.minText = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMinPixelEdit"))->text();
    kept.maxText = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMaxPixelEdit"))->text();
    kept.drawn = drawn();
}

// Shows one area's limits and region. What the user left there earlier comes first, then the
// device's values kept by setParam.
void AIMulitObjectDetectionParamWidget::showArea(int areaId)
{
    if (m_video)
        m_video->clearDraw(true);
    m_shownArea = areaId;
    auto *minEdit = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMinPixelEdit"));
    auto *maxEdit = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMaxPixelEdit"));
    const auto edited = m_areaEdits.find(areaId);
    // An entry counts even if its drawing is empty: the user cleared that area, so the device's
    // region must not come back.
    if (edited != m_areaEdits.end()) {
        minEdit->setText(edited->second.minText);
        maxEdit->setText(edited->second.maxText);
        std::vector<QPolygonF> polygons = edited->second.drawn;
        if (m_video && !polygons.empty())
            m_video->setTargetArea(polygons);
        return;
    }
    for (const ST_DetectAreaLimit &limit : m_kept->areaLimits) {
        if (limit.areaId != areaId)
            continue;
        minEdit->setText(QString::number(limit.minPixel));
        maxEdit->setText(QString::number(limit.maxPixel));
        std::vector<QPolygonF> polygons;
        detectionrules::convertRegionsToPolygons({limit.region}, polygons);
        if (m_video && !limit.region.points.empty())
            m_video->setTargetArea(polygons);
        return;
    }
}

// Keeping has to come before showing, as showArea clears the drawing and overwrites the edits.
// Going from area 2 to 3 stores the form under 2 and then loads 3.
void AIMulitObjectDetectionParamWidget::on_AreaIDComboBox_activated(int)
{
    // The id comes from the current item and not from the slot's argument, so setParam can call
    // this with 0.
    const int areaId = m_areaBox->currentData().toInt();
    // What was typed and drawn for the area left stays until Apply.
    if (m_shownArea >= 1 && m_shownArea != areaId)
        keepAreaEdits(m_shownArea);
    showArea(areaId);
}

// Opens a fresh schedule window on each click. An earlier one is disconnected before it is
// deleted, so it can no longer reach slot_SaveTime.
void AIMulitObjectDetectionParamWidget::scheduleTimeSlot(bool)
{
    if (m_scheduleWindow) {
        disconnect(m_scheduleWindow, nullptr, this, nullptr);
        delete m_scheduleWindow;
    }
    m_scheduleWindow = new ScheduleTimeWidget(this);
    m_scheduleWindow->setObjectName(QStringLiteral("detectionScheduleWindow"));
    connect(m_scheduleWindow, &ScheduleTimeWidget::signal_SaveTime, this, &AIMulitObjectDetectionParamWidget::slot_SaveTime);
    // m_schedule stays in the camera's week. It is converted here for the window, and
    // slot_SaveTime converts the answer back, so the two calls must stay a pair.
    m_scheduleWindow->setScheduleTime(ScheduleTimeWidget::fromSundayWeek(m_schedule));
    m_scheduleWindow->show();
}

void AIMulitObjectDetectionParamWidget::slot_SaveTime(ScheduleTimeParam param)
{
    // The window's days and day ends, in the camera's.
    m_schedule = ScheduleTimeWidget::toSundayWeek(param);
}

// Takes a combo row: row 0 enables the interval, row 1 disables it. Other rows change nothing,
// among them -1 for an empty combo.
void AIMulitObjectDetectionParamWidget::slot_SnapshotMode(int index)
{
    if (index != 0 && index != 1)
        return;
    findChild<QWidget *>(QStringLiteral("UploadImageMattingIntervalText"))->setEnabled(index == 0);
    findChild<QWidget *>(QStringLiteral("UploadImageMattingIntervalEdit"))->setEnabled(index == 0);
}

// Clears the drawing but not the kept parameters. The empty drawing is stored for the area once
// another one is chosen.
void AIMulitObjectDetectionParamWidget::slot_ClearArea(bool)
{
    if (m_video)
        m_video->clearDraw(true);
}

void registerFaceDetectionTab(DevConfigTabs &tabs)
{
    // Decides whether the tab appears. A missing device or channel does not hide it; the tests
    // that need one are skipped.
    const auto shows = [](const DevConfigTabContext &context) {
        if (!context.faceDetect || devconfig::onRecorder(context))
            return false;
        if (context.device && DeviceTypes::isVehicleDevice(context.device->get_device_type_id()))
            return false;
        const int faceChannel = DeviceTypeTable::facts(context.deviceType).faceChannel;
        if (context.channel && faceChannel > 0) {
            QString rest;
            int number = 0;
            SessionDevices::parseChannelUID(QString::fromStdString(context.channel->get_channel_uid()), rest, number);
            // With a face channel of 2, channel 2 keeps the tab and channel 1 loses it. A number
            // of 0, the starting value, does not hide it.
            if (number > 0 && number != faceChannel)
                return false;
        }
        return true;
    };
    // The page is created by the function passed here, when it is called, and belongs to the
    // parent it receives.
    tabs.add({7, QStringLiteral("FaceDetectionTab"), QStringLiteral("faceDetectionParamWidget"), "TK_FaceDetection",
              false, [](QWidget *parent) { return new AIMulitObjectDetectionParamWidget(parent); }, shows, nullptr});
}
