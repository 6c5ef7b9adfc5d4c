#include "ai/fielded/formpersonfielded.h"
#include "ai/fielded/formpersonfielded_p.h"

// The attribute search page's search: the conditions read from the controls,
// the pages asked, the pushed results and the end of a search.

void FormPersonFielded::slotGoToPage(int pageNum, int pageSize)
{
    if (d->searching) {
        // The query button stops the running search.
        TelvarQueryCategoricalPropertyFaceRequestMessage none;
        startSearch(none);
        return;
    }
    setAllConditionsDisabled();
    d->exporting = false;
    d->exportButton->setEnabled(false);
    d->query->setText(AppLanguageTr::translate("TK_StopQuery"));
    // The channels' analysis servers are read from what the client knows of
    // them: at once when known, else once they have been asked.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, pageNum, pageSize] {
        if (!d->searching)
            goToPageNow(pageNum, pageSize);
    });
}

void FormPersonFielded::goToPageNow(int pageNum, int pageSize)
{
    const int code = getIAUAndChannelsSelected();
    if (code != 0) {
        refuse(code);
        setConditionsEnabled(true);
        d->query->setText(AppLanguageTr::translate("TK_Search"));
        return;
    }
    d->curPage = std::max(1, pageNum);
    d->pageSize = pageSize > 0 ? pageSize : 50;
    sendQuery(d->curPage, d->pageSize);
}

int FormPersonFielded::getIAUAndChannelsSelected()
{
    d->iauChannelMap.clear();
    const QVector<NODE> checked = d->tree->getItemDataChecked();
    if (checked.isEmpty())
        return 1;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    bool anyChannel = false;
    for (const NODE &node : checked) {
        QElapsedTimer took;
        took.start();
        const bool channelNode = DeviceTreeNodes::isSignalChannelDvice(node.type)
                || (int(node.type) == 14 && node.uid.split(QLatin1Char('#')).size() == 3);
        if (!channelNode)
            continue;
        anyChannel = true;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        const std::string iau = device && device->get_iau_id() > 0 ? ai->iauUidOfServer(device->get_iau_id())
                                                                   : std::string();
        // A handle of 0 or below is no server.
        const long handle = iau.empty() ? 0 : ai->getIAUServerHandle(iau);
        if (handle <= 0) {
            qWarning().noquote() << "getIAUAndChannelsSelected channel mis iau info"
                                 << (channel ? QString::fromStdString(channel->get_channel_name()) : node.name);
            continue;
        }
        d->iauChannelMap[int(handle)].push_back(channel->get_channel_uid());
        if (took.elapsed() > 3000)
            return 3;
    }
    if (!anyChannel)
        return 1;
    return d->iauChannelMap.isEmpty() ? 2 : 0;
}

ST_MSGQueryCategoricalPropertyFaceReq FormPersonFielded::conditionsFromControls() const
{
    ST_MSGQueryCategoricalPropertyFaceReq q;
    q.beginTime = d->shell->period()->startText();
    q.endTime = d->shell->period()->endText();
    q.stranger = d->stranger->isChecked() ? 1 : 0;
    q.registrar = d->registrar->isChecked() ? 1 : 0;
    if (d->filtered->isChecked()) {
        q.filterPerson = 1;
        if (d->filterQuality->isChecked())
            q.filterReasons.push_back(2);
        if (d->filterSize->isChecked())
            q.filterReasons.push_back(3);
        if (d->filterTemp->isChecked())
            q.filterReasons.push_back(4);
    } else {
        q.filterPerson = 0;
    }
    for (int i = 0; i < FieldedSliderCount; ++i)
        fillFieldedBounds(q, i, d->checks[i]->isChecked(), d->sliders[i]->lowerValue(), d->sliders[i]->upperValue(),
                          d->fahrenheit);
    q.maskState = !d->mask->isChecked()      ? telvar::kUnsetInt
                  : d->wearMask->isChecked() ? 1
                  : d->notWearMask->isChecked() ? 2
                                                : 0;
    for (auto it = d->iauChannelMap.cbegin(); it != d->iauChannelMap.cend(); ++it)
        q.channelUids.insert(q.channelUids.end(), it.value().begin(), it.value().end());
    return q;
}

void FormPersonFielded::sendQuery(int pageNum, int pageSize)
{
    d->queryInfo = conditionsFromControls();
    TelvarQueryCategoricalPropertyFaceRequestMessage request;
    request.setQueryInfo(d->queryInfo);
    request.pageNo = pageNum;
    request.pageSize = pageSize;
    request.totalNum = pageNum == 1 ? telvar::kUnsetInt : d->results->total();
    request.queryType = 1;
    startSearch(request);
}

void FormPersonFielded::startSearch(const TelvarQueryCategoricalPropertyFaceRequestMessage &request)
{
    d->pageTool->show();
    if (d->searching) {
        // What is still coming of the search is dropped; what came shows.
        d->results->stop();
        stopAnimation();
        showResults();
        setTips(AppLanguageTr::translate("TK_StopQuery"), 2);
        Q_EMIT searchEnded(d->results->rowCount());
        return;
    }
    clearResults();
    searchSnapFaceFromCMU(request);
}

void FormPersonFielded::clearResults()
{
    d->stack->setCurrentWidget(d->flowScroll);
    d->currentInfo = ST_MSGQueryCategoricalPropertyFaceNotify();
    clearCards();
    d->selectedCard = nullptr;
    clearValues();
    FileRequest::cancel(d->detailTicket);
    d->detailTicket = 0;
    startAnimation();
}

void FormPersonFielded::startAnimation()
{
    d->query->setText(AppLanguageTr::translate("TK_StopQuery"));
    d->searching = true;
    d->exporting = false;
    setAllConditionsDisabled();
    d->reset->setEnabled(false);
    d->exportButton->setEnabled(false);
    d->shell->cover(true);
    d->searchTimer->start(fielded::kFieldedSearchTimeoutMs);
}

void FormPersonFielded::stopAnimation()
{
    d->query->setText(AppLanguageTr::translate("TK_Search"));
    d->searching = false;
    d->searchTimer->stop();
    setConditionsEnabled(true);
    d->reset->setEnabled(true);
    d->shell->cover(false);
}

void FormPersonFielded::searchSnapFaceFromCMU(const TelvarQueryCategoricalPropertyFaceRequestMessage &request)
{
    d->results->search(request);
}

void FormPersonFielded::slot_processQueryCategoricalPropertyFaceNotify(
        std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> list, int total, bool endFlag)
{
    if (!d->searching || d->exporting)
        return;
    // From the first batch on the query button stops the search.
    d->query->setEnabled(true);
    setPageInfo(total);
    d->results->takeBatch(list, total, endFlag);
}

void FormPersonFielded::resultsEnded(quint64, AsyncSearchListModel::Ending ending, int code)
{
    if (!d->searching)
        return;
    if (ending == AsyncSearchListModel::Ending::Refused) {
        // Refused: the conditions stay, the prompt panel in front.
        d->stack->setCurrentWidget(d->tipWidget);
        stopAnimation();
        setTips(AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(code).text(), 3);
        d->query->setEnabled(true);
        Q_EMIT searchEnded(-1);
        return;
    }
    // Every result of the page is handled: the end batch came and nothing
    // is open, or the counted results reached the total.
    if (ending == AsyncSearchListModel::Ending::Finished)
        afterStopSearch(d->results->endedTotal());
}

void FormPersonFielded::afterStopSearch(int total)
{
    if (!d->searching)
        return;
    setPageInfo(total);
    stopAnimation();
    if (d->flow->getcount() > 0) {
        d->cardMap.clear();
        d->flow->removeAll();
    }
    if (total <= 0 || d->results->rowCount() == 0) {
        d->shell->showPlaceholder(QStringLiteral("TK_Norecords"));
    } else {
        showResults();
        d->exportButton->setEnabled(true);
    }
    Q_EMIT searchEnded(std::max(0, total));
}

void FormPersonFielded::slotSearchOutTime()
{
    if (!d->searching)
        return;
    d->results->stop();
    stopAnimation();
    showResults();
    setTips(AppLanguageTr::translate("TK_TimeOut"), 2);
    Q_EMIT searchEnded(d->results->rowCount());
}
