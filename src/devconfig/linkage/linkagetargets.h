#pragma once

// The targets a linkage action may name, as the rows' lists offer them:
// the alarm's own source first, then the user's organisations with their
// devices and channels in tree order. Built from the session's caches
// without a request; entries keep pointers into nothing, so a list stays
// valid after the caches change (a reload builds it again).

#include "clientlib/widgets/treenode.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <vector>

class LinkageHostChildren;
class ST_MSGFSIoTDeviceInfo;
class ST_MsgChannelUidInfo;
class TelvarDevice;

struct LinkageTarget
{
    // What an action stores: a channel uid, a device uid or "oneself".
    QString uid;
    // A child device of an alarm host (its device id); empty otherwise.
    QString sub;
    // A child's output ports (the host lists them; nobody asks the child).
    int ports = 0;
    QString name;
    // Indentation of the entry: 0 for the top organisation.
    int depth = 0;
    // The code of the organisation (its own for an organisation, the one it
    // belongs to for a device or channel); empty for the alarm's source.
    QString orga;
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
    // (cameras, recorders, panels, hosts) for IO, and with children the
    // output children (type 14) of each alarm host after the host's entries.
    static QVector<LinkageTarget> build(Kind kind, const LinkageHostChildren *children = nullptr);

    // The entry of a stored action's target, -1 when the list has none.
    static int indexOf(const QVector<LinkageTarget> &targets, const QString &uid, const QString &sub = QString());
    // The same through a lookup made once per list.
    static QHash<QString, int> lookup(const QVector<LinkageTarget> &targets);
    static QString lookupKey(const QString &uid, const QString &sub) { return uid + QLatin1Char('\n') + sub; }
};

// The child devices of the user's alarm hosts (DeviceCap::AlarmHost), read
// without waiting: one request per host, answered later. done runs once
// every host has answered or failed; a host whose read failed has no
// children here, so it offers none. A new read drops the answers of the
// one before.
class LinkageHostChildren
{
public:
    // Whether a device is an alarm host, with children on its lines.
    static bool isHost(const TelvarDevice &device);
    // Children that drive outputs, the IO targets among them.
    static constexpr int kOutputChildType = 14;

    LinkageHostChildren();
    ~LinkageHostChildren();
    LinkageHostChildren(const LinkageHostChildren &) = delete;
    LinkageHostChildren &operator=(const LinkageHostChildren &) = delete;

    // Answers go to done on context's thread, never after context is gone.
    void read(QObject *context, std::function<void()> done);
    // Forgets what was read: the next tree asks again.
    void clear();
    bool isReading() const { return m_pending > 0; }
    // Every host read since the last clear has answered.
    bool isKnown() const { return m_known; }
    // Null when the host was not read or its read failed.
    const std::vector<ST_MSGFSIoTDeviceInfo> *childrenOf(int hostDeviceId) const;

    // The host as the alarm-host requests name it: its CMU id, its first
    // channel (the cache's) and its id.
    static ST_MsgChannelUidInfo targetOf(const TelvarDevice &host);

private:
    // A child of the caller's context: gone with it, which drops the answers.
    QPointer<QObject> m_guard;
    std::map<int, std::vector<ST_MSGFSIoTDeviceInfo>> m_children;
    int m_pending = 0;
    bool m_known = false;
};
