#pragma once

// The configuration of one door or face-panel terminal as the door form
// edits it, without widgets: the cached configuration, the set request of
// the groups that differ from it, and what a successful set changes in it.

#include "message/accessmessages.h"

#include <string>
#include <vector>

enum class DoorKind {
    ControllerDoor, // a door (channel) of an access controller: groups 5 to 12
    FacePanel,      // a face-panel terminal, its own door: group 20
};

class DoorConfigGroups
{
public:
    using Config = TelvarGetAccessControlConfigsResponseMessage;

    // The groups a read of a door of that kind asks for.
    static std::vector<int> groupsOf(DoorKind kind);
    // The devAttr of a target of that kind.
    static int devAttrOf(DoorKind kind);

    // Makes the loaded configuration the cached one.
    void fill(const Config &loaded, DoorKind kind);
    bool isLoaded() const { return m_loaded; }
    void clear();
    DoorKind kind() const { return m_kind; }
    const Config &cached() const { return m_cached; }

    // The request of what the form shows (edited: the cached configuration
    // with the form's values stored over it) for one target: every group's
    // values, and in the type list the codes of the groups that differ
    // from the cached configuration, ascending. cmu: the signed-in server's
    // uid.
    TelvarSetAccessControlConfigsRequestMessage buildSetRequest(const Config &edited,
                                                               const ST_MSGACConfigsDevice &target,
                                                               const std::string &cmu) const;

    // After a successful set: the cached configuration takes the sent
    // groups. True when the door name was among them.
    bool takeOverSentGroups(const TelvarSetAccessControlConfigsRequestMessage &sent);

    // Equal when both have the same segments in the same order.
    static bool isSameSchedule(const std::vector<ST_MSGACDaySegment> &a, const std::vector<ST_MSGACDaySegment> &b);

private:
    Config m_cached;
    DoorKind m_kind = DoorKind::ControllerDoor;
    bool m_loaded = false;
};
