#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"

#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simfiles.h"
#include "sim/simpicture.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <set>

#include <unistd.h>

namespace {

constexpr int kMaxPlateLength = 20;
constexpr int kMaxFaces = 5;
constexpr qint64 kMaxFaceBytes = 2 * 1024 * 1024;
const char kPermanent[] = "1970-01-01 00:00:00";

// One face: a name this session was handed, stored, a regular file of at
// most 2 MiB whose header names a JPEG or a PNG within a face's size.
int checkUploadedFace(SimContext &ctx, const std::string &face)
{
    const auto &handed = ctx.session.uploadNames;
    if (std::find(handed.begin(), handed.end(), face) == handed.end())
        return TelvarError::NoRight;
    qint64 size = 0;
    const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(face), &size);
    if (fd < 0)
        return TelvarError::FileMissingOnServer;
    const SimPictureHeader header = size > kMaxFaceBytes ? SimPictureHeader() : simPictureHeader(fd);
    ::close(fd);
    return simPictureFits(header, kSimMaxFacePicture) ? 0 : int(TelvarError::InvalidParam);
}

} // namespace

// Letters of any script, digits, '-' and the middle dot some plates carry.
bool simValidPlateNumber(const QString &plate)
{
    if (plate.isEmpty() || plate.size() > kMaxPlateLength)
        return false;
    for (const QChar c : plate)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QChar(0x00B7))
            return false;
    return true;
}

bool simValidPlateValidity(const std::string &begin, const std::string &end)
{
    if (begin == kPermanent && end == kPermanent)
        return true;
    // "yyyy-MM-dd hh:mm:ss" read field by field as UTC, in ASCII digits: a
    // time of the form names a moment whatever the server's zone (a local
    // reading asks the zone files, and a pattern match costs allocations, for
    // every plate of a batch). Two valid times of this fixed form compare as
    // their texts do.
    const auto valid = [](const std::string &text) {
        if (text.size() != 19)
            return false;
        int field[6] = {};
        int f = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const char separator = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '\0';
            if (separator) {
                if (c != separator)
                    return false;
                ++f;
            } else if (c < '0' || c > '9') {
                return false;
            } else {
                field[f] = field[f] * 10 + (c - '0');
            }
        }
        return QDate(field[0], field[1], field[2]).isValid() && QTime(field[3], field[4], field[5]).isValid();
    };
    return valid(begin) && valid(end) && begin <= end;
}

int simCheckUploadedFaces(SimContext &ctx, const std::vector<std::string> &faces)
{
    if (faces.empty() || faces.size() > size_t(kMaxFaces))
        return TelvarError::InvalidParam;
    std::set<std::string> seen;
    for (const std::string &f : faces) {
        if (!seen.insert(f).second)
            return TelvarError::InvalidParam;
        if (const int bad = checkUploadedFace(ctx, f))
            return bad;
    }
    return 0;
}

void simLibraryPersonsChanged(SimContext &ctx, bool removed, const std::vector<SimAiPerson> &persons)
{
    if (persons.empty())
        return;
    for (const SimLibraryPersonsWatch *watch : simCore().all<SimLibraryPersonsWatch>())
        if (watch->changed)
            watch->changed(ctx, removed, persons);
}
