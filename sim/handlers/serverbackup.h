#pragma once

// Database backups of the simulated platform: zip archives in the file
// store's "TelvarDatabase" folder, and restoring the store from one.
//
// A backup holds two entries: "manifest.json" (format, this simulator's
// instance id, the store's schema version, the kind and the collections it
// covers) and "store.sqlite" (a consistent copy of the store, or of the
// kind's collections). A restore takes only an archive in "TelvarDatabase"
// that holds exactly these two entries within their size bounds, whose
// manifest names this simulator and its schema version, and whose database
// passes the store's checks; the store is replaced in one transaction, so a
// refused or failed restore changes nothing.

#include <QtCore/QString>

class SimServer;

namespace SimServerBackup {

// The folder of the file store that holds backups and uploaded archives.
QString folderName();

// Writes a backup of the kind (1 all, 2 store, 3 operation log, 4 alarms);
// answers its name in the file store ("TelvarDatabase\<file>"), or an empty
// text with the reason in *error.
QString create(SimServer &server, int kind, QString *error);

// The local path of "TelvarDatabase\<name>" (or with "/"); empty when the
// name is not one plain file name directly in the folder, or no such file.
QString resolveArchive(SimServer &server, const QString &remoteName, QString *error);

// Restores the store from an archive resolveArchive found. False with the
// reason when the archive is refused or the restore failed; the store is
// then unchanged.
bool restore(SimServer &server, const QString &archivePath, QString *error);

// Bounds of what a restore reads.
constexpr qint64 kMaxArchiveBytes = qint64(1) << 30;
constexpr qint64 kMaxStoreBytes = qint64(512) << 20;
constexpr qint64 kMaxManifestBytes = 64 << 10;

} // namespace SimServerBackup
