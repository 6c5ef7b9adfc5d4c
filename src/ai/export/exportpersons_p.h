#pragma once

// What the person export dialog's files share: its Private part and limits.

#include "ai/export/exportpersonsform.h"
#include "ai/export/exportpicturequeue.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/filechooser.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <map>
#include <vector>

namespace exportpersons {

constexpr int kPageSize = 100;
// A recorder answers twenty persons a page at most.
constexpr int kRecorderPageSize = 20;

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace exportpersons

class ExportPersons::Private
{
public:
    // How long a download may stay silent (the tests shorten it).
    static inline int inactivityMs = 20000;

    // Asking: the person types, the libraries and the first page are asked
    // for while the dialog stays open. Pictures: queued and downloaded.
    enum class Stage { Idle, Asking, Fetching, Receiving, Pictures, Writing };

    ExportPersonsForm ui;
    ExportPictureQueue *pictures = nullptr;

    bool guardian = false;
    QHash<int, QString> groups;
    QList<int> ids;

    Stage stage = Stage::Idle;
    QString exportPath;
    QString askedPath; // the workbook of an export still asking
    QMap<int, QString> typeNames;
    std::vector<TelvarPersonGroup> libraries;
    int rootId = -99999;
    TelvarGetArchiveRequestMessage request;
    int pageCount = 0;
    int nextPage = 2;
    int failedPages = 0;
    int serverTotal = 0;
    std::vector<TelvarArchive> fetched;
    std::map<int, TelvarArchiveAccessInfo> access;
    std::map<int, std::vector<std::string>> faces;

    QTimer *inactivity = nullptr;
    QPointer<DevProgressDialog> progress;
    QThread *writer = nullptr;

    // A recorder's libraries instead of platform ones.
    bool recorder = false;
    int deviceId = -99999;
    std::vector<ST_MSGFaceDatabaseInfo> recorderLibraries;
    // The page whose batches are awaited (0: none), and its query.
    int awaitedPage = 0;
    quint64 ticket = 0;
    QHash<QString, int> typeCodes;

    // What an earlier export left; the type names are loaded before this.
    void reset()
    {
        fetched.clear();
        access.clear();
        faces.clear();
        failedPages = 0;
        nextPage = 2;
        pageCount = 0;
        serverTotal = 0;
        awaitedPage = 0;
        typeCodes.clear();
    }

    // A recorder's export that ends before any picture: the time-out stopped
    // and the progress dialog gone.
    void stopEarly()
    {
        inactivity->stop();
        stage = Stage::Idle;
        if (progress) {
            progress->hide();
            progress->deleteLater();
            progress = nullptr;
        }
    }
};
