/*
 * Holds the configuration last known to be stored on a door and uses it as the baseline for edits.
 * fill sets the baseline, buildSetRequest compares the form's values with it and lists the groups
 * that differ, and takeOverSentGroups moves the baseline forward once the set has succeeded. If
 * that last step is left out, the next request lists the same groups again. Controller doors have
 * eight groups and face panels a single one, and the kind given to fill decides which branch is
 * taken.
 */
#include "access/settings/doorconfiggroups.h"

using namespace accessconfig;

namespace {

// Decides whether the OpenDoor group is listed as changed. An edited field missing from this
// comparison would not get the group listed when it alone changes.
bool sameOpenDoor(const ST_MSGACOpenDoorParam &a, const ST_MSGACOpenDoorParam &b)
{
    return a.openDoorKeepTime == b.openDoorKeepTime && a.openDoorOutTimeEnable == b.openDoorOutTimeEnable
            && a.outTimeLimit == b.outTimeLimit && a.outTimeAlarmPrompt == b.outTimeAlarmPrompt;
}

// The fields the door form edits; the reader types and the verification
// type are the controller page's.
bool sameCardReader(const ST_MSGACCardReaderParam &a, const ST_MSGACCardReaderParam &b)
{
    // The three type fields have to stay out: buildSetRequest overwrites them with -1, so
    // comparing them would report a change whenever the cache holds another value.
    return a.cardReaderFormat == b.cardReaderFormat && a.keyboardManage == b.keyboardManage
            && a.keyboardManagePassword == b.keyboardManagePassword
            && a.inDoorPassWordKeyBoard == b.inDoorPassWordKeyBoard
            && a.outDoorPassWordKeyBoard == b.outDoorPassWordKeyBoard;
}

// The six values the terminal form edits.
bool sameFacePanel(const ST_MSGFacePanelAccessBasicParam &a, const ST_MSGFacePanelAccessBasicParam &b)
{
    return a.hostCertificationMode == b.hostCertificationMode
            && a.subCardCertificationMode == b.subCardCertificationMode && a.doorLockType == b.doorLockType
            && a.doorLockActionTime == b.doorLockActionTime && a.doorLockOutTime == b.doorLockOutTime
            && a.certificationOverTimeAlarm == b.certificationOverTimeAlarm;
}

} // namespace

// The controller groups stand in the same order in which buildSetRequest checks them.
std::vector<int> DoorConfigGroups::groupsOf(DoorKind kind)
{
    if (kind == DoorKind::FacePanel)
        return {FacePanelAccess};
    return {DoorName, RelayWorkMode, OpenDoor, ExitSwitch, CardReader, UnregisteredCard, DoorMagnetic, Duress};
}

int DoorConfigGroups::devAttrOf(DoorKind kind)
{
    return kind == DoorKind::FacePanel ? kTerminal : kDoor;
}

// The kind is stored along with the configuration because buildSetRequest takes no kind of its own
// and relies on the one given here.
void DoorConfigGroups::fill(const Config &loaded, DoorKind kind)
{
    m_cached = loaded;
    m_kind = kind;
    m_loaded = true;
}

// m_kind keeps its last value, so kind() describes a door only while isLoaded() is true.
void DoorConfigGroups::clear()
{
    m_cached = Config();
    m_loaded = false;
}

bool DoorConfigGroups::isSameSchedule(const std::vector<ST_MSGACDaySegment> &a,
                                      const std::vector<ST_MSGACDaySegment> &b)
{
    // Comparing the sizes first keeps b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Segments are compared position by position, so the same two periods in swapped order
        // count as a change and the group is listed.
        if (a[i].weekDay != b[i].weekDay || a[i].startTime != b[i].startTime || a[i].endTime != b[i].endTime)
            return false;
    }
    return true;
}

// Expects fill to have run, since both the branch and the comparison rest on the cached state. It
// changes nothing in the cache, so a failed set can simply be built and sent again.
TelvarSetAccessControlConfigsRequestMessage DoorConfigGroups::buildSetRequest(const Config &edited,
                                                                             const ST_MSGACConfigsDevice &target,
                                                                             const std::string &cmu) const
{
    TelvarSetAccessControlConfigsRequestMessage r;
    r.setCMUID(cmu);
    r.setDevAttr(devAttrOf(m_kind));
    ST_MSGACConfigsDevice t = target;
    // Overwrites whatever result the caller's target carried; -1 cannot be mistaken for 0, the
    // value that doorcopy::failedDoors reads as stored.
    t.result = -1;
    r.setConfigsDevice({t});
    std::vector<int> changed;
    if (m_kind == DoorKind::FacePanel) {
        ST_MSGFacePanelAccessBasicParam p; // fresh: no version is ever sent
        const ST_MSGFacePanelAccessBasicParam &e = edited.facePanelAccessBasicParam;
        p.hostCertificationMode = e.hostCertificationMode;
        p.subCardCertificationMode = e.subCardCertificationMode;
        p.doorLockType = e.doorLockType;
        p.doorLockActionTime = e.doorLockActionTime;
        p.doorLockOutTime = e.doorLockOutTime;
        p.certificationOverTimeAlarm = e.certificationOverTimeAlarm;
        // The form does not edit these two, so the loaded values are sent back; the fresh struct
        // would otherwise carry its defaults for them.
        p.antiPassBack = m_cached.facePanelAccessBasicParam.antiPassBack;
        p.alarmLinkage = m_cached.facePanelAccessBasicParam.alarmLinkage;
        r.setFacePanelAccessBasicParam(p);
        if (!sameFacePanel(p, m_cached.facePanelAccessBasicParam))
            changed.push_back(FacePanelAccess);
        // The list is empty when the form equals the cache. The request is still returned, so a
        // caller can tell from the list that nothing changed.
        r.setConfigsTypeList(changed);
        return r;
    }
    // Each group below is set in any case, and its code is added only on a difference. Changing
    // just the name and the duress password gives {DoorName, Duress}.
    const Config &c = m_cached;
    r.setDoorName(edited.doorName);
    if (edited.doorName != c.doorName)
        changed.push_back(DoorName);
    r.setRelayWorkMode(edited.relayWorkMode);
    if (edited.relayWorkMode != c.relayWorkMode)
        changed.push_back(RelayWorkMode);
    r.setOpenDoorParam(edited.openDoorParam);
    if (!sameOpenDoor(edited.openDoorParam, c.openDoorParam))
        changed.push_back(OpenDoor);
    r.setExitDoorSwitchParam(edited.exitDoorSwitchParam);
    const ST_MSGACExitDoorSwitchParam &ex = edited.exitDoorSwitchParam;
    if (ex.enable != c.exitDoorSwitchParam.enable
        || ex.normallyOpenOnLongPress != c.exitDoorSwitchParam.normallyOpenOnLongPress
        || !isSameSchedule(ex.segments, c.exitDoorSwitchParam.segments))
        changed.push_back(ExitSwitch);
    ST_MSGACCardReaderParam reader = edited.cardReaderParam;
    // These values belong to the controller page, so the copy sent carries -1 instead of what was
    // loaded. takeOverSentGroups relies on this and does not take them into the cache.
    reader.verificationType = -1;
    reader.inDoorCardReaderType = -1;
    reader.outDoorCardReaderType = -1;
    r.setCardReaderParam(reader);
    if (!sameCardReader(reader, c.cardReaderParam))
        changed.push_back(CardReader);
    r.setUnregisterAlarm(edited.unregisterAlarm);
    if (edited.unregisterAlarm != c.unregisterAlarm)
        changed.push_back(UnregisteredCard);
    r.setDoorMagneticAlarmParam(edited.doorMagneticAlarmParam);
    const ST_MSGACDoorMagneticAlarmParam &mag = edited.doorMagneticAlarmParam;
    if (mag.enable != c.doorMagneticAlarmParam.enable
        || !isSameSchedule(mag.segments, c.doorMagneticAlarmParam.segments))
        changed.push_back(DoorMagnetic);
    r.setIntimidateAlarmParam(edited.intimidateAlarmParam);
    const ST_MSGACIntimidateAlarmParam &du = edited.intimidateAlarmParam;
    if (du.enable != c.intimidateAlarmParam.enable || du.alarmType != c.intimidateAlarmParam.alarmType
        || du.intimidatePassword != c.intimidateAlarmParam.intimidatePassword)
        changed.push_back(Duress);
    r.setConfigsTypeList(changed);
    return r;
}

// Follows the type list, not the values: the request carries unchanged groups too, but only the
// listed ones are copied, and an empty list changes nothing. Calling it after a failed set would
// make the next comparison miss edits that were not stored.
bool DoorConfigGroups::takeOverSentGroups(const TelvarSetAccessControlConfigsRequestMessage &sent)
{
    bool renamed = false;
    for (const int code : sent.configsTypeList) {
        switch (code) {
        case DoorName:
            m_cached.doorName = sent.doorName;
            renamed = true;
            break;
        case RelayWorkMode:
            m_cached.relayWorkMode = sent.relayWorkMode;
            break;
        case OpenDoor:
            m_cached.openDoorParam = sent.openDoorParam;
            break;
        case ExitSwitch:
            m_cached.exitDoorSwitchParam = sent.exitDoorSwitchParam;
            break;
        case CardReader: {
            // The fields the door tab does not write stay as loaded.
            ST_MSGACCardReaderParam reader = sent.cardReaderParam;
            // The request holds -1 in these three, so copying the struct alone would wipe the
            // loaded types from the cache.
            reader.verificationType = m_cached.cardReaderParam.verificationType;
            reader.inDoorCardReaderType = m_cached.cardReaderParam.inDoorCardReaderType;
            reader.outDoorCardReaderType = m_cached.cardReaderParam.outDoorCardReaderType;
            m_cached.cardReaderParam = reader;
            break;
        }
        case UnregisteredCard:
            m_cached.unregisterAlarm = sent.unregisterAlarm;
            break;
        case DoorMagnetic:
            m_cached.doorMagneticAlarmParam = sent.doorMagneticAlarmParam;
            break;
        case Duress:
            m_cached.intimidateAlarmParam = sent.intimidateAlarmParam;
            break;
        case FacePanelAccess: {
            ST_MSGFacePanelAccessBasicParam &p = m_cached.facePanelAccessBasicParam;
            const ST_MSGFacePanelAccessBasicParam &s = sent.facePanelAccessBasicParam;
            // Copied one by one because the sent struct was built fresh: assigning it whole would
            // also replace cached fields that were left at their defaults there.
            p.hostCertificationMode = s.hostCertificationMode;
            p.subCardCertificationMode = s.subCardCertificationMode;
            p.doorLockType = s.doorLockType;
            p.doorLockActionTime = s.doorLockActionTime;
            p.doorLockOutTime = s.doorLockOutTime;
            p.certificationOverTimeAlarm = s.certificationOverTimeAlarm;
            break;
        }
        default:
            break;
        }
    }
    return renamed;
}
