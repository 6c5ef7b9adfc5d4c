#pragma once

// The face pictures of the cards of the page shown, each fetched once
// through FileRequest into the picture cache. done runs once per picture
// on the GUI thread, with the local file, or with the placeholder when the
// download failed or the server's path leads out of the cache. forget()
// drops what is still coming (the page was replaced): those pictures make
// no card.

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
    void forget();
    bool isEmpty() const;
};
