#pragma once

// Reading whole face libraries for the exports; runs on the exports'
// threads, the last error kept per thread.

#include "clientlib/core/cudaxclientmanager.h"

#include <vector>

class TelvarArchive;

class DAXClientPersonExportManager : public CuDAXClientManager
{
public:
    static DAXClientPersonExportManager *instance();

    // Every person of exactly the listed libraries that the user sees (not
    // their sub-libraries), without pictures or access data; asked slice by
    // slice. False when a slice fails (persons then holds what came before).
    bool getAllPersonInfoByPersonGroupID(const std::vector<int> &ids, std::vector<TelvarArchive> &persons);

private:
    DAXClientPersonExportManager();
};
