#pragma once

#include "clientlib/config/private/readwritexml_p.h"

class ReadWriteLastSaveXMLPrivate : public ReadWriteXMLPrivate
{
public:
    bool lastReadFailed = false;
};
