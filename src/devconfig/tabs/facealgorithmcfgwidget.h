#pragma once

// The face-box algorithm's two thresholds of a device (type 21): the
// confidence a face box must reach and the quality a face must reach, each
// 0.0 to 1.0 in tenths on a slider with a value tip over its handle. Reads
// and writes through ClientRequest: the sliders move when the read is
// answered, and Apply sends nothing while a write is on its way.

#include "devconfig/devconfighost.h"

class QLabel;
class QSlider;

class FaceAlgorithmCfgWidget : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit FaceAlgorithmCfgWidget(QWidget *parent = nullptr);

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void applyChange() { applyChange(0, -99999); }

    // Slider steps (0 to 10) of a threshold and back, in single precision.
    static int sliderValue(float threshold);
    static float threshold(int sliderValue);
    // Where a value tip goes over a slider (in the sliders' panel).
    QPoint tipPosition(const QSlider *slider, int value) const;
    void updateConfidenceTip(int value);
    void updateQualityTip(int value);

    void retranslateUi() override;
    void doAfterWidgetShow() override;

public Q_SLOTS:
    void slotSliderMoved(int position);

protected:
    void initForm() override;

private:
    int m_channelId = -99999;
    // The read on its way (0: none); a write on its way.
    quint64 m_readTicket = 0;
    bool m_saving = false;
    QWidget *m_panel = nullptr;
    QLabel *m_confidenceLabel = nullptr;
    QLabel *m_qualityLabel = nullptr;
    QSlider *m_confidence = nullptr;
    QSlider *m_quality = nullptr;
    QLabel *m_confidenceTip = nullptr;
    QLabel *m_qualityTip = nullptr;
};
