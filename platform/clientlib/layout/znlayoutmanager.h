#pragma once

// The signed-in user's saved layouts on the server. Synchronous calls that
// return 0 or an error code; the server's change notices come back as
// signals (an add through DAXClientLayoutManager, which the pages that only
// learn of new layouts connect to). GUI thread only.

#include "clientlib/layout/znlayoutinfo.h"

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

class TelvarLayout;
class TelvarNotifyMessage;

class ZNLayoutManager : public QObject
{
    Q_OBJECT
public:
    // Created on first use, never destroyed.
    static ZNLayoutManager *getInstance();

    // The user's layouts, oldest first, with the names of their channels.
    int getLayout(QVector<ZNLayoutInfo> &layouts);
    // functionId: the page that saves it; the add notice carries it back.
    // On success the layout takes the id the server gave it.
    int addLayout(ZNLayoutInfo &layout, const int &functionId);
    // Replaces the stored layout of the same id.
    int updateLayout(ZNLayoutInfo &layout);
    // Deletes them by id; all or none.
    int deleteLayout(QVector<ZNLayoutInfo> &layouts);

    static ZNLayoutInfo fromRecord(const TelvarLayout &record);
    static TelvarLayout toRecord(const ZNLayoutInfo &layout);

Q_SIGNALS:
    // A layout of the user changed, from this or another session.
    void updateLayoutInfo(const ZNLayoutInfo &layout);
    void deleteLayoutInfo(const QVector<ZNLayoutInfo> &layouts);

private:
    ZNLayoutManager();
    void onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message);
};

// Tells who listens that a layout was added, by any session of the user.
class DAXClientLayoutManager : public QObject
{
    Q_OBJECT
public:
    static DAXClientLayoutManager *instance();

Q_SIGNALS:
    void addLayoutInfo(ZNLayoutInfo &layout, const int &functionId);

private:
    DAXClientLayoutManager() = default;
};
