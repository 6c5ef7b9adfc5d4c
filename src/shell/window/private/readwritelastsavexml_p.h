#pragma once

#include "clientlib/private/readwritexml_p.h"

class ReadWriteLastSaveXMLPrivate : public ReadWriteXMLPrivate
{
public:
    bool lastReadFailed = false;
};
