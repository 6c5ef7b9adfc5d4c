#pragma once

// The face pictures of the person editor, at most five, shown as icons in
// its list: a stored person's (fetched into the cache when missing there)
// and the local files added since. A save first uploads the new ones under
// names the server hands out, one name after the other, then all files in
// one transfer; the server paths are then what the person request names.

#include "clientlib/core/filerequest.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class PersonFacePictures : public QObject
{
public:
    static constexpr int kMaxFaces = 5;

    // list shows the pictures; add is enabled while one more may come. The
    // names are asked as owner's requests (ClientRequest::pendingCount(owner)
    // counts them with the owner's others); owner is the parent.
    PersonFacePictures(QListWidget *list, QPushButton *add, QObject *owner);

    // The stored pictures by their server paths, in place of all others.
    void setStored(const std::vector<std::string> &remotes);
    void clear();
    // Adds a readable local picture; false with the refusal's text key
    // when five are there or the file cannot be read.
    bool add(const QString &path, const char *&refusalKey);
    // The row chosen in the list, when there is one.
    void removeCurrent();
    int count() const { return int(m_pictures.size()); }
    bool isEmpty() const { return m_pictures.empty(); }
    // The server paths, in list order (empty for a picture not uploaded).
    std::vector<std::string> remotes() const;
    // A name is asked or the transfer runs.
    bool isUploading() const { return m_naming || m_transferring; }
    bool canAddMore() const { return count() < kMaxFaces; }

    // Names and uploads the pictures not stored yet; done(true) once all are
    // (at once when none is new), done(false) when a name or the transfer
    // failed. Uploaded pictures stay uploaded: a second save sends them again
    // under the same paths.
    void upload(std::function<void(bool ok)> done);

private:
    struct Picture
    {
        QString local;  // file shown and uploaded
        QString remote; // server path (set once stored or uploaded)
        bool stored = false;
    };
    void refresh();
    void nameNext(size_t from, QList<FileTask::File> files);
    void transfer(const QList<FileTask::File> &files);
    void finish(bool ok);

    QObject *m_owner;
    QListWidget *m_list;
    QPushButton *m_add;
    std::vector<Picture> m_pictures;
    bool m_naming = false;
    bool m_transferring = false;
    std::function<void(bool)> m_done;
};
