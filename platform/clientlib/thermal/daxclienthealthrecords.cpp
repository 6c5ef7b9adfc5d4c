/*
 * Sends health archive requests through the SDK, remembers the paging of the last successful
 * archive query, and builds the display path of a person group. getHealthArchive() goes through
 * sendRequest() and then keepPageInfo(), so the page getters describe the latest answer kept,
 * whoever asked for it. The group path is independent of all this and works only on the list
 * passed in.
 */
#include "clientlib/thermal/daxclienthealthrecords.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"

DAXClientHealthRecords *DAXClientHealthRecords::instance()
{
    static DAXClientHealthRecords *manager = new DAXClientHealthRecords;
    return manager;
}

bool DAXClientHealthRecords::sendRequest(const TelvarRequestMessage &request, TelvarResponseMessage &response)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    return m_nLastResult == 0;
}

bool DAXClientHealthRecords::getHealthArchive(const TelvarGetHealthArchiveRequestMessage &request,
                                              TelvarGetHealthArchiveResponseMessage &response)
{
    // Returning here leaves the page figures of the previous successful query in place; they are
    // not reset to 0.
    if (!sendRequest(request, response))
        return false;
    keepPageInfo(response);
    return true;
}

void DAXClientHealthRecords::keepPageInfo(const TelvarGetHealthArchiveResponseMessage &response)
{
    m_pageNum = response.get_pageNum();
    m_pageCount = response.get_pageCount();
    m_pageSize = response.get_pageSize();
    m_totalCount = response.get_totalCount();
}

QString DAXClientHealthRecords::getGroupPath(int groupId, std::vector<TelvarPersonGroup> groups, QString &groupName,
                                             QString &parentName)
{
    // Both names start as unknown, so a group or a parent missing from the list needs no branch of
    // its own.
    const QString unknown = AppLanguageTr::translate("TK_Unknown");
    groupName = unknown;
    parentName = unknown;
    // Only the root group's stored name goes through translation; other names are shown as stored.
    const auto nameOf = [](const TelvarPersonGroup &g) {
        return g.get_id() == 1 ? AppTranslationHelper::getStringAfterTranslation(g.get_group_name())
                               : QString::fromStdString(g.get_group_name());
    };
    for (const TelvarPersonGroup &g : groups) {
        if (g.get_id() != groupId)
            continue;
        groupName = nameOf(g);
        if (groupId == 1) {
            // The root has no parent to show, so the unknown text set above must not remain.
            parentName.clear();
            return groupName;
        }
        for (const TelvarPersonGroup &parent : groups) {
            if (parent.get_id() == g.get_parent_id()) {
                parentName = nameOf(parent);
                break;
            }
        }
        // With groups 1, 2 "A" (parent 1) and 5 "B" (parent 2), groupId 5 gives "A/B"; the root
        // does not appear.
        return parentName + QLatin1Char('/') + groupName;
    }
    return unknown;
}
