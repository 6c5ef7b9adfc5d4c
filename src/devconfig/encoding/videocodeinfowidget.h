#pragma once

// The encoding of one video stream on the channel tab host's encoding tab:
// encode type and level, audio encoding, resolution, frame rate, I-frame
// interval, bit-rate type and rate, quality. The option lists and ranges
// follow what the device's ability offers for the chosen encode type and
// resolution. The host loads it, asks whether it changed and reads the
// controls back when it writes; the tab sends nothing itself.

#include "clientlib/widgets/basewidget.h"
#include "dm/deviceparamrecords.h"

#include <QtCore/QMap>

#include <vector>

class FieldBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class VideoCodeInfoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit VideoCodeInfoWidget(QWidget *parent = nullptr);
    ~VideoCodeInfoWidget() override;

    // Set-up by the host: ids that select the ability entries in use.
    void setCurrentStreamId(int id) { m_streamId = id; }
    void setEncodeType(int type) { m_encodeType = type; }
    void setResolutionWidth(int width) { m_width = width; }
    void setResolutionHeight(int height) { m_height = height; }
    // Loaded and edited record both become the given one.
    void setEncodeChannel(const TelvarVideoEncodeChannel &channel);
    void setAbilityStreams(const std::vector<TelvarBaseStream> &streams) { m_ability = streams; }
    void setAudioEncodeTypes(const std::vector<TelvarAudioEncodeType> &types);
    // Rebuilds the lists and ranges from the ability entries in use.
    void fillOptionLists();
    // Selects the record's values in the controls.
    void showEncodeChannel(const TelvarVideoEncodeChannel &channel);
    // Empties the controls; records, names and ability stay.
    void clearControls();
    void setStreamTitle(const QString &title);

    // The controls into a stream's record: encoding, rates, quality and the
    // resolution chosen (a resolution no entry matches keeps the loaded one).
    void storeEncodeChannel(TelvarVideoEncodeChannel &channel) const;
    // Read-back of the controls (not of the edited record).
    void currentResolutionSize(QMap<int, int> &size) const;
    int currentEncodeType() const;
    int currentEncodeLevel() const;
    int currentAudioEncodeType() const;
    int currentFrameRate() const;
    int currentFrameInterval() const;
    int currentBitRateType() const;
    int currentBitRate() const;
    int currentQuality() const;

    // The edited record differs from the loaded one.
    bool isEncodeParamChanged() const;
    const TelvarVideoEncodeChannel &loadedRecord() const { return m_loaded; }
    const TelvarVideoEncodeChannel &editedRecord() const { return m_edited; }

    // Frame rates offered by a resolution (50 offers 1 to 25 and 50).
    static QList<int> frameRates(int minRate, int maxRate);
    // The I-frame interval chosen on an encode type or resolution change.
    static int defaultFrameInterval(int maxInterval) { return maxInterval / 3 * 2; }

    void retranslateUi() override;

public Q_SLOTS:
    void videoEncodeTypeChangedSlot(int index);
    void videoEncodeLevelChangedSlot(int index);
    void audioEncodeTypeChangedSlot(const QString &text);
    void resolutionValueChangedSlot(int index);
    void frameRateChangedSlot(int index);
    void frameIntervalValueChangedSlot(int value);
    void frameIntervalEditChangedSlot();
    void bitRateTypeChangedSlot(int index);
    void bitChangedSlot();
    void qualityValueChangedSlot(int value);
    void qualityEditChangedSlot();

protected:
    void initForm() override;

private:
    void buildBinding();
    std::vector<const TelvarVideoEncoderParam *> encodersInUse(bool anyType) const;
    std::vector<const TelvarVideoEncoderParamItems *> resolutionsInUse() const;
    QMap<int, QString> encodeTypeNameMap() const;
    QStringList encodeLevelNameList() const;
    QStringList resolutionNameList() const;
    QString resolutionNameOf(int width, int height) const;
    QMap<int, int> resolutionSizeByName(const QString &name) const;
    TelvarVideoEncoderParamItems currentResolutionItem() const;
    QStringList bitRateTypeNameList() const;
    static QString levelName(int level);
    static QString bitRateTypeName(int type);
    void selectCurrentValues();
    void connectControls();
    void disconnectControls();

    FieldBinding *m_binding = nullptr;
    QMap<int, QString> m_encodeTypeNames;
    QMap<int, QString> m_audioTypeNames;
    TelvarVideoEncodeChannel m_loaded;
    TelvarVideoEncodeChannel m_edited;
    std::vector<TelvarBaseStream> m_ability;
    int m_streamId = 0;
    int m_encodeType = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_connected = false;

    QLabel *m_title = nullptr;
    QList<QLabel *> m_labels;
    QComboBox *m_encodeTypeBox = nullptr;
    QComboBox *m_levelBox = nullptr;
    QComboBox *m_audioBox = nullptr;
    QComboBox *m_resolutionBox = nullptr;
    QComboBox *m_fpsBox = nullptr;
    QSlider *m_intervalSlider = nullptr;
    QLineEdit *m_intervalEdit = nullptr;
    QComboBox *m_bitRateTypeBox = nullptr;
    QLineEdit *m_bitRateEdit = nullptr;
    QSlider *m_qualitySlider = nullptr;
    QLineEdit *m_qualityEdit = nullptr;
};
