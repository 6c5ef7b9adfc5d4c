#pragma once

// The card pictures of a page of persons: the first face picture of every
// person of the model's page that has one, downloaded into the picture cache
// through the client library's queued transfer thread, one task per person.
// Each download's final state (event type 2013) hands the model the local
// file, or the "not loaded" picture when it failed. Downloads of a page the
// model no longer shows are forgotten: their ends change nothing.

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class PersonListModel;

class PersonPictureLoader : public QObject
{
    Q_OBJECT
public:
    PersonPictureLoader(PersonListModel *model, QObject *parent);
    ~PersonPictureLoader() override;

    // The picture a card shows when its download failed or was refused.
    static QString unloadedPicture();

    // Queues the pictures of the model's page that have not come yet.
    void loadPage();
    // Forgets the downloads under way (a new page, list mode).
    void forget();
    // Downloads queued and not ended.
    int pendingCount() const { return m_pending.size(); }

Q_SIGNALS:
    // A person's face has no server path: nothing was fetched for it.
    void pictureMissing();

protected:
    bool event(QEvent *event) override;

private:
    PersonListModel *m_model;
    struct Download
    {
        int personId = 0;
        QString localFile;
    };
    // Download key (the task's user data) -> what it fetches.
    QHash<quintptr, Download> m_pending;
    quintptr m_nextKey = 0;
};
