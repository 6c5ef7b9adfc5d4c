#pragma once

// What a test reads of a file the program wrote for its user: owner-only
// (0600 for a file, 0700 for a folder), group and others left out.

#include <QtCore/QFileInfo>

namespace KelvaneTest {

inline bool ownerOnly(const QString &path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | (info.isDir() ? QFileDevice::ExeOwner : QFileDevice::Permissions());
    return info.exists() && (info.permissions() & others) == 0 && (info.permissions() & owner) == owner;
}

} // namespace KelvaneTest
