#pragma once

// The records of the AI area that other areas read, besides the stored
// persons (aipersonrecords.h) and the recorders' libraries and persons
// (ainvrrecords.h): the plate numbers' rules, what other areas hear of the
// face libraries' persons and what the panels hold, the normal body
// temperatures and the uploaded faces' check. The collections are named in
// aicollections.h; the AI area keeps them all (sim/handlers/ai.h).
//
// A user sees a face library when their role (or their own grant) holds a
// right on it (sim/handlers/usermanage.h); adding, editing and deleting
// persons and libraries each needs its own bit on the library concerned.

#include "sim/records/aicollections.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class SimAiPerson; // sim/records/aipersonrecords.h
struct SimContext;
class SimStore;

// A licence plate number as the plate stores take it (already trimmed): 1 to
// 20 letters of any script, digits, '-' or the middle dot.
bool simValidPlateNumber(const QString &plate);
// A plate's validity: both "1970-01-01 00:00:00" (permanent), or two times
// "yyyy-MM-dd hh:mm:ss" with the begin not after the end.
bool simValidPlateValidity(const std::string &begin, const std::string &end);

// What another area does when persons of the face libraries change (the
// sync strategies keep the terminals they copy libraries to in step): the
// persons added or changed as stored, or removed as they were. Given from
// the area's registerCore; every one given hears every change.
struct SimLibraryPersonsWatch
{
    std::function<void(SimContext &, bool removed, const std::vector<SimAiPerson> &persons)> changed;
};
void simLibraryPersonsChanged(SimContext &ctx, bool removed, const std::vector<SimAiPerson> &persons);

// The platform persons a face panel holds (the panel's copies of library
// persons), by platform person id. Given from the sync area's registerCore.
class SimStore;
struct SimPanelPersons
{
    std::function<std::vector<int>(SimStore &, int deviceId)> held;
    // Puts copies of the platform persons put on the panel (a copy it holds
    // already is written again) and takes its copies of the persons gone
    // away, as an upload of another area writes them; answers the persons
    // that did not fit (the panel full). Runs in the caller's transaction.
    std::function<std::vector<int>(SimStore &, int deviceId, const std::vector<int> &put,
                                   const std::vector<int> &gone)>
            write;
};

// The platform's normal body temperatures as the screening thresholds store
// them, "36.0-37.2" (Celsius, one decimal): the range a comparison result
// names, whose upper bound plus a tenth is the alarm threshold.
std::string simNormalTemperatureRange(SimStore &store);

// The faces of a person some area stores from uploads (an import, a
// recorder's or an access terminal's person): 1 to 5 names, none twice, each
// handed to this session and stored as a JPEG or PNG of at most 2 MiB. 0, or
// NoRight (a name not handed), FileMissingOnServer or InvalidParam.
int simCheckUploadedFaces(SimContext &ctx, const std::vector<std::string> &faces);
