/*
 * Extends ReadWriteXMLPrivate with one flag, which starts out false.
 */
#pragma once

#include "private/readwritexml_p.h"

class ReadWriteLastSaveXMLPrivate : public ReadWriteXMLPrivate
{
public:
    bool lastReadFailed = false;
};
