#pragma once

// The monitoring screen's saved entry (its split and the windows that
// played), kept for the page the shell restores, apart from the electronic
// map's entry (SavedPreviews::get(FunctionElectronicMap, 0)), so neither page takes the
// other's layout. The shell stores it under the page's id when it restores
// a tab of kind -7; the page takes it once, on its first show.

#include "clientlib/core/savedpreviews.h"
#include "dm/pageids.h"

namespace MonitorLayoutKeeper {

inline void setMonitorConfigParam(const PREVIEWCONFIGPARAM &param)
{
    SavedPreviews::set(FunctionIntegratedMonitoring, 0, param);
}

inline PREVIEWCONFIGPARAM getMonitorConfigParam()
{
    return SavedPreviews::get(FunctionIntegratedMonitoring, 0);
}

} // namespace MonitorLayoutKeeper
