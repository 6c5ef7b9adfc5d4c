#pragma once

// Where the pictures of the analysis servers (snapshots, faces, scenes) are
// kept on this machine. Pages of several areas read it; it asks nothing of
// the server and does not include the alarm manager.

#include <QtCore/QString>

namespace SnapCache {

// The picture cache's folder.
QString dir();
// Where a picture with that server path is kept locally: inside the picture
// cache, empty for a path that would lead out of it (absolute, "..", a
// drive). The folder is made.
QString localPath(const QString &serverPath);

} // namespace SnapCache
