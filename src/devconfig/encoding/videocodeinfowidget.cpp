#include "devconfig/encoding/videocodeinfowidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/devicecodenames.h"
#include "clientlib/widgets/fieldbinding.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// Selects the item with the text; keeps the selection when none has it.
void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString sizeText(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

const char *const kLabelKeys[] = {
    "TK_VideoEncodeType", "TK_VideoEncodeLevel", "TK_AudioEncodeType", "TK_Resolution", "TK_FrameRate",
    "TK_IFrameInterval", "TK_BitRateType", "TK_BitRate", "TK_Quality",
};
const char *const kLabelNames[] = {
    "VideoEncodeTypeLabel", "VideoEncodeLevelLabel", "AudioEncodeTypeLabel", "ResolutionLabel", "FpsLabel",
    "FrameIntervalLabel", "BitRateTypeLabel", "MaxBitRateLabel", "QualityLabel",
};

} // namespace

VideoCodeInfoWidget::VideoCodeInfoWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("VideoCodeInfoWidget"));
    resize(498, 495);
    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(40);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("TitleNameText"));
    m_title->setMaximumHeight(40);
    titleRow->addWidget(line);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    layout->addLayout(titleRow);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(40, 0, 0, 0);
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto slider = [this](const char *name) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    m_encodeTypeBox = combo("VideoEncodeTypeBox");
    m_levelBox = combo("VideoEncodeLevelBox");
    m_audioBox = combo("AudioEncodeTypeBox");
    m_resolutionBox = combo("ResolutionBox");
    m_fpsBox = combo("FpsComboBox");
    m_intervalSlider = slider("FrameIntervalSlider");
    m_intervalEdit = edit("FrameIntervalValue");
    m_bitRateTypeBox = combo("BitRateTypeBox");
    m_bitRateEdit = edit("MaxBitRateEdit");
    m_qualitySlider = slider("QualitySlider");
    m_qualityEdit = edit("QualityValue");
    for (QLineEdit *e : {m_intervalEdit, m_qualityEdit}) {
        e->setFixedSize(40, 30);
        e->setAlignment(Qt::AlignCenter);
    }
    QWidget *controls[] = {m_encodeTypeBox, m_levelBox, m_audioBox, m_resolutionBox, m_fpsBox,
                           m_intervalSlider, m_bitRateTypeBox, m_bitRateEdit, m_qualitySlider};
    for (int row = 0; row < 9; ++row) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(kLabelNames[row]));
        m_labels << label;
        grid->addWidget(label, row, 0);
        const bool withEdit = row == 5 || row == 8;
        grid->addWidget(controls[row], row, 1, 1, withEdit ? 1 : 2);
        if (withEdit)
            grid->addWidget(row == 5 ? m_intervalEdit : m_qualityEdit, row, 2);
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 3);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    buildBinding();
    initForm();
}

// The stream's fields by the names its lists show: the encode type by the
// ability's names, levels and bit-rate types by their words, the audio
// encoding by the device's names. The interval and quality are the values
// beside their sliders (what the operator typed counts). The resolution is
// the widget's own: one entry for two fields, found in the ability.
void VideoCodeInfoWidget::buildBinding()
{
    m_binding = new FieldBinding(this, {
            FieldRow("VideoEncodeTypeBox", "videoEncodeType", FieldKind::ComboText,
                     FieldMap(
                             [](const QVariant &v) {
                                 return QVariant(DeviceCodeNames::getVideoEncodeTypeName(v.toInt()));
                             },
                             [this](const QVariant &v) { return QVariant(m_encodeTypeNames.key(v.toString(), 0)); })),
            FieldRow("VideoEncodeLevelBox", "videoEncodeLevel", FieldKind::ComboText,
                     FieldMap([](const QVariant &v) { return QVariant(levelName(v.toInt())); },
                              [](const QVariant &v) {
                                  for (int level = 1; level <= 3; ++level) {
                                      if (v.toString() == levelName(level))
                                          return QVariant(level);
                                  }
                                  return QVariant(0);
                              })),
            FieldRow("AudioEncodeTypeBox", "audioEncodeType", FieldKind::ComboText,
                     FieldMap(
                             [this](const QVariant &v) {
                                 return m_audioTypeNames.isEmpty() ? QVariant()
                                                                   : QVariant(m_audioTypeNames.value(v.toInt()));
                             },
                             [this](const QVariant &v) {
                                 return QVariant(m_audioTypeNames.isEmpty() ? 0
                                                                            : m_audioTypeNames.key(v.toString(), 0));
                             })),
            FieldRow("FpsComboBox", "frameRate", FieldKind::ComboText, FieldMap::integerText()),
            FieldRow("FrameIntervalValue", "frameInterval", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("BitRateTypeBox", "bitRateType", FieldKind::ComboText,
                     FieldMap([](const QVariant &v) { return QVariant(bitRateTypeName(v.toInt())); },
                              [](const QVariant &v) {
                                  const QString text = v.toString();
                                  return QVariant(text == QLatin1String("CBR")   ? 1
                                                  : text == QLatin1String("VBR") ? 2
                                                                                 : -1);
                              })),
            FieldRow("MaxBitRateEdit", "bitRate", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("QualityValue", "quality", FieldKind::LineEdit, FieldMap::integerText()),
    });
}

VideoCodeInfoWidget::~VideoCodeInfoWidget() = default;

void VideoCodeInfoWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 8);
    retranslateUi();
    connect(m_intervalSlider, &QSlider::valueChanged, this, &VideoCodeInfoWidget::frameIntervalValueChangedSlot);
    connect(m_qualitySlider, &QSlider::valueChanged, this, &VideoCodeInfoWidget::qualityValueChangedSlot);
}

void VideoCodeInfoWidget::retranslateUi()
{
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(AppLanguageTr::translate(kLabelKeys[i]));
}

void VideoCodeInfoWidget::setStreamTitle(const QString &title)
{
    m_title->setText(title);
}

void VideoCodeInfoWidget::setEncodeChannel(const TelvarVideoEncodeChannel &channel)
{
    m_loaded = channel;
    m_edited = channel;
}

void VideoCodeInfoWidget::setAudioEncodeTypes(const std::vector<TelvarAudioEncodeType> &types)
{
    m_audioBox->clear();
    m_audioTypeNames.clear();
    for (const TelvarAudioEncodeType &t : types) {
        const QString name = QString::fromStdString(t.get_name());
        m_audioTypeNames.insert(t.get_id(), name);
        m_audioBox->addItem(name);
    }
}

// ---- the ability entries in use ----

std::vector<const TelvarVideoEncoderParam *> VideoCodeInfoWidget::encodersInUse(bool anyType) const
{
    std::vector<const TelvarVideoEncoderParam *> out;
    for (const TelvarBaseStream &stream : m_ability) {
        if (stream.get_streamId() != m_streamId)
            continue;
        for (const TelvarVideoEncoderParam &encoder : stream.get_encoderParams()) {
            if (anyType || encoder.get_encodeType() == m_encodeType)
                out.push_back(&encoder);
        }
    }
    return out;
}

std::vector<const TelvarVideoEncoderParamItems *> VideoCodeInfoWidget::resolutionsInUse() const
{
    std::vector<const TelvarVideoEncoderParamItems *> out;
    for (const TelvarVideoEncoderParam *encoder : encodersInUse(false)) {
        for (const TelvarVideoEncoderParamItems &item : encoder->get_resolutionItems())
            out.push_back(&item);
    }
    return out;
}

QMap<int, QString> VideoCodeInfoWidget::encodeTypeNameMap() const
{
    QMap<int, QString> names;
    for (const TelvarVideoEncoderParam *encoder : encodersInUse(true))
        names.insert(encoder->get_encodeType(), QString::fromStdString(encoder->get_encodeTypeName()));
    return names;
}

QString VideoCodeInfoWidget::levelName(int level)
{
    switch (level) {
    case 1:
        return AppLanguageTr::translate("TK_Low");
    case 2:
        return AppLanguageTr::translate("TK_Mid");
    case 3:
        return AppLanguageTr::translate("TK_High");
    default:
        return AppLanguageTr::translate("TK_No");
    }
}

QString VideoCodeInfoWidget::bitRateTypeName(int type)
{
    return type == 1 ? QStringLiteral("CBR") : type == 2 ? QStringLiteral("VBR") : QString();
}

QStringList VideoCodeInfoWidget::encodeLevelNameList() const
{
    QStringList names;
    for (const TelvarVideoEncoderParam *encoder : encodersInUse(false)) {
        for (const int level : encoder->get_encodeLevelList())
            names << levelName(level);
    }
    return names;
}

QStringList VideoCodeInfoWidget::resolutionNameList() const
{
    QStringList names;
    for (const TelvarVideoEncoderParamItems *item : resolutionsInUse())
        names << QString::fromStdString(item->get_resolutionName());
    return names;
}

QString VideoCodeInfoWidget::resolutionNameOf(int width, int height) const
{
    QString name;
    for (const TelvarVideoEncoderParamItems *item : resolutionsInUse()) {
        if (item->get_width() == width && item->get_height() == height)
            name = QString::fromStdString(item->get_resolutionName());
    }
    return name;
}

QMap<int, int> VideoCodeInfoWidget::resolutionSizeByName(const QString &name) const
{
    QMap<int, int> size;
    for (const TelvarVideoEncoderParamItems *item : resolutionsInUse()) {
        if (QString::fromStdString(item->get_resolutionName()) == name) {
            size.insert(item->get_width(), item->get_height());
            break;
        }
    }
    return size;
}

TelvarVideoEncoderParamItems VideoCodeInfoWidget::currentResolutionItem() const
{
    TelvarVideoEncoderParamItems current;
    const QString wanted = sizeText(m_width, m_height);
    for (const TelvarVideoEncoderParamItems *item : resolutionsInUse()) {
        if (sizeText(item->get_width(), item->get_height()) == wanted)
            current = *item;
    }
    return current;
}

QStringList VideoCodeInfoWidget::bitRateTypeNameList() const
{
    QStringList names;
    const TelvarVideoEncoderParamItems item = currentResolutionItem();
    for (const int type : item.get_bitRateTypeList()) {
        if (type == 1 || type == 2)
            names << bitRateTypeName(type);
    }
    return names;
}

QList<int> VideoCodeInfoWidget::frameRates(int minRate, int maxRate)
{
    QList<int> rates;
    if (maxRate == 50) {
        for (int r = minRate; r <= 25; ++r)
            rates << r;
        rates << 50;
    } else {
        for (int r = minRate; r <= maxRate; ++r)
            rates << r;
    }
    return rates;
}

// ---- filling ----

void VideoCodeInfoWidget::fillOptionLists()
{
    disconnectControls();
    m_encodeTypeNames = encodeTypeNameMap();
    m_encodeTypeBox->clear();
    for (auto it = m_encodeTypeNames.cbegin(); it != m_encodeTypeNames.cend(); ++it)
        m_encodeTypeBox->addItem(it.value());
    m_levelBox->clear();
    m_levelBox->addItems(encodeLevelNameList());
    m_resolutionBox->clear();
    m_resolutionBox->addItems(resolutionNameList());
    const TelvarVideoEncoderParamItems item = currentResolutionItem();
    m_fpsBox->clear();
    for (const int rate : frameRates(item.get_minFrameRate(), item.get_maxFrameRate()))
        m_fpsBox->addItem(QString::number(rate));
    m_intervalEdit->setValidator(new QIntValidator(item.get_minFrameInterval(), item.get_maxFrameInterval(), m_intervalEdit));
    m_intervalSlider->setRange(item.get_minFrameInterval(), item.get_maxFrameInterval());
    m_bitRateTypeBox->clear();
    m_bitRateTypeBox->addItems(bitRateTypeNameList());
    m_qualityEdit->setValidator(new QIntValidator(item.get_minQuality(), item.get_maxQuality(), m_qualityEdit));
    m_qualitySlider->setRange(item.get_minQuality(), item.get_maxQuality());
    connectControls();
}

void VideoCodeInfoWidget::showEncodeChannel(const TelvarVideoEncodeChannel &c)
{
    disconnectControls();
    m_binding->load(c);
    m_intervalSlider->setValue(c.get_frameInterval());
    m_qualitySlider->setValue(c.get_quality());
    selectText(m_resolutionBox, resolutionNameOf(m_width, m_height));
    connectControls();
}

// After an encode type or resolution change: values that fit the new
// ranges, none of them reaching the edited record.
void VideoCodeInfoWidget::selectCurrentValues()
{
    disconnectControls();
    const TelvarVideoEncoderParamItems item = currentResolutionItem();
    selectText(m_encodeTypeBox, DeviceCodeNames::getVideoEncodeTypeName(m_encodeType));
    const QStringList levels = encodeLevelNameList();
    if (!levels.isEmpty()) {
        if (levels.contains(m_levelBox->currentText()))
            selectText(m_levelBox, levelName(m_loaded.get_videoEncodeLevel()));
        else
            selectText(m_levelBox, levels.first());
    }
    if (!m_audioTypeNames.isEmpty())
        selectText(m_audioBox, m_audioTypeNames.value(m_loaded.get_audioEncodeType()));
    selectText(m_fpsBox, QString::number(m_encodeType == 2 ? item.get_maxFrameRate() : m_loaded.get_frameRate()));
    const int interval = defaultFrameInterval(item.get_maxFrameInterval());
    m_intervalSlider->setValue(interval);
    m_intervalEdit->setText(QString::number(interval));
    if (!bitRateTypeNameList().isEmpty())
        selectText(m_bitRateTypeBox, bitRateTypeName(m_loaded.get_bitRateType()));
    const int bitRate = m_bitRateEdit->text().toInt();
    if (bitRate < item.get_minBitRate())
        m_bitRateEdit->setText(QString::number(item.get_minBitRate()));
    else if (bitRate > item.get_maxBitRate())
        m_bitRateEdit->setText(QString::number(item.get_maxBitRate()));
    else if (m_loaded.get_bitRate() > item.get_minBitRate())
        m_bitRateEdit->setText(QString::number(m_loaded.get_bitRate()));
    const int quality = m_qualityEdit->text().toInt();
    if (quality < item.get_minQuality()) {
        m_qualitySlider->setValue(item.get_minQuality());
        m_qualityEdit->setText(QString::number(item.get_minQuality()));
    } else if (quality > item.get_maxQuality()) {
        m_qualitySlider->setValue(item.get_maxQuality());
        m_qualityEdit->setText(QString::number(item.get_maxQuality()));
    }
    const QStringList resolutions = resolutionNameList();
    if (!resolutions.isEmpty()) {
        if (resolutions.contains(m_resolutionBox->currentText()))
            selectText(m_resolutionBox, resolutionNameOf(m_loaded.get_resolutionWidth(), m_loaded.get_resolutionHeight()));
        else
            selectText(m_resolutionBox, resolutions.first());
    }
    connectControls();
}

void VideoCodeInfoWidget::clearControls()
{
    disconnectControls();
    for (QComboBox *box : {m_encodeTypeBox, m_levelBox, m_audioBox, m_resolutionBox, m_fpsBox, m_bitRateTypeBox})
        box->clear();
    m_intervalSlider->setValue(0);
    m_intervalEdit->clear();
    m_bitRateEdit->clear();
    m_qualitySlider->setValue(0);
    m_qualityEdit->clear();
    connectControls();
}

// ---- read-back ----

void VideoCodeInfoWidget::currentResolutionSize(QMap<int, int> &size) const
{
    const QString name = m_resolutionBox->currentText();
    for (const TelvarVideoEncoderParam *encoder : encodersInUse(false)) {
        for (const TelvarVideoEncoderParamItems &item : encoder->get_resolutionItems()) {
            if (QString::fromStdString(item.get_resolutionName()) == name) {
                size.insert(item.get_width(), item.get_height());
                break;
            }
        }
    }
}

int VideoCodeInfoWidget::currentEncodeType() const
{
    return m_binding->value("videoEncodeType").toInt();
}

int VideoCodeInfoWidget::currentEncodeLevel() const
{
    return m_binding->value("videoEncodeLevel").toInt();
}

int VideoCodeInfoWidget::currentAudioEncodeType() const
{
    return m_binding->value("audioEncodeType").toInt();
}

int VideoCodeInfoWidget::currentFrameRate() const
{
    return m_binding->value("frameRate").toInt();
}

int VideoCodeInfoWidget::currentFrameInterval() const
{
    return m_binding->value("frameInterval").toInt();
}

int VideoCodeInfoWidget::currentBitRateType() const
{
    return m_binding->value("bitRateType").toInt();
}

int VideoCodeInfoWidget::currentBitRate() const
{
    return m_binding->value("bitRate").toInt();
}

int VideoCodeInfoWidget::currentQuality() const
{
    return m_binding->value("quality").toInt();
}

void VideoCodeInfoWidget::storeEncodeChannel(TelvarVideoEncodeChannel &channel) const
{
    m_binding->store(channel);
    QMap<int, int> size;
    currentResolutionSize(size);
    // A box that matches no resolution keeps the stream's own.
    channel.set_resolutionWidth(size.isEmpty() ? m_loaded.get_resolutionWidth() : size.firstKey());
    channel.set_resolutionHeight(size.isEmpty() ? m_loaded.get_resolutionHeight() : size.first());
}

// The edited record changes only in the fields the controls set, so the
// records' own comparison (field by field, through their field table)
// tells whether the operator changed one.
bool VideoCodeInfoWidget::isEncodeParamChanged() const
{
    return m_loaded != m_edited;
}

// ---- edits ----

void VideoCodeInfoWidget::connectControls()
{
    if (m_connected)
        disconnectControls();
    connect(m_encodeTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::videoEncodeTypeChangedSlot);
    connect(m_levelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::videoEncodeLevelChangedSlot);
    connect(m_audioBox, &QComboBox::currentTextChanged, this, &VideoCodeInfoWidget::audioEncodeTypeChangedSlot);
    connect(m_resolutionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::resolutionValueChangedSlot);
    connect(m_fpsBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::frameRateChangedSlot);
    connect(m_intervalSlider, &QSlider::valueChanged, this, &VideoCodeInfoWidget::frameIntervalValueChangedSlot);
    connect(m_intervalEdit, &QLineEdit::editingFinished, this, &VideoCodeInfoWidget::frameIntervalEditChangedSlot);
    connect(m_bitRateTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::bitRateTypeChangedSlot);
    connect(m_bitRateEdit, &QLineEdit::editingFinished, this, &VideoCodeInfoWidget::bitChangedSlot);
    connect(m_qualitySlider, &QSlider::valueChanged, this, &VideoCodeInfoWidget::qualityValueChangedSlot);
    connect(m_qualityEdit, &QLineEdit::editingFinished, this, &VideoCodeInfoWidget::qualityEditChangedSlot);
    m_connected = true;
}

void VideoCodeInfoWidget::disconnectControls()
{
    for (QObject *control : std::initializer_list<QObject *>{m_encodeTypeBox, m_levelBox, m_audioBox, m_resolutionBox,
                                                             m_fpsBox, m_intervalSlider, m_intervalEdit, m_bitRateTypeBox,
                                                             m_bitRateEdit, m_qualitySlider, m_qualityEdit})
        disconnect(control, nullptr, this, nullptr);
    m_connected = false;
}

void VideoCodeInfoWidget::videoEncodeTypeChangedSlot(int)
{
    m_encodeType = m_encodeTypeNames.key(m_encodeTypeBox->currentText(), 0);
    fillOptionLists();
    selectCurrentValues();
    m_edited.set_videoEncodeType(m_encodeType);
}

void VideoCodeInfoWidget::videoEncodeLevelChangedSlot(int)
{
    m_edited.set_videoEncodeLevel(currentEncodeLevel());
}

void VideoCodeInfoWidget::audioEncodeTypeChangedSlot(const QString &)
{
    m_edited.set_audioEncodeType(currentAudioEncodeType());
}

void VideoCodeInfoWidget::resolutionValueChangedSlot(int index)
{
    const QMap<int, int> size = resolutionSizeByName(m_resolutionBox->currentText());
    if (!size.isEmpty()) {
        m_width = size.firstKey();
        m_height = size.first();
    }
    fillOptionLists();
    selectCurrentValues();
    // The rebuild replaced the operator's choice; put it back.
    disconnect(m_resolutionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &VideoCodeInfoWidget::resolutionValueChangedSlot);
    const QStringList names = resolutionNameList();
    if (index >= 0 && index < names.size())
        selectText(m_resolutionBox, names.at(index));
    connect(m_resolutionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoCodeInfoWidget::resolutionValueChangedSlot);
    m_edited.set_resolutionWidth(m_width);
    m_edited.set_resolutionHeight(m_height);
}

void VideoCodeInfoWidget::frameRateChangedSlot(int)
{
    m_edited.set_frameRate(m_fpsBox->currentText().toInt());
}

void VideoCodeInfoWidget::frameIntervalValueChangedSlot(int value)
{
    m_intervalEdit->setText(QString::number(value));
    m_edited.set_frameInterval(value);
}

void VideoCodeInfoWidget::frameIntervalEditChangedSlot()
{
    m_intervalSlider->setValue(m_intervalEdit->text().toInt());
}

void VideoCodeInfoWidget::bitRateTypeChangedSlot(int)
{
    m_edited.set_bitRateType(currentBitRateType());
}

void VideoCodeInfoWidget::bitChangedSlot()
{
    const TelvarVideoEncoderParamItems item = currentResolutionItem();
    const int value = m_bitRateEdit->text().toInt();
    if (value < item.get_minBitRate())
        m_bitRateEdit->setText(QString::number(item.get_minBitRate()));
    else if (value > item.get_maxBitRate())
        m_bitRateEdit->setText(QString::number(item.get_maxBitRate()));
    m_edited.set_bitRate(m_bitRateEdit->text().toInt());
}

void VideoCodeInfoWidget::qualityValueChangedSlot(int value)
{
    m_qualityEdit->setText(QString::number(value));
    m_edited.set_quality(value);
}

void VideoCodeInfoWidget::qualityEditChangedSlot()
{
    m_qualitySlider->setValue(m_qualityEdit->text().toInt());
}
