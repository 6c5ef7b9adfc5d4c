#include "alarm/thermal/thermalsnaploader.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/filerequest.h"
#include "message/thermalmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace thermalsnaploader {

namespace {

// The earliest snapshot of an answer downloaded into the picture cache;
// empty when its download was asked, otherwise the text to show.
QString queueEarliest(std::vector<TelvarThermalSnap> snaps, QObject *receiver, ThermalSnapShown *shown,
                      const std::function<bool()> &wanted, const std::function<void(bool)> &downloaded)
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
    FileRequest::download(
            FileTask::file(shown->localPath, remote), receiver,
            [wanted, downloaded] {
                if (wanted())
                    downloaded(true);
            },
            [wanted, downloaded](const FileRequestError &error) {
                qDebug() << "thermal snapshot download failed" << error.code();
                if (wanted())
                    downloaded(false);
            });
    return QString();
}

} // namespace

void load(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown,
          std::function<bool()> wanted, std::function<void(const QString &failure)> done,
          std::function<void(bool ok)> downloaded)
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
            [receiver, shown, wanted, done, downloaded, request](TelvarGetThermalStrategyResponseMessage &answer) {
                if (!wanted())
                    return;
                const std::vector<ST_MSGThermalStrategyParamsInfo> &strategies = answer.get_strategies();
                if (strategies.empty() || strategies.front().get_enable() == 0) {
                    done(AppLanguageTr::translate("TK_NotConfigStrategy"));
                    return;
                }
                ClientRequest::send<TelvarGetThermalSnapResponseMessage>(
                        request, receiver,
                        [receiver, shown, wanted, done, downloaded](TelvarGetThermalSnapResponseMessage &snaps) {
                            if (wanted())
                                done(queueEarliest(snaps.get_snaps(), receiver, shown, wanted, downloaded));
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
              QLabel *label, const char *who, const char *unreadableKey)
{
    label->clear();
    const int current = ++*newest;
    load(
            std::move(request), receiver, shown, [newest, current] { return current == *newest; },
            [label](const QString &failure) {
                if (!failure.isEmpty())
                    label->setText(failure);
            },
            [shown, label, who, unreadableKey](bool ok) { showDownloaded(ok, shown, label, who, unreadableKey); });
}

void showDownloaded(bool ok, ThermalSnapShown *shown, QLabel *label, const char *who, const char *unreadableKey)
{
    if (!ok) {
        qDebug().noquote() << QStringLiteral(" %1::processTransEvent() download fail").arg(QLatin1String(who));
        shown->localPath = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
    }
    QPixmap pixmap;
    ImageFile::tryLoad(shown->localPath, pixmap);
    if (pixmap.isNull() && unreadableKey) {
        label->setText(AppLanguageTr::translate(unreadableKey));
        return;
    }
    label->setPixmap(pixmap.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}


} // namespace thermalsnaploader
