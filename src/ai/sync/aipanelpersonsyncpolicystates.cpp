#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/sync/aipanelpersonsyncpolicy_p.h"

// ---------------------------------------------------------------------------
// The state list.

ZNTableRow AIPanelPersonSyncPolicy::stateRowOf(const ST_MSGDeviceArchvieSyncInfo &info, int n)
{
    const TelvarDevice *device = SessionDevices::getDevicesByUid(info.get_deviceUid());
    ZNTableData number;
    number.isKey = true;
    number.text = QString::number(n);
    number.key = number.text;
    ZNTableData name;
    name.text = device ? QString::fromStdString(device->get_device_name()) : QString();
    ZNTableData group;
    group.text = syncstate::groupText(panelsync::isFacePanel(device), info.get_vecDevArchiveGroupNameList(), true);
    const syncstate::StateText state =
            syncstate::syncStateText(info.get_syncState(), QString::fromStdString(info.get_stateDetail()), true);
    ZNTableData stateCell;
    stateCell.labelText = state.text;
    stateCell.viewLink = state.failed;
    return {number, name, group, stateCell, ZNTableData()};
}

void AIPanelPersonSyncPolicy::slot_goToPage(int pageNum, int pageSize)
{
    m_table->cleanDatas();
    d->rowSyncInfos.clear();
    ClientRequest::cancel(m_pageTicket);
    m_pageTicket = 0;
    if (m_currentPolicyId.isEmpty()) {
        Q_EMIT statesLoaded();
        return;
    }
    const auto page = syncstate::clampAtLeast(pageNum, pageSize, 20);
    qDebug() << "AIPanelPersonSyncPolicy::slot_goToPage req: pageNum " << page.first << " pageSize " << page.second;
    TelvarGetDeviceArchiveSyncInfoRequestMessage request;
    request.strategyId = m_currentPolicyId.toInt();
    request.page_no = page.first;
    request.page_size = page.second;
    m_pageTicket = DAXPanelFaceLibManager::instance()->send<TelvarGetDeviceArchiveSyncInfoResponseMessage>(
            request, this,
            [this, page](TelvarGetDeviceArchiveSyncInfoResponseMessage &answer) {
                m_pageTicket = 0;
                QVector<ZNTableRow> rows;
                int index = 0;
                for (ST_MSGDeviceArchvieSyncInfo info : answer.get_infos()) {
                    const int n = syncstate::rowNumber(page.first, page.second, index++);
                    rows.append(stateRowOf(info, n));
                    if (panelsync::isFacePanel(SessionDevices::getDevicesByUid(info.get_deviceUid())))
                        info.vecDevArchiveGroupNameList = {panelsync::tr_("TK_WhiteName").toStdString()};
                    d->rowSyncInfos.insert(n, info);
                }
                m_table->updateDatas(rows);
                const PageInfo &info = DAXPanelFaceLibManager::instance()->pageInfo();
                qDebug() << "slotGoToPage resp: pageNum " << info.curPage << " pageSize " << info.pageSize
                         << " pageCount " << info.totalPage;
                updatePageTool();
                Q_EMIT statesLoaded();
            },
            [this](const ClientRequestError &error) {
                m_pageTicket = 0;
                setTips(error.text(), 2);
                Q_EMIT statesLoaded();
            });
}

void AIPanelPersonSyncPolicy::updatePageTool()
{
    const PageInfo &page = DAXPanelFaceLibManager::instance()->pageInfo();
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(page.totalPage, page.curPage, page.pageSize, page.totalCount);
    m_pageTool->setOtherPageInfo(page.otherA, page.otherB);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPanelPersonSyncPolicy::slot_goToPage);
}

void AIPanelPersonSyncPolicy::slot_syncDeviceArchiveStateNotify(
        const TelvarSyncDeviceArchiveStateNotificationMessage &notify)
{
    ST_MSGDeviceArchvieSyncInfo info = notify.get_info();
    const TelvarDevice *device = SessionDevices::getDevicesByUid(info.get_deviceUid());
    const QString group = syncstate::groupText(panelsync::isFacePanel(device), info.get_vecDevArchiveGroupNameList(), true);
    if (panelsync::isFacePanel(device))
        info.vecDevArchiveGroupNameList = {panelsync::tr_("TK_WhiteName").toStdString()};
    if (info.get_strategyId() != telvar::kUnsetInt && QString::number(info.get_strategyId()) != m_currentPolicyId)
        return;
    for (auto it = d->rowSyncInfos.begin(); it != d->rowSyncInfos.end(); ++it) {
        if (it->get_deviceUid() != info.get_deviceUid())
            continue;
        it->stateDetail = info.get_stateDetail();
        it->vecDevArchiveGroupNameList = info.get_vecDevArchiveGroupNameList();
        const syncstate::StateText state =
                syncstate::syncStateText(info.get_syncState(), QString::fromStdString(info.get_stateDetail()), true);
        const int row = m_table->getRowIndexByUUID(QString::number(it.key()));
        if (row >= 0) {
            m_table->updateCellData(row, panelsync::kColumnGroup, group);
            m_table->setStateCell(row, panelsync::kColumnState, state.text, state.failed);
        }
        return;
    }
}

void AIPanelPersonSyncPolicy::slot_operatorButtonClicked(ZNOperatorType type, QString dataId)
{
    qDebug() << "AIPanelPersonSyncPolicy::slot_operatorButtonClicked: " << type << " dataId " << dataId;
    const auto it = d->rowSyncInfos.constFind(dataId.toInt());
    if (type == ZNOperatorEdit) {
        // Only a row with a record opens the dialog, never with another row's.
        if (it == d->rowSyncInfos.constEnd())
            return;
        if (!m_syncToGroupDialog) {
            m_syncToGroupDialog = new FormSyncToGroup(this);
            connect(m_syncToGroupDialog, &FormSyncToGroup::saveSyncGroup, this,
                    &AIPanelPersonSyncPolicy::slot_saveSyncGroup);
        }
        m_syncToGroupDialog->setSyncInfo(m_currentPolicyId, dataId, it.value());
        m_syncToGroupDialog->showZNDialog();
    } else if (type == ZNOperatorSyncAgain) {
        if (it == d->rowSyncInfos.constEnd())
            return;
        auto *loading = new ZNLoaddingWidget(this, true);
        loading->start(0);
        TelvarSetDeviceArchiveSyncInfoRequestMessage request;
        request.strategyId = m_currentPolicyId.toInt();
        request.syncOperation = 2;
        request.setDeviceArchvieSyncInfo(it.value());
        ++d->changes;
        const auto named = m_policyNames.find(m_currentPolicyId.toInt());
        const QString logText = panelsync::strategyDeviceText(
                named != m_policyNames.end() ? QString::fromStdString(named->second) : m_currentPolicyId,
                it.value().get_deviceUid());
        DAXPanelFaceLibManager::instance()->send<TelvarSetDeviceArchiveSyncInfoResponseMessage>(
                request, this,
                [this, dataId, loading, logText](TelvarSetDeviceArchiveSyncInfoResponseMessage &) {
                    --d->changes;
                    panelsync::logSync(LogKind::SyncAgain, logText);
                    loading->stop();
                    loading->deleteLater();
                    const int row = m_table->getRowIndexByUUID(dataId);
                    if (row >= 0) {
                        const syncstate::StateText waiting = syncstate::syncStateText(1, QString(), true);
                        m_table->setStateCell(row, panelsync::kColumnState, waiting.text, false);
                    }
                    Q_EMIT changeAnswered(true);
                },
                [this, loading](const ClientRequestError &error) {
                    --d->changes;
                    loading->stop();
                    loading->deleteLater();
                    setTips(error.text(), 2);
                    Q_EMIT changeAnswered(false);
                });
    }
}

void AIPanelPersonSyncPolicy::slot_saveSyncGroup(int strategyId, const QString &dataId,
                                                 const ST_MSGDeviceArchvieSyncInfo &info)
{
    TelvarSetDeviceArchiveSyncInfoRequestMessage request;
    request.strategyId = strategyId;
    request.syncOperation = 1;
    request.setDeviceArchvieSyncInfo(info);
    ++d->changes;
    const auto named = m_policyNames.find(strategyId);
    QString logText = panelsync::strategyDeviceText(
            named != m_policyNames.end() ? QString::fromStdString(named->second) : QString::number(strategyId),
            info.get_deviceUid());
    if (!info.get_vecDevArchiveGroupNameList().empty())
        logText += QLatin1Char('_') + QString::fromStdString(info.get_vecDevArchiveGroupNameList().front());
    DAXPanelFaceLibManager::instance()->send<TelvarSetDeviceArchiveSyncInfoResponseMessage>(
            request, this,
            [this, dataId, info, logText](TelvarSetDeviceArchiveSyncInfoResponseMessage &) {
                --d->changes;
                panelsync::logSync(LogKind::SetSyncTarget, logText);
                const auto it = d->rowSyncInfos.find(dataId.toInt());
                if (it != d->rowSyncInfos.end()) {
                    it->vecDevArchiveGroupNameList = info.get_vecDevArchiveGroupNameList();
                    it->groupMode = info.get_groupMode();
                    if (info.get_groupMode() == 2 && !info.get_vecDevArchiveGroupNameList().empty())
                        it->groupName = info.get_vecDevArchiveGroupNameList().front();
                    const int row = m_table->getRowIndexByUUID(dataId);
                    if (row >= 0 && !info.get_vecDevArchiveGroupNameList().empty())
                        m_table->updateCellData(row, panelsync::kColumnGroup,
                                                QString::fromStdString(info.get_vecDevArchiveGroupNameList().front()));
                }
                Q_EMIT changeAnswered(true);
            },
            [this](const ClientRequestError &error) {
                --d->changes;
                setTips(refusalText(error.code(), error.text()), 2);
                Q_EMIT changeAnswered(false);
            });
}

void AIPanelPersonSyncPolicy::slot_viewFail(const QString &dataId)
{
    if (!m_objViewFailedLog)
        m_objViewFailedLog = new FormViewFailedLog(this);
    const auto it = d->rowSyncInfos.constFind(dataId.toInt());
    if (it == d->rowSyncInfos.constEnd())
        return;
    const TelvarDevice *device = SessionDevices::getDevicesByUid(it->get_deviceUid());
    if (!device) {
        setTips(panelsync::tr_("TK_DeviceNotExist"), 1);
        return;
    }
    m_objViewFailedLog->setSyncDevice(it->get_strategyId(), QString::fromStdString(it->get_deviceUid()),
                                      QString::fromStdString(device->get_device_name()));
    // Open already for another device, it loads this one's first page.
    if (m_objViewFailedLog->isVisible())
        m_objViewFailedLog->slot_goToPage(1, m_objViewFailedLog->pageTool()->getCurPageSize());
    m_objViewFailedLog->showZNDialog();
}

#include "moc_aipanelpersonsyncpolicy.cpp"
