#pragma once

// The collection names of the AI area alone, and the fixed ids and folder its
// records are kept under, for code that reads a collection by name and needs
// none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kArchiveGroup = QStringLiteral("archive_group"); // TelvarArchiveGroup
inline const QString kNvrLibrary = QStringLiteral("nvr_person_library"); // SimNvrLibrary
inline const QString kNvrType = QStringLiteral("nvr_person_type");       // SimNvrType
inline const QString kNvrPerson = QStringLiteral("nvr_person");          // SimNvrPerson
inline const QString kAiPerson = QStringLiteral("ai_person");           // SimAiPerson
inline const QString kPersonType = QStringLiteral("person_type");       // TelvarPersonType
inline const QString kFaceCompare = QStringLiteral("face_compare");     // TelvarArchiveCompareParam
inline const QString kLibRefresh = QStringLiteral("library_refresh");   // SimLibRefresh (ai/aiparts.h)
inline const QString kAiAudit = QStringLiteral("ai_audit");             // SimAiAudit (ai/aiparts.h)

} // namespace simcollection

// The temporary library's code.
inline const char *const kSimTempLibraryCode = "003";

// The folder of face pictures in the file store.
inline const char *const kSimFaceFolder = "faces";

// Library ids of the seeds: the temporary library and the licence-plate
// libraries sit apart from the face libraries (1 is the top face library of
// the demo), since rights are granted by library id.
constexpr int kSimTempLibraryId = 100;
// The demo's recorder with person libraries of its own ("Gate Recorder").
constexpr int kSimDemoRecorderId = 5;
