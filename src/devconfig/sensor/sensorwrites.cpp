// SensorParamSetWin's writes: one request per group of the record, each
// answer taken into the confirmed record or, on a failure, the group put back
// as the camera kept it; and the flat-field correction presses.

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

// The records a group is written from and in.
using Live = TelvarGetSensorParamResponseMessage;
using Sent = TelvarSetSensorParamRequestMessage;

} // namespace

using namespace sensortables;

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

template<class Part>
void SensorParamSetWin::writeTable(int paramType, Table table, Part TelvarGetSensorParamResponseMessage::*live,
                                   Part TelvarSetSensorParamRequestMessage::*sent)
{
    writeGroup(paramType, [&](TelvarSetSensorParamRequestMessage &request) {
        m_tables[table]->store(m_liveParam.*live);
        request.*sent = m_liveParam.*live;
    });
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
    TelvarSetSensorParamRequestMessage request;
    if (!fillRequestHeader(request))
        return;
    request.schemeIndex = scheme >= 0 ? scheme : m_ui->SchemeComboBox->currentIndex();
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
    writeTable(2, ImageTable, &Live::imageParam, &Sent::imageParam);
}

void SensorParamSetWin::sendSceneParam()
{
    writeTable(3, SceneTable, &Live::sceneParam, &Sent::sceneParam);
}

void SensorParamSetWin::sendDayNightParam()
{
    writeTable(4, DayNightTable, &Live::dayNightParam, &Sent::dayNightParam);
}

void SensorParamSetWin::sendEnhanceImageParam()
{
    writeTable(5, EnhanceTable, &Live::enhanceImageParam, &Sent::enhanceImageParam);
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
    writeTable(7, NoiseTable, &Live::noiseReductionParam, &Sent::noiseReductionParam);
}

void SensorParamSetWin::sendWhiteBalanceParam()
{
    writeTable(8, WhiteBalanceTable, &Live::whiteBalanceParam, &Sent::whiteBalanceParam);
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

void SensorParamSetWin::resetCorrectionCounters()
{
    g_shutterCorrectionCounter = 1;
    g_backgroundCorrectionCounter = 1;
}
