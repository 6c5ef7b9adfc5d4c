#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

// An icon read once per path and shared after: cards and tree rows made by
// the dozen each ask for the same few pictures.
QIcon cachedIcon(const QString &path);
