#pragma once

// The picture tab's sensor page: the image sensor parameters of one camera
// channel in ten groups, each change written to the camera at once (slider
// groups after a 300 ms pause). The page keeps the record last loaded or
// saved beside the live one, so the host can ask to keep the changes or
// roll them back. In normal sensor mode an overlay blocks the parameters.
//
// A refused write puts its group back, in the live record and on the
// controls, to what the camera kept, and says why.

#include "clientlib/widgets/basewidget.h"
#include "message/sensormessages.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QListWidgetItem;
class QTimer;
class SensorSchemeWidget;
class TelvarChannel;
class TelvarDevice;
class Ui_SensorParamSetWin;

class SensorParamSetWin : public BaseWidget
{
    Q_OBJECT
public:
    explicit SensorParamSetWin(QWidget *parent = nullptr);
    ~SensorParamSetWin() override;

    Ui_SensorParamSetWin *ui() const { return m_ui.get(); }

    // Null keeps the previous one. The page keeps the ids and looks them up
    // when it writes.
    void setChannel(TelvarChannel *channel);
    void setDevice(TelvarDevice *device);
    void setSensorParam(const TelvarGetSensorParamResponseMessage &param);
    bool isParamChanged() const;
    void cancelChange();
    void resetSensorParam();
    void setModeSwitchLocked(bool locked);
    int getSensorMode() const;
    // The camera goes to mode (1 normal) without the selector's handler.
    void setSensorMode(int mode);
    // Saving: every change is on the camera already.
    void commitTimeSegments();

    const TelvarGetSensorParamResponseMessage &savedParam() const { return m_savedParam; }
    const TelvarGetSensorParamResponseMessage &liveParam() const { return m_liveParam; }
    int runningScheme() const { return m_runningScheme; }
    SensorSchemeWidget *schemeWidget() const { return m_schemeWidget; }
    QWidget *blockOverlay() const { return m_blockOverlay; }
    // The pause timers, for tests that drive them: image, exposure, white
    // balance, day/night, noise reduction, enhancement.
    QTimer *groupTimer(int group) const;
    // The two flat-field correction press counters, shared by every page.
    static void resetCorrectionCounters();

Q_SIGNALS:
    void signal_SchemeSwitch(int index);
    void signal_SensorModeSwitch();
    // After each "set_sensor_param": its group (0 the mode only), scheme,
    // mode, and whether the camera took it.
    void sensorWritten(int paramType, int schemeIndex, int sensorMode, bool ok);

public Q_SLOTS:
    void slot_createSchemeSwitchWin(bool = false);
    void slot_TimeSegmentChanged(int scheme, TelvarTimeSegmentParam segment);

protected:
    void initForm() override;
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    // Sliders.
    void slot_BrightnessChanged(int v);
    void slot_SharpnessChanged(int v);
    void slot_SaturationChanged(int v);
    void slot_ContrastChanged(int v);
    void slot_MaxGainChanged(int v);
    void slot_IrisSpeedChanged(int v);
    void slot_RedGainChanged(int v);
    void slot_BlueGainChanged(int v);
    void slot_DelayChanged(int v);
    void slot_StrengthChanged(int v);
    void slot_2dMaxStrengthChanged(int v);
    void slot_2dManStrengthChanged(int v);
    void slot_3dMaxStrengthChanged(int v);
    void slot_3dManStrengthChanged(int v);
    void slot_WdrValueChanged(int v);
    void slot_HlcValueChanged(int v);
    void slot_BlcValueChanged(int v);
    void slot_DefogValueChanged(int v);
    void slot_TransiDNChanged(int v);
    void slot_TransiNDChanged(int v);
    // Value fields.
    void slot_BrightnessEditChanged();
    void slot_SharpnessEditChanged();
    void slot_SaturationEditChanged();
    void slot_ContrastEditChanged();
    void slot_GainEditChanged();
    void slot_IrisSpeedEditChanged();
    void slot_RedGainEditChanged();
    void slot_BlueGainEditChanged();
    void slot_TransiDNEditChanged();
    void slot_TransiNDEditChanged();
    void slot_DelayEditChanged();
    void slot_StrengthEditChanged();
    void slot_TwoDMaxStrengthEditChanged();
    void slot_TwoDManStrengthEditChanged();
    void slot_ThreeDMaxStrengthEditChanged();
    void slot_ThreeDManStrengthEditChanged();
    void slot_WDREditChanged();
    void slot_HLCEditChanged();
    void slot_BLCEditChanged();
    void slot_DeFogEditChanged();
    // Pause timers.
    void slot_ImageTimerOut();
    void slot_ExposureTimerOut();
    void slot_WhiteBalanceTimerOut();
    void slot_DayNightTimerOut();
    void slot_NoiseReductionTimerOut();
    void slot_ImageEnhanceTimerOut();
    // Combos, check boxes, switches, buttons.
    void slot_SceneParamChanged(int);
    void slot_AisleModeClicked(bool);
    void slot_ExposureParamChanged(int);
    void slot_IrisChanged(int index);
    void slot_WhiteBalanceParamChanged(int index);
    void slot_DayNightModeChanged(int index);
    void slot_DayNightParamChanged(int);
    void slot_InfraRedEnabled(bool on);
    void slot_InfraRedModeChanged(int index);
    void slot_2dModeChanged(int index);
    void slot_3dModeChanged(int index);
    void slot_2dCheckStateChanged(bool on);
    void slot_3dCheckStateChanged(bool on);
    void slot_NoiseReductionParamChanged(int);
    void slot_WdrCheckStateChanged(bool on);
    void slot_HlcCheckStateChanged(bool on);
    void slot_BlcCheckStateChanged(bool on);
    void slot_DefogCheckStateChanged(bool on);
    void slot_AntiShakeCheckStateChanged(bool);
    void slot_PseudoColorChanged(int);
    void slot_TempShowSwitchChanged(bool);
    void slot_ControllModeChanged(int);
    void slot_FFCOprateButton(bool);
    void slot_FFCIntervalTimeChanged(int v);
    void slot_FFCIntervalTempChanged(int v);
    void slot_FFCIntervalTimeChanged();
    void slot_FFCIntervalTempChanged();
    void slot_TimeChanged(int);
    void slot_TimeSwitchChanged(bool);
    void slot_SchemeSwitchChanged(int index);
    void slot_SensorModeChanged(int mode);
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int);

private:
    enum Group { ImageGroup, ExposureGroup, WhiteBalanceGroup, DayNightGroup, NoiseGroup, EnhanceGroup, GroupCount };

    void fillSensorMode(int mode);
    void connectValueEdits();
    void fillTimeSegment(const TelvarTimeSegmentParam &segment, int scheme);
    void fillImage(const TelvarImageParam &p);
    void fillScene(const TelvarSceneParam &p);
    void fillDayNight(const TelvarDayNightParam &p);
    void fillEnhanceImage(const TelvarEnhanceImageParam &p);
    void fillExposure(const TelvarExposureParam &p);
    void fillNoiseReduction(const TelvarNoiseReductionParam &p);
    void fillWhiteBalance(const TelvarWhiteBalanceParam &p);
    void fillNodeColorMode(const TelvarNodeColorModeParam &p);
    void fillFFCControl(const TelvarFFCControlParam &p);
    void buildGroupList();
    void fillPseudoColorCombo();
    void fillControlCombo();
    void ensureTimer(Group group);
    void startPause(Group group);
    void detachGroupHandlers();

    bool fillRequestHeader(TelvarSetSensorParamRequestMessage &request);
    // One group write: the header, then fill reads the controls into the
    // live record and the request, then send.
    void writeGroup(int paramType, const std::function<void(TelvarSetSensorParamRequestMessage &)> &fill);
    void pauseOver(Group group, void (SensorParamSetWin::*writer)());
    // Sends; a refusal puts the group back from before (the camera kept it).
    void send(TelvarSetSensorParamRequestMessage &request, const TelvarGetSensorParamResponseMessage &before);
    void sendSensorMode();
    // scheme -1: the one the selector shows.
    void sendTimeSegmentParam(int scheme, const TelvarTimeSegmentParam &segment);
    void sendImageParam();
    void sendSceneParam();
    void sendDayNightParam();
    void sendEnhanceImageParam();
    void sendExposureParam();
    void sendNoiseReductionParam();
    void sendWhiteBalanceParam();
    void sendNodeColorModeParam();
    void sendFFCControlParam();
    // Puts the group of paramType back on its controls (handlers detached).
    void refillGroup(int paramType);

    void showBlockOverlay(bool show);
    void clearListSelection();
    void valueEdited(class QLineEdit *edit, class QSlider *slider, void (SensorParamSetWin::*writer)());
    void sliderMoved(class QLineEdit *edit, int value, Group group);
    TelvarChannel *channel() const;
    TelvarDevice *device() const;

    std::unique_ptr<Ui_SensorParamSetWin> m_ui;
    TelvarGetSensorParamResponseMessage m_savedParam;
    TelvarGetSensorParamResponseMessage m_liveParam;
    TelvarTimeSegmentParam m_schemeSegments[4];
    int m_runningScheme = 0;
    bool m_modeSwitchLocked = false;
    bool m_paramLoaded = false;
    QWidget *m_blockOverlay = nullptr;
    SensorSchemeWidget *m_schemeWidget = nullptr;
    int m_channelId = -99999;
    int m_deviceId = -99999;
    QTimer *m_timers[GroupCount] = {};
    // What a flat-field write is for: 0 none, 1 shutter, 2 background.
    int m_correction = 0;
};
