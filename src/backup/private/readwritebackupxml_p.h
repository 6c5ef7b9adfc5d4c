#pragma once

#include "clientlib/config/private/readwritexml_p.h"

// The task file's data: the base's document, path and root name are all it
// needs; the document is reparsed by every operation.
class ReadWriteBackupXMLPrivate : public ReadWriteXMLPrivate
{
};
