#pragma once

// The health archive requests: send and answer (blocking, for workers and
// tools; pages send the same messages through ClientRequest), the paging of
// the last archive query, and the class text of a person group.

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>

#include <vector>

class TelvarRequestMessage;
class TelvarResponseMessage;
class TelvarGetHealthArchiveRequestMessage;
class TelvarGetHealthArchiveResponseMessage;
class TelvarPersonGroup;

class DAXClientHealthRecords : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientHealthRecords *instance();

    // True when the server answered 0; only then is response filled.
    bool sendRequest(const TelvarRequestMessage &request, TelvarResponseMessage &response);
    // As sendRequest; on success the answer's page figures are kept.
    bool getHealthArchive(const TelvarGetHealthArchiveRequestMessage &request,
                          TelvarGetHealthArchiveResponseMessage &response);
    void keepPageInfo(const TelvarGetHealthArchiveResponseMessage &response);
    int pageNum() const { return m_pageNum; }
    int pageCount() const { return m_pageCount; }
    int pageSize() const { return m_pageSize; }
    int totalCount() const { return m_totalCount; }

    // The class a person of group groupId belongs to: the root group's
    // (id 1) translated name alone, else the parent's name, "/" and the
    // group's name (one level of parents); "TK_Unknown" translated for a
    // group or a parent not in the list. groupName and parentName get the
    // two names.
    static QString getGroupPath(int groupId, std::vector<TelvarPersonGroup> groups, QString &groupName,
                                QString &parentName);

private:
    DAXClientHealthRecords() = default;
    int m_pageNum = 0;
    int m_pageCount = 0;
    int m_pageSize = 0;
    int m_totalCount = 0;
};
