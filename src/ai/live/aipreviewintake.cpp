#include "ai/live/aipreview.h"
#include "ai/live/aipreview_p.h"
#include "ai/kit/snapcard.h"

// The face-recognition live view's intake: the comparison notices, their
// pictures, the panel they fill and the card flow.

// ---- intake -----------------------------------------------------------------

void AIPreview::slotCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys, int dataSourec)
{
    LiveWork::Scope work("ai-live", LiveWork::Notice);
    if (d->released)
        return;
    d->dataSource = dataSourec;
    // The history's comparisons are handed over by a call, not a signal.
    const bool live = sender() == DAXClientAILiveManager::instance();
    for (const TelvarCompareNotifyMessage &n : compareNotifys)
        processCompareNotify(n, dataSourec, live);
}

void AIPreview::processCompareNotify(const TelvarCompareNotifyMessage &notice, int dataSourec, bool live)
{
    const TelvarSnapTargetInfo snapshot = notice.getSnapTarget();
    const TelvarSnapTargetSource &source = snapshot.get_source();
    const QString uid = QString::fromStdString(source.get_channel_uid());
    if (dataSourec == 1 && !d->channelUids.contains(uid))
        return;
    bool faceCapable = false;
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid)) {
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        faceCapable = device && System::isHaveTheAIdetectType(device->get_ai_detect(), 1);
    }
    if (!DeviceTypes::isAIDevice(source.get_device_type()) && !faceCapable)
        return;
    if (source.get_target_type() != aipreview::kFaceTarget)
        return;
    if (!d->allChannels && !d->channelUids.contains(uid))
        return;
    qInfo().noquote() << "URL:" << QString::fromStdString(source.get_snap_url());
    const bool strangers = showsStrangers();
    const std::vector<TelvarArchiveCompareInfo> &archives = notice.getListArchive();
    if (archives.empty()) {
        if (strangers)
            compareNotifyReceived(snapshot, TelvarArchiveCompareInfo(), dataSourec, live);
        else
            qDebug() << "AIPreview::processCompareNotify   compareInfoVec.empty";
        return;
    }
    for (const TelvarArchiveCompareInfo &a : archives)
        if (a.get_archive_id() != aipreview::kUnset || strangers)
            compareNotifyReceived(snapshot, a, dataSourec, live);
}

void AIPreview::compareNotifyReceived(TelvarSnapTargetInfo snapshot, TelvarArchiveCompareInfo archive, int dataSource,
                                      bool live)
{
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    if (dataSource == 1 && !d->serversRead) {
        // An analysis server's pictures are fetched once its file store is
        // known; the page does not wait for the servers meanwhile, and the
        // comparisons that came before keep their order.
        ai->whenIAUServersKnown(this, [this, snapshot, archive, live] {
            d->serversRead = true;
            if (!d->released)
                compareNotifyReceived(snapshot, archive, 1, live);
        });
        return;
    }
    TelvarSnapTargetSource source = snapshot.get_source();
    const QString snapUrl = QString::fromStdString(source.get_snap_url());
    // A path the cache refuses stays empty: the task then fails.
    const QString snapLocal = SnapCache::localPath(snapUrl);
    FileTask task;
    task.files << FileTask::File{snapLocal, snapUrl};
    source.snap_url = snapLocal.toStdString();
    snapshot.source = source;
    const QString archiveUrl = QString::fromStdString(archive.get_archive_image_url());
    const bool registered = !archiveUrl.isEmpty() && (dataSource != 1 || archive.get_archive_id() != aipreview::kUnset);
    if (registered) {
        const QString local = SnapCache::localPath(archiveUrl);
        task.files << FileTask::File{local, archiveUrl};
        archive.archive_image_url = local.toStdString();
    } else {
        qDebug() << "no register scores " << archive.get_score();
        task.files << FileTask::File{QLatin1String(aipreview::kNoPicture), QLatin1String(aipreview::kNoPicture)};
        archive.archive_image_url = aipreview::kNoPicture;
        archive.score = 0.0f;
    }
    qDebug() << "AIPreview::slotCompareNotifyReceived " << "sourceurl " << snapLocal << "personurl "
             << QString::fromStdString(archive.get_archive_image_url()) << "scores " << archive.get_score();
    auto record = std::make_shared<SnapComparesMessage>();
    record->snapTarget = snapshot;
    record->compareInfo = archive;
    record->dataSource = dataSource;
    record->live = live;
    const long handle = dataSource == 1 ? ai->getIAUServerHandle(source.get_server_uid())
                                        : long(ClientSession::getCurClientHandle());
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(source.get_server_uid()), 2);
        return;
    }
    // Pictures in the cache already are taken as they are; one that another
    // comparison fetches is waited for.
    task.clientHandle = int(handle);
    task.reuse = true;
    ++d->pending;
    FileRequest::download(
            task, this, [this, record] { picturesEnded(record.get(), true); },
            [this, record](const FileRequestError &) { picturesEnded(record.get(), false); });
}

void AIPreview::picturesEnded(SnapComparesMessage *record, bool ok)
{
    LiveWork::Scope work("ai-live", LiveWork::Picture);
    --d->pending;
    // A page released meanwhile shows nothing more.
    if (!ok || d->released)
        return;
    qDebug() << "AIPreview::processTransEvent  person name"
             << QString::fromStdString(record->compareInfo.get_archive().get_name());
    const QString snap = QString::fromStdString(record->snapTarget.get_source().get_snap_url());
    const QString person = QString::fromStdString(record->compareInfo.get_archive_image_url());
    QPixmap a, b;
    if (FileDataCacheHelper::tryLoadPixmapData(snap, a) && FileDataCacheHelper::tryLoadPixmapData(person, b))
        showCompareInfo(record);
    else
        qDebug() << "AIPreview::processTransEvent  FileDataCacheHelper::tryLoadPixmap failed";
}

void AIPreview::showCompareInfo(SnapComparesMessage *record)
{
    const TelvarSnapTargetSource &source = record->snapTarget.get_source();
    if (source.get_temperature_flag() == 1 && source.get_temperature_state() == 1 && source.get_temperature_valid())
        d->strip->appendPersonInfo(QString::fromStdString(source.get_snap_url()), source, record->compareInfo);
    d->panel->setDataSource(record->dataSource);
    d->panel->appendCompareInfo(record);
    if (displayMode() == 1)
        addPictureFlowCard(record);
    Q_EMIT compareShown(record->snapTarget.get_snap_id());
}

// ---- card flow -------------------------------------------------------------

void AIPreview::initPictureFlow()
{
    d->flow = d->player->createPictureFlow();
    if (!d->flow)
        return;
    d->flow->hide();
    d->flow->setReflectionEffect(0);
    d->flow->setSlideReverse(true);
}

void AIPreview::addPictureFlowCard(const SnapComparesMessage *r)
{
    if (!d->flow || !r)
        return;
    const TelvarSnapTargetSource &s = r->snapTarget.get_source();
    const TelvarArchiveCompareInfo &a = r->compareInfo;
    QString third;
    if (s.get_temperature_flag() == 1) {
        third = TemperatureText::format(s.get_temperature(), true, true);
        if (s.get_temperature() < 0)
            third = QStringLiteral("...");
    } else {
        third = QString::fromStdString(s.get_snap_time()).right(8);
    }
    const QString device = SessionDevices::getDevNameByChannelID(s.get_channel_uid());
    QString name = QString::fromStdString(a.get_archive().get_name());
    QString group = QStringLiteral("...");
    if (s.get_compare_flag() == 1) {
        if (a.get_archive_id() == aipreview::kUnset) {
            name = AppLanguageTr::translate("TK_Stranger");
        } else if (const TelvarPersonGroup *g = DAXClientPersonLibManager::instance()->getPersonGroupByID(a.get_archive_group_id())) {
            const QString own = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
            const TelvarPersonGroup *parent = DAXClientPersonLibManager::instance()->getPersonGroupByID(g->get_parent_id());
            const QString up = parent ? AppTranslationHelper::getStringAfterTranslation(parent->get_group_name()) : QString();
            group = !parent || up == own ? own : up + QLatin1Char('/') + own;
        }
    } else {
        name = AppLanguageTr::translate("TK_NoRecognition");
    }
    const snapcard::Look look = snapcard::lookOf(s);
    QImage card;
    const bool drawn = FileDataCacheHelper::tryLoadImageData(look.background, card);
    if (drawn) {
        QImage face;
        if (!FileDataCacheHelper::tryLoadImageData(QString::fromStdString(s.get_snap_url()), face))
            return;
        card = card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&card);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawImage(QRect(83, 31, 258, 311), face.scaled(258, 311, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            snapcard::drawLines(p, card.size(), look.text, name, third, group, device);
        }
        snapcard::pushSlide(*d->flow, snapcard::framed(card, look.border));
    }
    d->flow->setCenterIndex(1);
    d->flowSlide->start(kFlowSlideMs);
    if (d->flowClear->isActive())
        d->flowClear->stop();
    d->flowClear->start(kFlowClearMs);
}

void AIPreview::slot_showSlice()
{
    d->flowSlide->stop();
    if (d->flow)
        d->flow->showSlide(0);
}

void AIPreview::slot_clearPictrueFlow()
{
    d->flowClear->stop();
    if (d->flow)
        d->flow->clear();
}
