#pragma once

// The channel tab host's motion tab ("MoveDetectionTab"): the cells drawn
// on the channel's video, the panel's switch, sensitivity, alarm interval
// and armed week, read and written as one record. The cells drawn stay on
// the motion tab only.

#include "devconfig/tabs/channeltabsite.h"
#include "message/deviceparammessages.h"

#include <memory>
#include <utility>

class DetectionParamConfig;
class moveDetectionWin;

class MotionTabHost : public ChannelTabKind
{
public:
    MotionTabHost(ChannelTabSite &site, QObject *parent);
    ~MotionTabHost() override;

    std::vector<Tab> tabs() override;
    void stopPreviews() override;
    void moveOverlays() override;
    bool answer(TelvarResponseMessage *response) override;

    DetectionParamConfig *panel() const { return m_panel; }
    ConfigVideoWin *video() const;
    const TelvarGetVideoMotionResponseMessage *param() const { return m_motion.get(); }
    // Seconds of the day of each motion period: start, end.
    const std::vector<std::pair<int, int>> &scheduleSeconds() const { return m_seconds; }
    void clearCells();

    // "HH-MM" of a time of day in seconds, and back (-1 when malformed).
    static std::string scheduleText(int seconds);
    static int scheduleSeconds(const std::string &text);

private:
    void build(QWidget *tab);
    void read(TelvarChannel *channel);
    void showParam();
    void apply();

    moveDetectionWin *m_video = nullptr;
    DetectionParamConfig *m_panel = nullptr;
    std::unique_ptr<TelvarGetVideoMotionResponseMessage> m_motion;
    std::vector<std::pair<int, int>> m_seconds;
};
