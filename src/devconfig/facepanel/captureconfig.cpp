#include "devconfig/facepanel/captureconfig.h"

#include "devconfig/devconfiglogkinds.h"
#include "clientlib/widgets/fieldbinding.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QRegExp>
#include <QtGui/QIntValidator>
#include <QtGui/QRegExpValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

const char *const kRanges[] = {"head", "headShoulder", "human", "custom"};
const char *const kReaders[] = {"none", "usb", "scom"};
constexpr int kMinute = 60000; // milliseconds

FieldMap intText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toLongLong())); },
                    [](const QVariant &v) { return QVariant(v.toString().toInt()); });
}

// The multiples show with two decimals, as their fields take them.
FieldMap floatText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'f', 2)); },
                    [](const QVariant &v) { return QVariant(v.toString().toDouble()); });
}

} // namespace

CaptureConfig::CaptureConfig(QWidget *parent) : FacePanelTab(parent)
{
    setObjectName(QStringLiteral("CaptureConfig"));
    buildForm();
    initForm();
    connect(findChild<QCheckBox *>(QStringLiteral("checkBoxOpenSaveAttendanceRecord")), &QCheckBox::toggled, this,
            &CaptureConfig::slots_setwidgetSaveAttendanceRecordVisible);
    connect(findChild<QCheckBox *>(QStringLiteral("checkBoxOpenAttributeAnalysis")), &QCheckBox::toggled, this,
            &CaptureConfig::slots_setwidgetAttributeAnalysisVisible);
    connect(m_range, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CaptureConfig::slots_setTargetImageSizeEnabled);
    connect(findChild<QCheckBox *>(QStringLiteral("checkBoxFixedPixels")), &QCheckBox::toggled, this,
            &CaptureConfig::slots_setFixedPixelsEnabled);
}

CaptureConfig::~CaptureConfig() = default;

QString CaptureConfig::widthPattern()
{
    return QStringLiteral("^([1-4]?(\\.\\d{1,2})|5?(\\.[0-0]{1,2}))?$");
}

QString CaptureConfig::faceHeightPattern()
{
    return QStringLiteral("^([1-2]?(\\.\\d{1,2})|3?(\\.[0-0]{1,2}))?$");
}

QString CaptureConfig::shoulderHeightPattern()
{
    return QStringLiteral("^([1-9](\\.\\d{1,2})|10?(\\.[0-0]{1,2}))?$");
}

void CaptureConfig::addInterval(Interval &interval, int maximum)
{
    interval.slider->setRange(0, maximum);
    connect(interval.slider, &QSlider::valueChanged, this, [&interval](int value) {
        interval.edit->setText(QString::number(value));
    });
    connect(interval.slider, &QSlider::sliderMoved, this, [&interval] { interval.touched = true; });
    connect(interval.slider, &QSlider::actionTriggered, this, [&interval] { interval.touched = true; });
    connect(interval.edit, &QLineEdit::textEdited, this, [&interval](const QString &text) {
        interval.touched = true;
        const QSignalBlocker block(interval.slider);
        interval.slider->setValue(text.toInt());
    });
}

void CaptureConfig::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    auto make = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto check = [&](const char *name) { return make(new QCheckBox(this), name); };
    auto edit = [&](const char *name) {
        auto *e = make(new QLineEdit(this), name);
        e->setMaximumWidth(160);
        return e;
    };
    auto label = [&](const char *name, const QString &text = QString()) {
        return make(new QLabel(text, this), name);
    };
    auto rowOf = [this](const char *name, std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget *child : widgets) {
            child->setParent(w);
            row->addWidget(child);
        }
        row->addStretch(1);
        return w;
    };
    int row = 0;
    // Target image: built, hidden, carried.
    auto *target = new QWidget(this);
    target->setObjectName(QStringLiteral("widgetTargetImageSize"));
    auto *targetGrid = new QGridLayout(target);
    targetGrid->addWidget(heading(target, "labelTargetImageSettings", "TK_TargetImageSettings"), 0, 0, 1, 2);
    m_range = make(new QComboBox(target), "comboBoxCaptureRange");
    addRow(targetGrid, 1, "labelCaptureRange", "TK_CaptureRange", m_range);
    for (const auto &m : {std::make_tuple("lineEditTargetImageSizeWidth", "labelTargetImageSizeWidth", "TK_TargetImageSize"),
                          std::make_tuple("lineEditFaceHeight", "labelFaceHeight", "TK_FaceHeight"),
                          std::make_tuple("lineEditShoulderHeight", "labelShoulderHeight", "TK_ShoulderHeight")}) {
        QLineEdit *e = edit(std::get<0>(m));
        e->setParent(target);
        addRow(targetGrid, targetGrid->rowCount(), std::get<1>(m), std::get<2>(m), e);
    }
    QCheckBox *fixed = check("checkBoxFixedPixels");
    fixed->setParent(target);
    targetGrid->addWidget(fixed, targetGrid->rowCount(), 1);
    for (const auto &m : {std::make_pair("lineEditFixedPixelsWidth", "labelFixedPixelsWidth"),
                          std::make_pair("lineEditFixedPixelsHeight", "labelFixedPixelsHeight")}) {
        QLineEdit *e = edit(m.first);
        e->setParent(target);
        addRow(targetGrid, targetGrid->rowCount(), m.second, m.first == std::string("lineEditFixedPixelsWidth") ? "TK_Width" : "TK_Height", e);
    }
    grid->addWidget(target, row++, 0, 1, 2);
    // Upload settings: built, hidden, carried.
    auto *upload = new QWidget(this);
    upload->setObjectName(QStringLiteral("widgetImageUpload"));
    auto *uploadGrid = new QGridLayout(upload);
    uploadGrid->addWidget(heading(upload, "labelUpImageSettings", "TK_UpImageSettings"), 0, 0, 1, 2);
    auto *quality = make(new QComboBox(upload), "comboBoxImageQuality");
    auto *resolution = make(new QComboBox(upload), "comboBoxImageResolution");
    quality->setEnabled(false);
    resolution->setEnabled(false);
    addRow(uploadGrid, 1, "labelImageQuality", "TK_ImageQuality", quality);
    addRow(uploadGrid, 2, "labelImageResolution", "TK_ImageResolution", resolution);
    int col = 0;
    for (const char *name : {"checkBoxBackgroundImageUpload", "checkBoxRGBImageUpload", "checkBoxInfraredImageUpload",
                             "checkBoxRegisteredFaceUpload"}) {
        QCheckBox *c = check(name);
        c->setParent(upload);
        uploadGrid->addWidget(c, 3 + col / 2, col % 2);
        ++col;
    }
    grid->addWidget(upload, row++, 0, 1, 2);
    // Attendance records.
    grid->addWidget(heading(this, "labelAttendanceRecord", "TK_AttendanceRecord"), row++, 0, 1, 2);
    grid->addWidget(check("checkBoxOpenSaveAttendanceRecord"), row++, 1);
    m_attendance.slider = make(new QSlider(Qt::Horizontal, this), "horizontalSliderAttendanceRecordInterval");
    m_attendance.edit = edit("lineEditAttendanceRecordInterval");
    addRow(grid, row++, "labelAttendanceRecordInterval", "TK_AttendanceRecordInterval",
           rowOf("widgetAttendanceRecordInterval", {m_attendance.slider, m_attendance.edit, label("labelAttendanceUnit")}));
    QCheckBox *stranger = check("checkBoxOpenStrangerAttendanceRecord");
    stranger->hide();
    grid->addWidget(stranger, row++, 1);
    // Attribute analysis.
    grid->addWidget(heading(this, "labelAttributeAnalysis", "TK_AttributeAnalysis"), row++, 0, 1, 2);
    grid->addWidget(check("checkBoxOpenAttributeAnalysis"), row++, 1);
    m_attribute.slider = make(new QSlider(Qt::Horizontal, this), "horizontalSliderAttributeAnalysisInterval");
    m_attribute.edit = edit("lineEditAttributeAnalysisInterval");
    addRow(grid, row++, "labelAttributeAnalysisInterval", "TK_AttributeAnalysisInterval",
           rowOf("widgetAttributeAnalysisInterval", {m_attribute.slider, m_attribute.edit, label("labelAttributeUnit")}));
    grid->addWidget(rowOf("widgetAttributeAnalysisDetection", {check("checkBoxBodyTemperatureDetectionAttribute"),
                                                               check("checkBoxMaskDetection")}),
                    row++, 1);
    // Temperature measurement: built, hidden, carried.
    auto *measure = new QWidget(this);
    measure->setObjectName(QStringLiteral("widgetTemperatureMeasurementMode"));
    auto *measureGrid = new QGridLayout(measure);
    measureGrid->addWidget(heading(measure, "labelTemperatureMeasurementMode", "TK_TemperatureMeasurementMode"), 0, 0, 1, 2);
    QCheckBox *infrared = check("checkBoxDisplayInfraredImage");
    infrared->setParent(measure);
    measureGrid->addWidget(infrared, 1, 1);
    auto *shutter = make(new QPushButton(measure), "pushButtonShutterReleaseButton");
    addRow(measureGrid, 2, "labelInfraredThermographyShutter", "TK_InfraredThermographyShutter", shutter);
    grid->addWidget(measure, row++, 0, 1, 2);
    // Other.
    grid->addWidget(heading(this, "labelOther", "TK_Other"), row++, 0, 1, 2);
    m_identification.slider = make(new QSlider(Qt::Horizontal, this), "horizontalSliderIdentificationInterval");
    m_identification.edit = edit("lineEditIdentificationInterval");
    addRow(grid, row++, "labelIdentificationInterval", "TK_IdentificationInterval",
           rowOf("widgetIdentificationInterval",
                 {m_identification.slider, m_identification.edit, label("labelIdentificationUnit")}));
    m_logType = make(new QComboBox(this), "comboBoxLogType");
    QLabel *logLabel = addRow(grid, row++, "labelLogType", "TK_LogType", m_logType);
    logLabel->hide();
    m_logType->hide();
    m_reader = make(new QComboBox(this), "comboBoxIDCardReadingMode");
    addRow(grid, row++, "labelIDCardReadingMode", "TK_IDCardReadingMode", m_reader);
    grid->addWidget(check("checkBoxOpenFaceAE"), row++, 1);
    QCheckBox *trace = check("checkBoxDrawTraceBox");
    trace->hide();
    grid->addWidget(trace, row++, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
    target->hide();
    upload->hide();
    measure->hide();
}

void CaptureConfig::initForm()
{
    for (const char *data : kRanges)
        m_range->addItem(QString(), QString::fromLatin1(data));
    for (const char *data : kReaders)
        m_reader->addItem(QString(), QString::fromLatin1(data));
    findChild<QComboBox *>(QStringLiteral("comboBoxImageQuality"))->addItem(QString(), QStringLiteral("best"));
    findChild<QComboBox *>(QStringLiteral("comboBoxImageResolution"))->addItem(QStringLiteral("720P(1280x720)"));
    for (int i = 0; i < 5; ++i)
        m_logType->addItem(QString());
    findChild<QLineEdit *>(QStringLiteral("lineEditTargetImageSizeWidth"))
            ->setValidator(new QRegExpValidator(QRegExp(widthPattern()), this));
    findChild<QLineEdit *>(QStringLiteral("lineEditFaceHeight"))
            ->setValidator(new QRegExpValidator(QRegExp(faceHeightPattern()), this));
    findChild<QLineEdit *>(QStringLiteral("lineEditShoulderHeight"))
            ->setValidator(new QRegExpValidator(QRegExp(shoulderHeightPattern()), this));
    auto *pixels = new QIntValidator(1, 1000, this);
    findChild<QLineEdit *>(QStringLiteral("lineEditFixedPixelsWidth"))->setValidator(pixels);
    findChild<QLineEdit *>(QStringLiteral("lineEditFixedPixelsHeight"))->setValidator(pixels);
    m_attendance.edit->setValidator(new QIntValidator(0, 10, this));
    auto *milliseconds = new QIntValidator(0, 10000, this);
    m_attribute.edit->setValidator(milliseconds);
    m_identification.edit->setValidator(milliseconds);
    addInterval(m_attendance, 10);
    addInterval(m_attribute, 10000);
    addInterval(m_identification, 10000);
    for (Interval *i : {&m_attendance, &m_attribute, &m_identification})
        i->edit->setText(QStringLiteral("0"));
    m_binding = new FieldBinding(this, {
            FieldRow("lineEditTargetImageSizeWidth", "targetImageSizeWidth", FieldKind::LineEdit, floatText()),
            FieldRow("lineEditShoulderHeight", "shoulderHeight", FieldKind::LineEdit, floatText()),
            FieldRow("lineEditFaceHeight", "faceHeight", FieldKind::LineEdit, floatText()),
            FieldRow("checkBoxFixedPixels", "fixedPixels", FieldKind::CheckBox),
            FieldRow("lineEditFixedPixelsHeight", "fixedPixelsHeight", FieldKind::LineEdit, intText()),
            FieldRow("lineEditFixedPixelsWidth", "fixedPixelsWidth", FieldKind::LineEdit, intText()),
            FieldRow("checkBoxBackgroundImageUpload", "backgroundImageUpload", FieldKind::CheckBox),
            FieldRow("checkBoxRGBImageUpload", "rgbImageUpload", FieldKind::CheckBox),
            FieldRow("checkBoxInfraredImageUpload", "infraredImageUpload", FieldKind::CheckBox),
            FieldRow("checkBoxRegisteredFaceUpload", "registeredFaceUpload", FieldKind::CheckBox),
            FieldRow("checkBoxOpenSaveAttendanceRecord", "saveAttendanceRecord", FieldKind::CheckBox),
            FieldRow("checkBoxOpenStrangerAttendanceRecord", "strangerAttendanceRecord", FieldKind::CheckBox),
            FieldRow("checkBoxOpenAttributeAnalysis", "attributeAnalysis", FieldKind::CheckBox),
            FieldRow("checkBoxBodyTemperatureDetectionAttribute", "bodyTemperatureDetectionAttribute", FieldKind::CheckBox),
            FieldRow("checkBoxMaskDetection", "maskDetection", FieldKind::CheckBox),
            FieldRow("checkBoxDisplayInfraredImage", "displayInfraredImage", FieldKind::CheckBox),
            FieldRow("checkBoxOpenFaceAE", "faceAE", FieldKind::CheckBox),
            FieldRow("checkBoxDrawTraceBox", "drawTraceBox", FieldKind::CheckBox),
    });
    retranslateUi();
    slots_setTargetImageSizeEnabled(0);
    slots_setFixedPixelsEnabled(false);
    slots_setwidgetSaveAttendanceRecordVisible(false);
    slots_setwidgetAttributeAnalysisVisible(false);
}

void CaptureConfig::retranslateUi()
{
    retranslateLabels();
    const auto t = [](const char *key) { return facePanelText(key); };
    relabel(m_range, {t("TK_HeadPictures"), t("TK_HalfBodyPictures"), t("TK_WholeBodyPictures"), t("TK_Customization")});
    relabel(m_reader, {t("TK_None"), t("TK_USB"), t("TK_Serial")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxImageQuality")), {t("TK_General")});
    relabel(findChild<QComboBox *>(QStringLiteral("comboBoxLogType")),
            {t("TK_Serious"), t("TK_Error"), t("TK_Warning"), t("TK_Debug"), t("TK_Tracking")});
    static const std::pair<const char *, const char *> checks[] = {
            {"checkBoxFixedPixels", "TK_FixedPixels"},
            {"checkBoxBackgroundImageUpload", "TK_BackgroundImageUpload"},
            {"checkBoxRGBImageUpload", "TK_RGBImageUpload"},
            {"checkBoxInfraredImageUpload", "TK_InfraredImageUpload"},
            {"checkBoxRegisteredFaceUpload", "TK_RegisteredFaceUpload"},
            {"checkBoxOpenSaveAttendanceRecord", "TK_OpenSaveAttendanceRecord"},
            {"checkBoxOpenStrangerAttendanceRecord", "TK_OpenStrangerAttendanceRecord"},
            {"checkBoxOpenAttributeAnalysis", "TK_OpenAttributeAnalysis"},
            {"checkBoxBodyTemperatureDetectionAttribute", "TK_BodyTemperatureDetectionAttribute"},
            {"checkBoxMaskDetection", "TK_MaskDetection"},
            {"checkBoxDisplayInfraredImage", "TK_DisplayInfraredImage"},
            {"checkBoxOpenFaceAE", "TK_OpenFaceAE"},
            {"checkBoxDrawTraceBox", "TK_DrawTraceBox"},
    };
    for (const auto &c : checks)
        findChild<QCheckBox *>(QString::fromLatin1(c.first))->setText(t(c.second));
    findChild<QPushButton *>(QStringLiteral("pushButtonShutterReleaseButton"))->setText(t("TK_ShutterReleaseButton"));
    findChild<QLabel *>(QStringLiteral("labelAttendanceUnit"))->setText(QStringLiteral("(") + t("TK_Minute") + QStringLiteral(")"));
    for (const char *name : {"labelAttributeUnit", "labelIdentificationUnit"})
        findChild<QLabel *>(QString::fromLatin1(name))->setText(QStringLiteral("(") + t("TK_Millisecond") + QStringLiteral(")"));
}

void CaptureConfig::slots_setwidgetSaveAttendanceRecordVisible(bool visible)
{
    findChild<QWidget *>(QStringLiteral("widgetAttendanceRecordInterval"))->setVisible(visible);
    findChild<QWidget *>(QStringLiteral("labelAttendanceRecordInterval"))->setVisible(visible);
}

void CaptureConfig::slots_setwidgetAttributeAnalysisVisible(bool visible)
{
    for (const char *name : {"widgetAttributeAnalysisInterval", "labelAttributeAnalysisInterval",
                             "widgetAttributeAnalysisDetection"})
        findChild<QWidget *>(QString::fromLatin1(name))->setVisible(visible);
}

void CaptureConfig::slots_setTargetImageSizeEnabled(int index)
{
    for (const char *name : {"lineEditTargetImageSizeWidth", "lineEditFaceHeight", "lineEditShoulderHeight"})
        findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(index == 3);
}

void CaptureConfig::slots_setFixedPixelsEnabled(bool enabled)
{
    for (const char *name : {"lineEditFixedPixelsWidth", "lineEditFixedPixelsHeight"})
        findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(enabled);
}

void CaptureConfig::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    TelvarGetFacePanelSnapConfigRequestMessage request;
    request.device_id = deviceId;
    read<TelvarGetFacePanelSnapConfigResponseMessage>(
            request, deviceId, [this](TelvarGetFacePanelSnapConfigResponseMessage &answer) {
                const FacePanelSnapConfig &c = answer.get_snap_config();
                m_loaded = std::make_unique<FacePanelSnapConfig>(c);
                m_binding->load(c);
                const int range = m_range->findData(QString::fromStdString(c.get_captureRange()));
                m_range->setCurrentIndex(range < 0 ? 0 : range);
                const int reader = m_reader->findData(QString::fromStdString(c.get_idCardReadingMode()));
                m_reader->setCurrentIndex(reader < 0 ? 0 : reader);
                // A level the list does not hold leaves the list where it is:
                // the write then names a level the terminal takes.
                if (c.get_logType() >= 0 && c.get_logType() < m_logType->count())
                    m_logType->setCurrentIndex(c.get_logType());
                const auto show = [](Interval &i, int value) {
                    {
                        const QSignalBlocker block(i.slider);
                        i.slider->setValue(value);
                    }
                    // The field shows the loaded value even beyond the slider.
                    i.edit->setText(QString::number(value));
                    i.touched = false;
                };
                show(m_attendance, c.get_attendanceRecordInterval() / kMinute);
                show(m_attribute, c.get_attributeAnalysisInterval());
                show(m_identification, c.get_identificationInterval());
                slots_setwidgetSaveAttendanceRecordVisible(c.get_saveAttendanceRecord());
                slots_setwidgetAttributeAnalysisVisible(c.get_attributeAnalysis());
                slots_setFixedPixelsEnabled(c.get_fixedPixels());
            });
}

FacePanelSnapConfig CaptureConfig::formRecord() const
{
    FacePanelSnapConfig c = m_loaded ? *m_loaded : FacePanelSnapConfig();
    m_binding->store(c);
    c.captureRange = m_range->currentData().toString().toStdString();
    c.idCardReadingMode = m_reader->currentData().toString().toStdString();
    c.logType = std::max(0, m_logType->currentIndex());
    c.imageQuality = "best";
    c.imageResolutionWidth = 1280;
    c.imageResolutionHeight = 720;
    if (m_attendance.touched || !m_loaded)
        c.attendanceRecordInterval = m_attendance.edit->text().toInt() * kMinute;
    if (m_attribute.touched || !m_loaded)
        c.attributeAnalysisInterval = m_attribute.edit->text().toInt();
    if (m_identification.touched || !m_loaded)
        c.identificationInterval = m_identification.edit->text().toInt();
    return c;
}

void CaptureConfig::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    const int target = targetOf(targetId);
    TelvarSetFacePanelSnapConfigRequestMessage request;
    request.device_id = target;
    request.snap_config = formRecord();
    write<TelvarSetFacePanelSnapConfigResponseMessage>(request, target, LogKind::SetCaptureConfig);
}
