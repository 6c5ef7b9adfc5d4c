#include "alarm/thermal/thermalsnaploader.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/core/clientrequest.h"
#include "message/thermalmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace thermalsnaploader {

namespace {

// The earliest snapshot of an answer downloaded into the picture cache;
// empty when its download was queued, otherwise the text to show.
QString queueEarliest(std::vector<TelvarThermalSnap> snaps, QObject *receiver, ThermalSnapShown *shown)
{
    if (snaps.empty())
        return AppLanguageTr::translate("TK_DataError");
    auto timeOf = [](const TelvarThermalSnap &s) {
        return QDateTime::fromString(QString::fromStdString(s.get_snap_time()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    std::sort(snaps.begin(), snaps.end(),
              [&](const TelvarThermalSnap &a, const TelvarThermalSnap &b) { return timeOf(a) < timeOf(b); });
    shown->snap = snaps.front();
    const std::string &source = !shown->snap.get_thermal_picture().empty() ? shown->snap.get_thermal_picture()
                                                                            : shown->snap.get_visible_picture();
    if (source.empty())
        return QStringLiteral("null picture");
    const QString remote = QString::fromStdString(source);
    shown->localPath = SnapCache::localPath(remote);
    if (shown->localPath.isEmpty())
        return AppLanguageTr::translate("TK_DataError");
    QList<TransFile> files{TransFile{shown->localPath, remote}};
    TransFileTask task;
    task.setTaskInfo(ClientSession::getCurClientHandle(), files, TransDownload, receiver, shown, 0);
    if (FileTransThread::instance()->addTransTask(task) < 0)
        return AppLanguageTr::translate("TK_DownloadFailed");
    return QString();
}

} // namespace

void load(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown,
          std::function<bool()> wanted, std::function<void(const QString &failure)> done)
{
    if (request.get_channel_uids().empty() || request.get_channel_uids().front().empty()) {
        done(AppLanguageTr::translate("TK_ParamError"));
        return;
    }
    TelvarGetThermalStrategyRequestMessage strategyRequest;
    strategyRequest.setChannelUID(request.get_channel_uids().front());
    request.page_no = 1;
    request.page_size = 20;
    // The channel's strategy first, then the snapshots of the window.
    ClientRequest::send<TelvarGetThermalStrategyResponseMessage>(
            strategyRequest, receiver,
            [receiver, shown, wanted, done, request](TelvarGetThermalStrategyResponseMessage &answer) {
                if (!wanted())
                    return;
                const std::vector<ST_MSGThermalStrategyParamsInfo> &strategies = answer.get_strategies();
                if (strategies.empty() || strategies.front().get_enable() == 0) {
                    done(AppLanguageTr::translate("TK_NotConfigStrategy"));
                    return;
                }
                ClientRequest::send<TelvarGetThermalSnapResponseMessage>(
                        request, receiver,
                        [receiver, shown, wanted, done](TelvarGetThermalSnapResponseMessage &snaps) {
                            if (wanted())
                                done(queueEarliest(snaps.get_snaps(), receiver, shown));
                        },
                        [wanted, done](const ClientRequestError &error) {
                            if (wanted())
                                done(error.text());
                        });
            },
            [wanted, done](const ClientRequestError &error) {
                if (wanted())
                    done(error.text());
            });
}

void loadInto(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown, int *newest,
              QLabel *label)
{
    label->clear();
    const int current = ++*newest;
    load(
            std::move(request), receiver, shown, [newest, current] { return current == *newest; },
            [label](const QString &failure) {
                if (!failure.isEmpty())
                    label->setText(failure);
            });
}

void showDownloaded(FileTransStateEvent *event, ThermalSnapShown *shown, QLabel *label, const char *who,
                    const char *unreadableKey)
{
    const bool failed = event->getPercent() == -1;
    if ((!failed && !event->isSuccess()) || !event->getUserData())
        return;
    if (failed) {
        qDebug().noquote() << QStringLiteral(" %1::processTransEvent() download fail").arg(QLatin1String(who))
                           << event->getTaskId();
        shown->localPath = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
    }
    const QPixmap pixmap(shown->localPath);
    if (pixmap.isNull() && unreadableKey) {
        label->setText(AppLanguageTr::translate(unreadableKey));
        return;
    }
    label->setPixmap(pixmap.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool takeTransferEvent(QEvent *event, ThermalSnapShown *shown, QLabel *label, const char *who,
                       const char *unreadableKey)
{
    if (event->type() != FileTransStateEvent::EventType)
        return false;
    auto *state = dynamic_cast<FileTransStateEvent *>(event);
    if (!state)
        return false;
    showDownloaded(state, shown, label, who, unreadableKey);
    event->accept();
    return true;
}

} // namespace thermalsnaploader
