#pragma once

// Structured snapshots (vehicles, pedestrians, plates) and the platform's
// licence-plate libraries with their plates. The calls wait for the answer:
// for workers and tools; pages send the same requests through
// ClientRequest. Implemented in daxclientaiplate.cpp.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>

#include <vector>

class QStringList;
class TelvarAddArchiveGroupRequestMessage;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarArchiveGroup;
class TelvarDelArchiveGroupRequestMessage;
class TelvarDelArchiveRequestMessage;
class TelvarGetSnapInfoRequestMessage;
class TelvarGetSnapInfoResponseMessage;
class TelvarModifyArchiveGroupRequestMessage;
class TelvarModifyArchiveRequestMessage;

class DAXClientAIPlateManager : public CuDAXClientManager
{
public:
    static DAXClientAIPlateManager *instance();
    ~DAXClientAIPlateManager() override;

    // One page of vehicle, pedestrian or plate snapshots. A handle of 0 or
    // below is no server: refused without sending. The answer's paging is
    // kept (snapInfoPageInfo) and stays after a failure.
    bool searchSnapInfo(long handle, TelvarGetSnapInfoRequestMessage &request,
                        TelvarGetSnapInfoResponseMessage &response);
    AlarmPageInfo snapInfoPageInfo() const { return m_snapInfoPage; }

    // A licence plate into its plate library (setArchive, no recorder), a
    // change of one (a move to another library included), and deletions
    // by id; deleted receives the names of the plates deleted.
    bool addArchive(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response);
    bool modifyArchive(TelvarModifyArchiveRequestMessage &request);
    bool deleteArchive(TelvarDelArchiveRequestMessage &request, QStringList &deleted);
    // Reads the plate libraries the user sees again (false on a failure,
    // which keeps the ones read before); the list read last; the name of
    // one of them (empty when unknown). The list and names ask nothing.
    bool initLicensePlateGroup();
    std::vector<TelvarArchiveGroup> getLicensePlateGroupList() const;
    QString getArchiveNodeName(int libraryId) const;
    // Platform plate libraries: the recorder library requests without a
    // recorder, carrying the library record (add, modify) or its id (delete).
    bool addLicensePlateLibrary(TelvarAddArchiveGroupRequestMessage &request);
    bool modifyLicensePlateLibrary(TelvarModifyArchiveGroupRequestMessage &request);
    bool deleteLicensePlateLibrary(TelvarDelArchiveGroupRequestMessage &request);
    // The code of a new child of parentId among the plate libraries given.
    static QString archiveLibCode(int parentId, const std::vector<TelvarArchiveGroup> &libraries);
    // Names from the top library down to libraryId joined by separator
    // ("Residents/North gate"); empty when it is not among the libraries.
    static QString plateLibraryPath(int libraryId, const std::vector<TelvarArchiveGroup> &libraries,
                                    const QString &separator = QStringLiteral("/"));
    // The library a path of names (as plateLibraryPath writes it) names;
    // 0 when none does.
    static int plateGroupNameOrg(const QString &path, const std::vector<TelvarArchiveGroup> &libraries,
                                 const QString &separator = QStringLiteral("/"));

private:
    DAXClientAIPlateManager();
    AlarmPageInfo m_snapInfoPage;
    // Of the last initLicensePlateGroup() (complete only in the source file).
    std::vector<TelvarArchiveGroup> m_plateGroups;
};
