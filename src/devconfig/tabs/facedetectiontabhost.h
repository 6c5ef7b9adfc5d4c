#pragma once

// The channel tab host's detection tab ("FaceDetectionTab", whose page the
// detection folder registers): the page beside the channel's video, on
// which its numbered areas are drawn in the devices' 1920 x 1080 picture.
// Face channels (type 15) read and write the face detection record,
// converted to and from the page's multi-object record, with their fixed
// ability; other channels ask their ability, then their record. The kept
// record follows a write the device took while the page still shows the
// channel written.

#include "devconfig/tabs/channeltabsite.h"
#include "dm/deviceparamrecords.h"

#include <memory>

class DevConfigMultiObjectPage;
class FaceDetectionVideoWin;

class FaceDetectionTabHost : public ChannelTabKind
{
public:
    FaceDetectionTabHost(ChannelTabSite &site, QObject *parent);
    ~FaceDetectionTabHost() override;

    std::vector<Tab> tabs() override;
    void stopPreviews() override;
    void moveOverlays() override;
    bool answer(TelvarResponseMessage *response) override;

    // The registered page; null without one.
    DevConfigMultiObjectPage *page() const;
    ConfigVideoWin *video() const;
    const ST_AIMultilObjectAbility *ability() const { return m_ability.get(); }
    const ST_AIMultilObjectParam *param() const { return m_param.get(); }

private:
    void build(QWidget *tab, const DevConfigTab &def);
    void read(TelvarChannel *channel);
    void apply();
    void show(const ST_AIMultilObjectParam &param);

    FaceDetectionVideoWin *m_video = nullptr;
    std::unique_ptr<ST_AIMultilObjectAbility> m_ability;
    std::unique_ptr<ST_AIMultilObjectParam> m_param;
};
