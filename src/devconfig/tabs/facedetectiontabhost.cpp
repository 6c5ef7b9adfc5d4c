#include "devconfig/tabs/facedetectiontabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicetypetable.h"
#include "devconfig/devconfighost.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/kit/configvideowin.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

namespace {

// The face channel's kind, whose detection set is fixed.
constexpr int kFaceChannel = 15;
// The picture the detection areas are numbered in.
constexpr int kDetectionPictureWidth = 1920;
constexpr int kDetectionPictureHeight = 1080;

} // namespace

FaceDetectionTabHost::FaceDetectionTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent) {}

FaceDetectionTabHost::~FaceDetectionTabHost() = default;

ConfigVideoWin *FaceDetectionTabHost::video() const
{
    return m_video;
}

DevConfigMultiObjectPage *FaceDetectionTabHost::page() const
{
    return site().siteWidget()->findChild<DevConfigMultiObjectPage *>(QStringLiteral("faceDetectionParamWidget"));
}

std::vector<ChannelTabKind::Tab> FaceDetectionTabHost::tabs()
{
    Tab face;
    face.name = QStringLiteral("FaceDetectionTab");
    face.parts.build = [this](QWidget *tab, const DevConfigTab &def) { build(tab, def); };
    face.parts.read = [this](TelvarChannel *ch) { read(ch); };
    face.parts.titleKey = [this] {
        const TelvarDevice *dev = site().device();
        return QString::fromLatin1(dev && DeviceTypes::isMultiObjectDevice(dev->get_device_type_id())
                                           ? "TK_AIMulitObject"
                                           : "TK_FaceDetection");
    };
    face.parts.startsHidden = true;
    face.hooks.apply = [this] { apply(); };
    return {face};
}

// The detection page beside the host's video, on which its areas are drawn.
void FaceDetectionTabHost::build(QWidget *tab, const DevConfigTab &def)
{
    auto *row = new QHBoxLayout(tab);
    auto *column = new QVBoxLayout;
    m_video = new FaceDetectionVideoWin(tab);
    m_video->setObjectName(QStringLiteral("faceDetectionVideoPlayWidget"));
    column->addWidget(m_video, 8);
    auto *area = new QScrollArea(tab);
    area->setObjectName(QStringLiteral("faceDetectionScrollArea"));
    area->setWidgetResizable(true);
    auto *contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("faceDetectionScrollAreaWidgetContents"));
    area->setWidget(contents);
    column->addWidget(area);
    auto *inner = new QVBoxLayout(contents);
    inner->addWidget(devconfigregistry::createTabPage(def, contents));
    row->addLayout(column);
}

void FaceDetectionTabHost::stopPreviews()
{
    if (!m_video)
        return;
    m_video->stopPlay();
    m_video->clearDraw(true);
}

void FaceDetectionTabHost::moveOverlays()
{
    if (m_video && m_video->isVisible())
        m_video->moveTransparentRect();
}

void FaceDetectionTabHost::read(TelvarChannel *ch)
{
    const TelvarDevice *dev = site().device();
    if (!ch || !dev || !site().baseParam().get_face_detect())
        return;
    const int kind = DeviceTypeTable::facts(dev->get_device_type_id()).faceChannel != 0 ? dev->get_device_type_id()
                                                                                        : ch->get_channel_type_id();
    m_param.reset();
    DevConfigMultiObjectPage *form = page();
    if (form) {
        form->clearForm();
        form->setAbility(kind);
    }
    m_video->createDetectionTransparent(1);
    // Areas are drawn and stored in the picture's pixels, as the devices
    // number them (and the analysis tab draws), whatever the pane's size.
    m_video->setCoordinateExtent(QSizeF(kDetectionPictureWidth, kDetectionPictureHeight));
    m_video->setDrawType(DrawType_Polygon);
    if (form)
        form->setVideoWin(m_video);
    m_video->clearDraw(true);
    if (kind == kFaceChannel) {
        // Face channels are not asked what they offer: the set is fixed.
        m_ability = std::make_unique<ST_AIMultilObjectAbility>(faceDetectFixedAbility());
        if (form)
            form->setSnapshotModes(*m_ability);
        TelvarGetFaceDetectParamsRequestMessage request;
        if (channeltab::fillTarget(request, ch, dev, nullptr))
            site().sendAsync(request);
        return;
    }
    m_ability.reset();
    TelvarGetAIMultilObjectDetectAbilityRequestMessage request;
    if (channeltab::fillTarget(request, ch, dev, nullptr))
        site().sendAsync(request);
}

void FaceDetectionTabHost::show(const ST_AIMultilObjectParam &param)
{
    m_param = std::make_unique<ST_AIMultilObjectParam>(param);
    site().startPreview(m_video, [this] { m_video->videoStretch(1, 4); });
    if (DevConfigMultiObjectPage *form = page())
        form->setParam(*m_param);
}

bool FaceDetectionTabHost::answer(TelvarResponseMessage *response)
{
    const QString name = response->getClassName();
    if (name == QLatin1String("TelvarGetFaceDetectParamsResponseMessage")) {
        const ST_FaceDetectParam &face = static_cast<TelvarGetFaceDetectParamsResponseMessage *>(response)->get_param();
        // Converted into a fresh record: what the face record lacks stays unset.
        ST_AIMultilObjectParam param;
        convertFaceDetectToMultiObjectParam(face, param);
        show(param);
        return true;
    }
    if (name == QLatin1String("TelvarGetAIMultilObjectDetectAbilityResponseMessage")) {
        m_ability = std::make_unique<ST_AIMultilObjectAbility>(
                static_cast<TelvarGetAIMultilObjectDetectAbilityResponseMessage *>(response)->get_ability());
        if (DevConfigMultiObjectPage *form = page())
            form->setSnapshotModes(*m_ability);
        TelvarGetAIMultilObjectDetectParamsRequestMessage next;
        if (channeltab::fillTarget(next, site().channel(), site().device(), nullptr))
            site().sendAsync(next);
        return true;
    }
    if (name == QLatin1String("TelvarGetAIMultilObjectDetectParamsResponseMessage")) {
        show(static_cast<TelvarGetAIMultilObjectDetectParamsResponseMessage *>(response)->get_param());
        return true;
    }
    return false;
}

void FaceDetectionTabHost::apply()
{
    DevConfigMultiObjectPage *form = page();
    if (!form)
        return;
    ST_AIMultilObjectParam param;
    if (form->getParam(param) == -1) {
        site().showMessage(AppLanguageTr::translate("TK_NoteDetectionArea"), 2);
        return;
    }
    if (!form->verifyParam()) {
        site().showMessage(AppLanguageTr::translate("TK_InvalidParam"), 2);
        return;
    }
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(site().channelUid()));
    const TelvarDevice *dev = site().device();
    if (!ch || !dev)
        return;
    const std::string uid = site().channelUid();
    const auto accepted = [this, uid, param] {
        site().writeAnswered();
        DevConfigMultiObjectPage *shown = page();
        if (shown && uid == site().channelUid())
            shown->getOriginalParam(param);
        site().showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
    };
    const auto refused = [this](const ClientRequestError &error) {
        site().writeAnswered();
        if (error.code() == -13)
            site().showMessage(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT"), 2);
        else
            site().showMessage(AppLanguageTr::translate("TK_Fail") + error.text(), 2);
    };
    site().writeSent();
    // A face terminal at a door takes face detection parameters; the panels
    // have tabs of their own.
    if (DeviceTypeTable::has(ch->get_channel_type_id(), DeviceCap::DoorTerminal)
        && !DeviceTypeTable::has(ch->get_channel_type_id(), DeviceCap::FacePanel)) {
        ST_FaceDetectParam face;
        convertMultiObjectToFaceDetectParam(param, face);
        TelvarSetFaceDetectParamsRequestMessage request;
        channeltab::fillTarget(request, ch, dev, nullptr);
        request.setFaceDetectParam(face);
        ClientRequest::send<TelvarSetFaceDetectParamsResponseMessage>(
                request, site().siteWidget(),
                [this, uid, accepted](TelvarSetFaceDetectParamsResponseMessage &) {
                    site().logWrite(LogKind::SetFaceDetection, uid);
                    accepted();
                },
                refused);
    } else {
        TelvarSetAIMultilObjectDetectParamsRequestMessage request;
        channeltab::fillTarget(request, ch, dev, nullptr);
        request.setMultilObjectDetectParam(param);
        ClientRequest::send<TelvarSetAIMultilObjectDetectParamsResponseMessage>(
                request, site().siteWidget(),
                [this, uid, accepted](TelvarSetAIMultilObjectDetectParamsResponseMessage &) {
                    site().logWrite(LogKind::SetFaceDetection, uid);
                    accepted();
                },
                refused);
    }
}
