#pragma once

// What the guest flow tab counts: one channel or device (a drop-down tree),
// several ticked channels (a checkable tree) or an area, as the type box
// says. The trees hold only devices and channels that count people and
// follow the device notices; the targets are what the query names.

#include "dm/telvarenums.h"
#include "message/peoplecountmessages.h"

#include <vector>

class QWidget;
class TelvarDevice;
class ZNTreeView;
struct AreaPeopleStatisticsForm;

class FlowChannelChoice
{
public:
    // host is the context of the connections; form holds the tab's boxes.
    FlowChannelChoice(QWidget *host, AreaPeopleStatisticsForm &form);

    // The drop-down tree of the session's counting devices and channels,
    // made again, with nothing chosen.
    void loadDevices();
    // The type box, the placeholder and the ticked tree in the language now
    // in use; the type and the ticks chosen stay.
    void retranslate();
    // Every channel ticked, no channel chosen.
    void reset();
    void deviceChanged(const TelvarDevice &device, TelvarOperatorType operatorType);
    std::vector<RegionFlowTarget> targets() const;

private:
    void showType();
    void fillTickedTree();
    void setPlaceholder();
    void deviceChosen();

    QWidget *m_host;
    AreaPeopleStatisticsForm &m_form;
    // Made again with the device list; the drop-down owns it.
    ZNTreeView *m_dropTree = nullptr;
};
