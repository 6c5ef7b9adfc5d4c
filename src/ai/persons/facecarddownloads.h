#pragma once

// The face pictures of the cards of the page shown, each fetched once
// through FileTransThread into the picture cache. done runs once per
// picture on the GUI thread, with the local file, or with the placeholder
// when the download failed or the server's path leads out of the cache.
// forget() drops what is still coming (the page was replaced): those
// pictures make no card.

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class FaceCardDownloads : public QObject
{
public:
    using Done = std::function<void(const QString &picture)>;

    explicit FaceCardDownloads(QObject *parent = nullptr);

    static QString placeholder();

    void fetch(const QString &remote, Done done);
    void forget() { m_pending.clear(); }
    bool isEmpty() const { return m_pending.isEmpty(); }

protected:
    bool event(QEvent *event) override;

private:
    struct Pending
    {
        QString local;
        Done done;
    };
    QHash<quintptr, Pending> m_pending;
    quintptr m_next = 0;
};
