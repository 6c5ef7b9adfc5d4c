#pragma once

// The operation-log kinds of persons that several areas write: the shared
// person editor, and deletes of persons (face libraries, access terminals)
// (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(AddPerson, 147, "TK_LogTypeAddPerson", "TK_LogContentAddPerson")
KELVANE_LOG_KIND(DeletePersons, 148, "TK_LogTypeDeletePersons", "TK_LogContentDeletePersons")
} // namespace LogKind
