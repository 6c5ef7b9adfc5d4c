#pragma once

// The operations of the person imports: persons added in batches, person
// types by name, libraries found or made by their path of names, and the
// person libraries of recorders. They run on the imports' own threads: none
// touches a cache, and the last error is kept per thread.

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarAddArchiveTypeRequestMessage;
class TelvarAddArchiveTypeResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarPersonGroup;

class DAXClientPersonImportManager : public CuDAXClientManager
{
public:
    static DAXClientPersonImportManager *instance();

    // 1 to 50 persons, stored together or refused together; one record back
    // per person with its new id.
    bool addArchiveList(TelvarAddArchivesRequestMessage &request, TelvarAddArchivesResponseMessage &response);
    // A person type by name (kind 1) or a recorder's (kind 2); the new id.
    bool addNvrArchiveType(TelvarAddArchiveTypeRequestMessage &request, TelvarAddArchiveTypeResponseMessage &response);
    // The libraries the user sees, asked afresh (parents first); false on a failure.
    bool fetchPersonGroups(std::vector<TelvarPersonGroup> &groups);
    // The library of a path of names (top library first, separator between):
    // 0 and its id. Names below an existing top library that do not exist
    // yet are made, each under its parent where the user may add; any other
    // result is an error code (no top library of that name, no right, a name
    // the server refuses).
    int proLibGroupNameOrg(const QString &path, int &id, const QString &separator);
    // Over a list of libraries: the name of one (empty when unknown), its
    // parent (-99999 when unknown), the top library's id (-99999 without
    // one), and the names from the top library down to the library joined
    // by "/" (empty when its chain does not reach that top or loops).
    static QString getNodeName(int id, const std::vector<TelvarPersonGroup> &groups);
    static int getParentId(int id, const std::vector<TelvarPersonGroup> &groups);
    static int getRootName(const std::vector<TelvarPersonGroup> &groups);
    static QString getComboNodeName(int id, int topId, const std::vector<TelvarPersonGroup> &groups,
                                    const QString &separator = QStringLiteral("/"));
    // The names of a recorder's person libraries: 0 or an error code.
    int getNVRLibGroupName(int deviceId, std::vector<std::string> &names);
    // 0 when the recorder has a library of that name; names is filled from
    // the recorder when empty and searched first.
    int proNVRLibGroupNameOrg(const QString &name, int deviceId, std::vector<std::string> &names);
    // One person into a person library of a recorder.
    bool addNvrPersonInfo(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response);

private:
    DAXClientPersonImportManager();
};
