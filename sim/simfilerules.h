#pragma once

// Who may use the stored files of one folder of the file store
// (sim/simfiles.h): the area whose records name the folder's files
// registers its rule (SimHandlerRegistry::addFileRule, in the area's
// registerHandlers). Apart from sim/simcontext.h, which every handler
// reads, so that a rule's new member rebuilds the areas with files only.

#include "sim/simcontext.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>

class SimScope;
class SimStore;

// Who may use the stored files of one folder of the file store (sim/simfiles.h).
struct SimFileRule
{
    QString folder;
    // Needed for any use of the folder's files and to be handed an upload name.
    SimRight right;
    // Whether a record the scope sees names the file: a download needs one.
    std::function<bool(SimStore &, const SimScope &, const QString &name)> named;
    // Uploads that keep the file's own plain name go to
    // <folder>/<this>/u<user id>/<name> (TelvarFileUploadNameRequestMessage's
    // file_name), a folder of each user's own, so that one user's
    // "welcome.wav" never replaces another's (simKeptUpload); empty: the
    // folder's names are the server's.
    QString keptNameDir;
    // Makes a file that records of the folder name but that is not stored
    // yet (pictures drawn from their record when first fetched); empty when
    // it makes none. Stored once made.
    std::function<QByteArray(SimStore &, const QString &name)> draw = nullptr;
    // Needed besides right to be handed an upload name; the default asks
    // nothing more.
    SimRight uploadRight = SimRight(SimAccess::SignedIn);
    // Uploads under names the server makes go to <folder>/<this>/<name>
    // (empty: <folder>/<name>).
    QString nameDir;
    // A folder of pictures: an upload is kept only as a JPEG or PNG whose
    // header names at most this size (sim/simpicture.h), so that no picture
    // larger than the folder's records show is stored and served; empty:
    // any file.
    QSize maxPicture;
};

// Where a kept upload of that plain name lies for that user:
// <folder>/<keptNameDir>/u<user id>/<name>.
inline QString simKeptUpload(const QString &folder, const QString &keptNameDir, int userId, const QString &name)
{
    return folder + QLatin1Char('/') + keptNameDir + QStringLiteral("/u") + QString::number(userId)
           + QLatin1Char('/') + name;
}
