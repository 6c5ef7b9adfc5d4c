#pragma once

// The window's custom screen picture: downloaded from the server's
// "cmu_pic/voice/" folder into the configuration folder's "cmu_pic/voice"
// and shown. Server paths become local ones only through localPicturePath,
// which refuses absolute paths and any ".." component.

#include "clientlib/widgets/basewidget.h"

class QLabel;

class ScreenPictrueWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ScreenPictrueWidget(QWidget *parent = nullptr);

    // Empty: no picture. Otherwise the file is downloaded again and shown
    // when it has arrived.
    void setPicture(const QString &serverPath);
    QString shownPicture() const { return m_shown; }
    QLabel *label() const { return m_label; }

    // The local folder (made when missing, 0700).
    static QString localPictureDir();
    // The local path of a server path; empty for an absolute one or one
    // with a ".." component (nothing is downloaded then).
    static QString localPicturePath(const QString &serverPath);
    static QString serverPicturePath(const QString &fileName);

private:
    QLabel *m_label;
    // Each request's number; a finished download shows its own picture
    // unless a later request's already shows.
    quint64 m_requests = 0;
    quint64 m_shownRequest = 0;
    QString m_shown;
};
