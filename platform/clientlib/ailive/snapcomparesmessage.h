#pragma once

// One comparison as the live views show it: the snapshot, the archive it
// matched (archive id -99999 for none), where it was compared (1 a platform
// analysis server, other values the session's own connection) and whether
// it came live from the client (false: the history). Inside it the
// snapshot's and the archive's picture URLs are the local paths of their
// downloads. Plain value: the panel and the strip keep copies.

#include "dm/ailiverecords.h"

struct SnapComparesMessage
{
    TelvarSnapTargetInfo snapTarget;
    TelvarArchiveCompareInfo compareInfo;
    int dataSource = 1;
    bool live = false;
};
