#pragma once

#include <QtCore/QtGlobal>

// Packs a file or a directory into a zip archive and unpacks one into a
// directory. Paths are UTF-8 text of any length; '\\' counts as a path
// separator as well as '/', because callers hand over paths in the
// backslash form.

class TelvarFileZipPath
{
public:
    // Results: 0 success, else one of these.
    enum Result : int {
        Ok = 0,
        InvalidArgument = -1, // empty path
        SourceMissing = -2,   // nothing to pack, or no archive to unpack
        TargetMissing = -3,   // the directory to unpack into does not exist
        OpenFailed = -4,      // the archive cannot be opened or read
        WriteFailed = -5,     // the archive or an unpacked file cannot be written
        UnsafeEntry = -6,     // an entry would land outside the target (absolute, "../", link)
        TooLarge = -7,        // a tile, or the tiles together, beyond their cap
    };

    // Packs source (a file, or a directory with everything under it, kept
    // under its own name) into target. When target is an existing directory
    // the archive is "<target>/<source name>.zip", otherwise target is the
    // archive's file name.
    int zipFileToDirectory(const char *source, const char *target);

    // Unpacks the archive source into the existing directory target. Every
    // entry is checked before anything is written: an archive with one entry
    // that is absolute, climbs out of target or is a symbolic link is refused
    // whole.
    int unzipFileToDirectory(const char *source, const char *target);

    // Unpacks the map tiles of an offline package into target: only entries
    // named <zoom>/<column>/<row>.png or .jpg (plain decimal numbers) land;
    // every other entry is left out. Checked before anything is written: a
    // tile over maxTileBytes, or tiles over maxTotalBytes together, refuse
    // the package whole (TooLarge), as an unsafe entry does.
    int unzipTilePackage(const char *source, const char *target, qint64 maxTileBytes, qint64 maxTotalBytes);
};
