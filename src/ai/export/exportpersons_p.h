#pragma once

// What the person export dialog's files share: its Private part and limits.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/core/filerequest.h"
#include "message/telvarerrorcode.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/filechooser.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"
#include "util/atomicfile.h"
#include "util/safepath.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>


namespace exportpersons {

constexpr int kPageSize = 100;
// A recorder answers twenty persons a page at most.
constexpr int kRecorderPageSize = 20;
// Persons whose pictures are queued per turn of the event loop: each needs
// its folder made, which costs a few file system calls.
constexpr int kQueuePerTurn = 200;
// A download the transfer thread refuses is offered again this many times.
constexpr int kMaxOffers = 5;
const char *const kForever = "1970-01-01 00:00:00";

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace exportpersons

class ExportPersons::Private
{
public:
    // How long a download may stay silent, and the wait before a refused one is
    // offered again (the tests shorten both).
    static inline int inactivityMs = 20000;
    static inline int retryMs = 3000;

    // Asking: the person types, the libraries and the first page are asked
    // for while the dialog stays open.
    enum class Stage { Idle, Asking, Fetching, Receiving, Queueing, Downloading, Writing };

    // One queued picture.
    struct Download
    {
        ExportPicTag tag;
        QString local;
        QString remote;
        int offers = 0;
    };
    // How far one person's pictures are.
    struct PersonState
    {
        int pending = 0;
        bool failed = false;
        bool counted = false;
        QString folder; // relative to the workbook; empty without pictures
    };

    // Form.
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QPushButton *templet = nullptr;
    QPushButton *exportButton = nullptr;
    QFrame *line = nullptr;
    QPushButton *cancel = nullptr;

    bool guardian = false;
    QHash<int, QString> groups;
    QList<int> ids;

    Stage stage = Stage::Idle;
    QString exportPath;
    QString askedPath; // the workbook of an export still asking
    QString picRoot; // absolute "<workbook folder>/pic"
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

    size_t queued = 0; // persons of fetched whose pictures are queued
    QHash<int, PersonState> persons;
    // Keyed by the user data handed to the transfer thread: an event whose
    // key is not here (an earlier export's, or a picture already settled)
    // changes nothing.
    QHash<quintptr, Download> downloads;
    quintptr nextKey = 1;
    QList<quintptr> refused;
    int total = 0;
    int succeeded = 0;
    int failed = 0;

    QTimer *step = nullptr;
    QTimer *inactivity = nullptr;
    QTimer *retry = nullptr;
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
        persons.clear();
        downloads.clear();
        refused.clear();
        queued = 0;
        total = succeeded = failed = 0;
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
