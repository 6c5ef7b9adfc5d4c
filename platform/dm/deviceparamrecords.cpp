#include "dm/deviceparamrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    ST_MsgChannelUidInfo, ST_MSGDevDetectPort, ST_MSGDevDetectPortResult, TelvarVideoEncoderParamItems,
    TelvarVideoEncoderParam, TelvarBaseStream, TelvarVideoAbilityParam, TelvarVideoEncodeChannel,
    TelvarAudioEncodeType, TelvarVideoMotionSchedule, TelvarOSD,
    TelvarFontColor, TelvarOSDFontAbility, TelvarTimeFormatType, TelvarOSDTimeFormatAbility, TelvarDDNSProvider, TelvarDDNSParam,
    TelvarPointF, ST_DetectPoint, ST_DetectRegion, ST_DetectAreaLimit, ST_DetectSchedule,
    ST_DetectAuxItemA, ST_DetectAuxItemB, ST_DetectAuxItemC, ST_DetectAuxPair, ST_DetectAuxRecord, ST_FaceDetectParam, ST_AIMultilObjectParam, ST_AIMultilObjectAbility,
    TelvarDeviceNetworkAbility, TelvarHostNetwork, ST_MSGDeviceUID, ST_MSGDevUpdateProgress, TelvarIntelligenceLib, TelvarRestoreDevicePU,
    TelvarDeviceOpResult, TelvarFacePanelSubscribeParam, TelvarMQTTServerConfig, TelvarFacePanelGateControlParam,
    TelvarFacePanelOpenDoorParam, TelvarFacePanelSystemParam, FacePanelSnapConfig, TelvarFacePanelSceneParam,
    TelvarFacePanelSetUpParam, TelvarFacePanelWeigandConfig, FacePanelWeigandAbility)

namespace {

// The fields face detection and multi-object detection both carry, by the
// same names; only the trace differs (a flag against a mode).
template<class From, class To>
void copySharedDetectFields(const From &from, To &to)
{
    to.faceEnable = from.faceEnable;
    to.upbodyEnable = from.upbodyEnable;
    to.fullbodyEnable = from.fullbodyEnable;
    to.yawDegree = from.yawDegree;
    to.tiltDegree = from.tiltDegree;
    to.pitchDegree = from.pitchDegree;
    to.snapshotMode = from.snapshotMode;
    to.auxValue1 = from.auxValue1;
    to.auxValue2 = from.auxValue2;
    to.showArea = from.showArea;
    to.ftpUploadImage = from.ftpUploadImage;
    to.ftpUploadWholeImage = from.ftpUploadWholeImage;
    to.confidence = from.confidence;
    to.faceMinPixel = from.faceMinPixel;
    to.faceMaxPixel = from.faceMaxPixel;
    to.mattingQuality = from.mattingQuality;
    to.mattingInterval = from.mattingInterval;
    to.schedules = from.schedules;
    to.regions = from.regions;
}

} // namespace

bool convertFaceDetectToMultiObjectParam(const ST_FaceDetectParam &from, ST_AIMultilObjectParam &to)
{
    copySharedDetectFields(from, to);
    to.traceMode = from.traceEnable ? 1 : 0;
    return true;
}

bool convertMultiObjectToFaceDetectParam(const ST_AIMultilObjectParam &from, ST_FaceDetectParam &to)
{
    copySharedDetectFields(from, to);
    to.traceEnable = from.traceMode != 0;
    return true;
}

bool convertPointsToFloatPairs(const QVector<QPointF> &polygon, std::vector<ST_DetectPoint> &pairs)
{
    for (const QPointF &p : polygon) {
        ST_DetectPoint point;
        point.x = float(p.x());
        point.y = float(p.y());
        pairs.push_back(point);
    }
    return true;
}

ST_AIMultilObjectAbility faceDetectFixedAbility()
{
    ST_AIMultilObjectAbility a;
    a.supportFace = 1;
    a.supportUpbody = 1;
    a.supportFullbody = 1;
    a.supportYaw = 1;
    a.supportTilt = 1;
    a.supportFaceMinPixel = 1;
    a.snapshotModes = {0, 1};
    return a;
}
