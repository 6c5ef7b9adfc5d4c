#pragma once

// The source side of a record download: the recording address a
// WorkThread fetches from. Opening checks that the address is one of the
// platform's record download addresses (http://host:port/record/<token>);
// the worker's thread reads it back for every connection it makes.

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>

class ZNPlayer : public QObject
{
    Q_OBJECT
public:
    explicit ZNPlayer(QObject *parent = nullptr);

    // False for anything that is no record download address.
    bool open(const QString &url);
    bool isOpen() const;
    QString host() const;
    quint16 port() const;
    // "/record/<token>"
    QString path() const;

private:
    mutable QMutex m_mutex;
    QString m_host;
    quint16 m_port = 0;
    QString m_path;
};
