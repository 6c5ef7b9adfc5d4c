#pragma once

// The targets a linkage action may name, as the rows' lists offer them:
// the alarm's own source first, then the user's organisations with their
// devices and channels in tree order. Built from the session's caches
// without a request; entries keep pointers into nothing, so a list stays
// valid after the caches change (a reload builds it again).

#include "clientlib/widgets/clientrecords.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVector>

class DaxClient;

struct LinkageTarget
{
    // What an action stores: a channel uid, a device uid or "oneself".
    QString uid;
    // A child device of an alarm host (its device id); empty otherwise.
    QString sub;
    QString name;
    // Indentation of the entry: 0 for the top organisation.
    int depth = 0;
    NodeType type = NodeTypeUnknown;
    int channelId = -99999;
    int deviceId = -99999;
    // Organisations head their devices but are no target.
    bool choosable = false;
    // The device (and, for a channel, the channel) reports itself online.
    bool online = false;
};

class LinkageTargets
{
public:
    enum Kind { Ptz, Io };

    // Video devices' channels for PTZ; every device that can switch outputs
    // (cameras, recorders, panels, hosts) for IO.
    static QVector<LinkageTarget> build(DaxClient &client, Kind kind);

    // The entry of a stored action's target, -1 when the list has none.
    static int indexOf(const QVector<LinkageTarget> &targets, const QString &uid, const QString &sub = QString());
    // The same through a lookup made once per list.
    static QHash<QString, int> lookup(const QVector<LinkageTarget> &targets);
    static QString lookupKey(const QString &uid, const QString &sub) { return uid + QLatin1Char('\n') + sub; }
};
