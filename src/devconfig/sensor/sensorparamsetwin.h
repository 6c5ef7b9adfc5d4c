#pragma once

// The picture tab's sensor page: the image sensor parameters of one camera
// channel in ten groups, each change written to the camera at once (slider
// groups after a 300 ms pause). The page keeps the record last loaded or
// saved beside the live one, so the host can ask to keep the changes or
// roll them back. In normal sensor mode an overlay blocks the parameters.
//
// Writes are answered later; the page never waits for them. A refused
// write puts its group back, in the live record and on the controls, to
// what the camera last took, and says why, unless a newer write of the
// group is on its way (that one decides). Answers to writes made before
// another record was applied change nothing but the message.
//
// Each group's controls are a binding table (FieldBinding) over the group's
// record: the fills set lists, ranges and which rows show, the tables copy
// the values both ways.

#include "clientlib/widgets/basewidget.h"
#include "message/sensormessages.h"

#include <QtCore/QPointer>

#include <array>
#include <functional>
#include <memory>

class FieldBinding;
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
    // Writes at once the groups whose slider pause is still running, so a
    // question about the page's changes sees them all and a save or cancel
    // is not followed by a late write that changes the page again.
    void flushPendingWrites();
    // Drops the writes still in their pause: the factory restore replaces
    // every value, and a late write would put a typed one back.
    void discardPendingWrites();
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
    // The pause after a slider group's last movement is over: its write.
    void slot_ImageTimerOut();
    void slot_ExposureTimerOut();
    void slot_WhiteBalanceTimerOut();
    void slot_DayNightTimerOut();
    void slot_NoiseReductionTimerOut();
    void slot_ImageEnhanceTimerOut();
    void slot_SchemeSwitchChanged(int index);
    void slot_SensorModeChanged(int mode);
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int);

private:
    enum Group { ImageGroup, ExposureGroup, WhiteBalanceGroup, DayNightGroup, NoiseGroup, EnhanceGroup, GroupCount };
    // The binding tables, one per "set_sensor_param" group.
    enum Table { TimeTable, ImageTable, SceneTable, DayNightTable, EnhanceTable, ExposureTable, NoiseTable,
                 WhiteBalanceTable, ColorTable, FFCTable, TableCount };

    void buildBindings();
    // The operator changed a bound field of table (never while a record is
    // applied, nor between a reset and the next record).
    void fieldChanged(Table table, const QString &field);
    void fillSensorMode(int mode);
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
    // The handler that ends each group's pause (and writes the group).
    static const std::array<void (SensorParamSetWin::*)(), GroupCount> &pauseHandlers();
    void startPause(Group group);
    void detachTopHandlers();

    // Rows shown, enabled and labelled by the group's values.
    void showExposureTexts(int mode);
    void showIrisRows(int irisMode);
    void showDayNightRows(int mode);
    void showNoiseRows(bool twoD);
    void enableNoiseRows(bool twoD, bool on);
    void enableEnhanceRows();
    void enableGainRows(int wbIndex);

    bool fillRequestHeader(TelvarSetSensorParamRequestMessage &request);
    // One group write: the header, then fill reads the controls into the
    // live record and the request, then send.
    // The scheme window shows the four schemes' segments and reports the
    // operator's changes of them.
    void putSchemeSegments();
    void writeGroup(int paramType, const std::function<void(TelvarSetSensorParamRequestMessage &)> &fill);
    // A group written as its table shows it: the table stored into the live
    // record's group, which the request carries.
    template<class Part>
    void writeTable(int paramType, Table table, Part TelvarGetSensorParamResponseMessage::*live,
                    Part TelvarSetSensorParamRequestMessage::*sent);
    void pauseOver(Group group, void (SensorParamSetWin::*writer)());
    // Sends; a refusal puts the group back to what the camera last took.
    void send(const TelvarSetSensorParamRequestMessage &request);
    void sendSensorMode();
    // scheme -1: the one the selector shows.
    void sendTimeSegmentParam(int scheme, const TelvarTimeSegmentParam &segment);
    void sendTimeSegmentShown();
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
    void correctionPressed(int which);

    void showBlockOverlay(bool show);
    void clearListSelection();
    TelvarChannel *channel() const;
    TelvarDevice *device() const;

    std::unique_ptr<Ui_SensorParamSetWin> m_ui;
    TelvarGetSensorParamResponseMessage m_savedParam;
    TelvarGetSensorParamResponseMessage m_liveParam;
    // The groups as the camera last took them (the record, then each write
    // it accepted).
    TelvarGetSensorParamResponseMessage m_confirmedParam;
    // Counts the records applied and resets, so late answers know theirs.
    int m_record = 0;
    // The serial of each group's latest write, by paramType.
    std::array<quint64, 12> m_latestWrite = {};
    quint64 m_writeSerial = 0;
    TelvarTimeSegmentParam m_schemeSegments[4];
    int m_runningScheme = 0;
    bool m_modeSwitchLocked = false;
    bool m_paramLoaded = false;
    QWidget *m_blockOverlay = nullptr;
    SensorSchemeWidget *m_schemeWidget = nullptr;
    int m_channelId = -99999;
    int m_deviceId = -99999;
    QTimer *m_timers[GroupCount] = {};
    FieldBinding *m_tables[TableCount] = {};
    // Group handlers run from the first record applied until a reset.
    bool m_attached = false;
    // What a flat-field write is for: 0 none, 1 shutter, 2 background.
    int m_correction = 0;
};
