#include "ai/fielded/formpersonfielded.h"
#include "ai/fielded/formpersonfielded_p.h"

// The attribute search page's results: the cards of a page, the detail and the
// large picture of a card, and the export.

void FormPersonFielded::slotSetExportTips(QString context, int p_nMessageType)
{
    setTips(context, p_nMessageType);
}

void FormPersonFielded::on_pushButtonExport_clicked()
{
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this] { openExport(); });
}

void FormPersonFielded::openExport()
{
    const int code = getIAUAndChannelsSelected();
    if (code != 0) {
        refuse(code);
        return;
    }
    d->exporting = true;
    if (!d->exportSet) {
        d->exportSet = new FormExportSet(this);
        connect(d->exportSet, &FormExportSet::setExportTipsSignal, this, &FormPersonFielded::slotSetExportTips);
    }
    d->exportSet->setQueryCondition(d->queryInfo);
    d->exportSet->setIAUChannelMap(d->iauChannelMap);
    d->exportSet->showZNDialog();
}

void FormPersonFielded::showResults()
{
    if (d->results->rowCount() == 0)
        return;
    // Ascending by capture time (the record's own, not the shown text,
    // whose format is the operator's); of equal times the later one first.
    QList<ST_MSGQueryCategoricalPropertyFaceNotify> order;
    for (int row = 0; row < d->results->rowCount(); ++row)
        order << d->results->record(row);
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const ST_MSGQueryCategoricalPropertyFaceNotify &a, const ST_MSGQueryCategoricalPropertyFaceNotify &b) {
                         return a.get_snapTime() < b.get_snapTime();
                     });
    d->cardMap.clear();
    d->flow->removeAll();
    const int size = d->pageTool->getCurPageSize() > 0 ? d->pageTool->getCurPageSize() : 50;
    const int shown = std::min(size, int(order.size()));
    // The first page-size results of that order, latest first.
    for (int i = shown - 1; i >= 0; --i) {
        const ST_MSGQueryCategoricalPropertyFaceNotify &record = order.at(i);
        QString path = QString::fromStdString(record.get_facePicPath());
        if (!fielded::fieldedPlaceholder(path))
            path = DAXClientPersonLibManager::convertToLocalRegistAbsPath(path);
        auto *card = new Piclab(d->flow);
        card->setObjectName(QStringLiteral("fieldedCard"));
        card->setType(2);
        card->setTagVisible(false);
        card->setSecondInfo(fieldedTimeText(QString::fromStdString(record.get_snapTime())));
        card->setThirdInfo(SessionDevices::getDevNameByChannelID(record.get_channelId()));
        card->setPicurl(path, false);
        if (!card->hasPicture())
            qWarning().noquote() << "FormPersonFielded::slotAddWidget() pixmap is null url" << path.left(128);
        card->setFixedSize(144, 200);
        card->installEventFilter(this);
        d->cardMap.insert(card, record);
        d->flow->addWidget(card);
    }
    d->stack->setCurrentWidget(d->flowScroll);
    setConditionsEnabled(true);
    d->exportButton->setEnabled(true);
    setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

void FormPersonFielded::clearCards()
{
    d->cardMap.clear();
    d->flow->removeAll();
    d->results->clear();
}

bool FormPersonFielded::eventFilter(QObject *obj, QEvent *e)
{
    // The bar lays out its controls again when its texts change (a longer
    // total) as well as when it is resized.
    if (obj == d->pageTool && d->maxNumLabel
        && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show))
        placeNoteLabel();
    if (e->type() == QEvent::MouseButtonPress) {
        auto *card = qobject_cast<Piclab *>(obj);
        if (card && d->cardMap.contains(card)) {
            slotShowPicLab(card);
            return true;
        }
    }
    return BaseWidget::eventFilter(obj, e);
}

void FormPersonFielded::slotShowPicLab(Piclab *card)
{
    d->selectedCard = card;
    if (card)
        card->setFocus(Qt::OtherFocusReason);
    const ST_MSGQueryCategoricalPropertyFaceNotify record = d->cardMap.value(card);
    // A newer click replaces the pending detail download.
    FileRequest::cancel(d->detailTicket);
    d->detailTicket = 0;
    const QString scenePath = QString::fromStdString(record.get_scenePicPath());
    if (scenePath.isEmpty()) {
        qWarning().noquote() << "FormPersonFielded::downloadPic no picture" << record.get_recordKey();
        return;
    }
    auto *ai = DAXClientAIAlarmManager::instance();
    const QString local = SnapCache::localPath(scenePath);
    const long handle = ai->getIAUServerHandle(record.get_serverUid());
    if (handle <= 0 || local.isEmpty()) {
        qWarning().noquote() << "FormPersonFielded::downloadPic ConnectIAUFaile!"
                             << QString::fromStdString(record.get_serverUid()).left(64);
        return;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    // The detail picture is its own transfer, never taken from a list download.
    d->detailTicket = FileRequest::download(
            FileTask::file(local, scenePath, int(handle)), this,
            [this, record] {
                d->detailTicket = 0;
                showDetailInfo(record);
            },
            [this, record](const FileRequestError &error) {
                d->detailTicket = 0;
                ST_MSGQueryCategoricalPropertyFaceNotify shown = record;
                shown.facePicPath = (error.code() == -1205 ? kFieldedNoPhoto : kFieldedUnloaded);
                showDetailInfo(shown);
            });
}

void FormPersonFielded::showDetailInfo(const ST_MSGQueryCategoricalPropertyFaceNotify &record)
{
    QImage image;
    const QString scene = SnapCache::localPath(QString::fromStdString(record.get_scenePicPath()));
    if (!scene.isEmpty() && ImageFile::tryLoad(scene, image))
        d->bigPixmap->setPixmap(QPixmap::fromImage(image).scaled(d->bigPixmap->width(), 230, Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
    else
        d->bigPixmap->clear();
    const QString temperature = fieldedTemperatureSet(record.get_temperature())
                                        ? TemperatureText::format(record.get_temperature(), true, true)
                                        : QString();
    const QStringList t =
            fieldedPanelTexts(record, SessionDevices::getDevNameByChannelID(record.get_channelId()), temperature);
    static const char *const values[] = {"labelSnapTimeContext", "labelDeviceIP", "labelSimilarityValue",
                                         "labelTemperatureValue", "labelMassFractionValue", "labelConfidenceValue",
                                         "labelSizeValue", "labelIPDValue", "labelDriftAngleValue",
                                         "labelElevationValue", "labelRollAngleValue", "labelFacemaskValue",
                                         "labelFilterReasonValue"};
    for (int i = 0; i < FieldedPanelCount; ++i)
        d->labels.value(QLatin1String(values[i]))->setText(t.at(i));
    const bool reason = !t.at(FieldedFilterReason).isEmpty();
    d->labels.value(QStringLiteral("labelFilterReason"))->setVisible(reason);
    d->labels.value(QStringLiteral("labelFilterReasonValue"))->setVisible(reason);
    d->currentInfo = record;
    Q_EMIT detailShown();
}

void FormPersonFielded::slot_showBigPicBrowser()
{
    if (!d->bigImageWidget) {
        d->bigImageWidget = new FormFieldedBigImageWidget(this);
        // 16:9, as large as the screen's free area takes it with a margin.
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        const int w = qMin((free.height() - 150) * 16 / 9, free.width() - 60);
        d->bigImageWidget->resize(w, w * 9 / 16);
    }
    const QString local = SnapCache::localPath(QString::fromStdString(d->currentInfo.get_scenePicPath()));
    QImage image;
    if (local.isEmpty() || !ImageFile::tryLoad(local, image))
        return;
    int handle = 0;
    for (auto it = d->iauChannelMap.cbegin(); it != d->iauChannelMap.cend(); ++it)
        if (std::find(it.value().begin(), it.value().end(), d->currentInfo.get_channelId()) != it.value().end())
            handle = it.key();
    d->bigImageWidget->setImageData(d->currentInfo, 0, handle);
}
