#include "clientlib/ai/daxclientpersonexportmanager.h"

#include "message/aiexportmessages.h"

DAXClientPersonExportManager::DAXClientPersonExportManager()
{
    m_nLastResult.setPerThread(true);
}

DAXClientPersonExportManager *DAXClientPersonExportManager::instance()
{
    static DAXClientPersonExportManager *manager = new DAXClientPersonExportManager;
    return manager;
}

bool DAXClientPersonExportManager::getAllPersonInfoByPersonGroupID(const std::vector<int> &ids,
                                                          std::vector<TelvarArchive> &persons)
{
    persons.clear();
    if (ids.empty())
        return true;
    TelvarGetAllPersonInfoByPersonGroupIDRequestMessage request;
    request.setListGroupID(ids);
    for (;;) {
        request.offset = int(persons.size());
        TelvarGetAllPersonInfoByPersonGroupIDResponseMessage response;
        if (!send("getAllPersonInfoByPersonGroupID", request, response))
            return false;
        const std::vector<TelvarArchive> &slice = response.get_archives();
        persons.insert(persons.end(), slice.begin(), slice.end());
        // A library that shrinks meanwhile ends the walk early rather than
        // asking past its end for ever.
        if (slice.empty() || int(persons.size()) >= response.get_total_count())
            return true;
    }
}
