#pragma once

// The card pictures of a page of persons: the first face picture of every
// person of the model's page that has one, downloaded into the picture cache
// through FileRequest, one transfer per person. Each download's outcome
// hands the model the local file, or the "not loaded" picture when it
// failed, a few per turn of the
// event loop: every picture becomes a card decoded on the GUI thread, and a
// page of pictures that ended together would otherwise hold it for all of
// them at once. Downloads of a page the model no longer shows are
// forgotten: their ends change nothing.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

class PersonListModel;
class QTimer;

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
    // Downloads queued whose picture is not in the model yet.
    int pendingCount() const;

Q_SIGNALS:
    // A person's face has no server path: nothing was fetched for it.
    void pictureMissing();

private:
    void applyArrived();

    PersonListModel *m_model;
    QTimer *m_apply;
    // Ended downloads (person, picture) waiting for their turn.
    QVector<QPair<int, QString>> m_arrived;
};
