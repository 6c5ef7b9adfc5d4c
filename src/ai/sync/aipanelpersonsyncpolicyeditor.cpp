#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/sync/aipanelpersonsyncpolicy_p.h"

// ---------------------------------------------------------------------------
// The editor.

void AIPanelPersonSyncPolicy::slot_addPolicy()
{
    m_isAdding = true;
    m_currentPolicyId.clear();
    const QString name = panelsync::tr_("TK_NewPolicy") + QString::number(m_newPolicyIndex);
    m_policyName->setText(name + QLatin1Char('*'));
    m_name->setText(name);
    m_selectLib->setChecked(false);
    showEditor(true);
    m_delete->hide();
    ClientRequest::cancel(m_pageTicket);
    m_pageTicket = 0;
    m_table->cleanDatas();
    d->rowSyncInfos.clear();
    m_pageTool->setPageInfo(0, 1, m_pageTool->getCurPageSize(), 0);
    m_policyTree->clearSelection();
    m_policyTree->setCurrentIndex(QModelIndex());
    loadDeviceTree();
}

QString AIPanelPersonSyncPolicy::refusalText(int code, const QString &fallback) const
{
    switch (code) {
    case TelvarError::AlreadyExists:
        return panelsync::tr_("TK_DeviceInOtherPolicy");
    case TelvarError::DeviceUnreachable:
        return panelsync::tr_("TK_PolicyDeviceUnusable");
    case TelvarError::NotFound:
        return panelsync::tr_("TK_PolicyTargetNotFound");
    default:
        return fallback;
    }
}

void AIPanelPersonSyncPolicy::slot_apply()
{
    if (!verifyLineEditText(m_name))
        return;
    const QString name = m_name->text().trimmed();
    if (m_currentPolicyId.isEmpty()) {
        for (const auto &entry : m_policyNames) {
            if (QString::fromStdString(entry.second) == name) {
                setTips(panelsync::tr_("TK_SamePolicyName"), 2);
                return;
            }
        }
    }
    const QVector<NODE> checked = m_deviceTree->getItemDataChecked();
    if (checked.isEmpty()) {
        setTips(panelsync::tr_("TK_NoSelectedDevices"), 2);
        return;
    }
    ST_MSGDeviceArchvieSyncStrategy record;
    record.strategyId = telvar::kUnsetInt;
    record.syncMode = 2;
    record.strategyName = name.toStdString();
    for (const NODE &n : checked) {
        if (n.type == NodeTypeOrganisation || n.type == NodeTypeUnknown)
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesById(n.id);
        if (device && (device->get_device_state() == 3 || device->get_device_state() == 14))
            continue;
        if (device)
            record.deviceUidList.push_back(device->get_device_uid());
    }
    if (record.deviceUidList.empty()) {
        setTips(panelsync::tr_("TK_NoSelectedDevices"), 1);
        return;
    }
    QVector<NODE> groups;
    m_groupTree->getItemDataChecked(groups);
    for (const NODE &n : groups)
        record.personGroupIdList.push_back(n.id);
    if (record.personGroupIdList.empty()) {
        setTips(panelsync::tr_("TK_NoSelectedGroup"), 1);
        return;
    }
    ++d->changes;
    auto failed = [this](const ClientRequestError &error) {
        --d->changes;
        // The editor keeps what was entered.
        setTips(refusalText(error.code(), error.text()), 2);
        Q_EMIT changeAnswered(false);
    };
    if (m_isAdding) {
        TelvarAddDeviceArchiveSyncStrategyRequestMessage request;
        request.setDeviceArchvieSyncStrategy(record);
        DAXPanelFaceLibManager::instance()->send<TelvarAddDeviceArchiveSyncStrategyResponseMessage>(
                request, this,
                [this, record](TelvarAddDeviceArchiveSyncStrategyResponseMessage &answer) {
                    --d->changes;
                    const int id = answer.get_strategy_id();
                    m_isAdding = false;
                    m_currentPolicyId = QString::number(id);
                    m_policyNames[id] = record.get_strategyName();
                    NODE n;
                    n.id = id;
                    n.uid = m_currentPolicyId;
                    n.name = QString::fromStdString(record.get_strategyName());
                    n.type = NodeTypeLibrary;
                    n.topLevel = true;
                    n.icon = QStringLiteral(":images/home/charts/tree_dot.png");
                    m_policyTree->appendItemData(QVector<NODE>{n}, true);
                    m_policyTree->setCurrentItemTo(n.uid);
                    m_policyTree->setSelectedNode(n.uid);
                    m_policyName->setText(n.name);
                    m_delete->show();
                    ++m_newPolicyIndex;
                    m_policyDevices[id] = record.get_deviceUidList();
                    m_policyGroups[id] = record.get_personGroupIdList();
                    panelsync::logSync(LogKind::AddSyncStrategy, QString::fromStdString(record.get_strategyName()));
                    setTips(panelsync::tr_("TK_AddPolicySuccess"), 1);
                    slot_goToPage(1, m_pageTool->getCurPageSize());
                    Q_EMIT changeAnswered(true);
                },
                failed);
        return;
    }
    record.strategyId = m_currentPolicyId.toInt();
    TelvarSetDeviceArchiveSyncStrategyRequestMessage request;
    request.setDeviceArchvieSyncStrategy(record);
    DAXPanelFaceLibManager::instance()->send<TelvarSetDeviceArchiveSyncStrategyResponseMessage>(
            request, this,
            [this, record](TelvarSetDeviceArchiveSyncStrategyResponseMessage &) {
                --d->changes;
                const int id = record.get_strategyId();
                const auto named = m_policyNames.find(id);
                if (named != m_policyNames.end() && named->second != record.get_strategyName()) {
                    named->second = record.get_strategyName();
                    NODE current;
                    if (m_policyTree->getCurrentItemData(current)) {
                        current.name = QString::fromStdString(record.get_strategyName());
                        m_policyTree->updateNode(QVector<NODE>{current});
                    }
                }
                m_policyDevices[id] = record.get_deviceUidList();
                m_policyGroups[id] = record.get_personGroupIdList();
                panelsync::logSync(LogKind::ModifySyncStrategy, QString::fromStdString(record.get_strategyName()));
                setTips(panelsync::tr_("TK_ModifyPolicySuccess"), 1);
                slot_goToPage(1, m_pageTool->getCurPageSize());
                Q_EMIT changeAnswered(true);
            },
            failed);
}

void AIPanelPersonSyncPolicy::slot_deletePolicy()
{
    if (m_currentPolicyId.isEmpty()) {
        setTips(panelsync::tr_("TK_SelectPolicy"), 2);
        return;
    }
    const int id = m_currentPolicyId.toInt();
    TelvarDelDeviceArchiveSyncStrategyRequestMessage request;
    request.setStrategyIDList({id});
    ++d->changes;
    const auto named = m_policyNames.find(id);
    const QString deletedName = named != m_policyNames.end() ? QString::fromStdString(named->second) : QString::number(id);
    DAXPanelFaceLibManager::instance()->send<TelvarDelDeviceArchiveSyncStrategyResponseMessage>(
            request, this,
            [this, id, deletedName](TelvarDelDeviceArchiveSyncStrategyResponseMessage &) {
                --d->changes;
                panelsync::logSync(LogKind::DeleteSyncStrategy, deletedName);
                m_policyName->clear();
                m_name->clear();
                ClientRequest::cancel(m_pageTicket);
                m_pageTicket = 0;
                m_table->cleanDatas();
                d->rowSyncInfos.clear();
                m_pageTool->setPageInfo(0, 1, m_pageTool->getCurPageSize(), 0);
                showEditor(false);
                m_policyDevices.erase(id);
                m_policyGroups.erase(id);
                m_policyNames.erase(id);
                QVector<NODE> all;
                m_policyTree->getAllItemData(all);
                const QString uid = QString::number(id);
                int at = -1;
                for (int i = 0; i < all.size(); ++i)
                    if (all.at(i).uid == uid) {
                        at = i;
                        break;
                    }
                m_currentPolicyId.clear();
                if (at >= 0) {
                    m_policyTree->removeNode(QVector<NODE>{all.at(at)});
                    all.remove(at);
                }
                if (!all.isEmpty()) {
                    // The strategy after the deleted one, or the first when it was the last.
                    const NODE next = at >= 0 && at < all.size() ? all.at(at) : all.first();
                    m_policyTree->setCurrentItemTo(next.uid);
                    slot_treeItemClicked(next);
                } else {
                    loadDeviceTree();
                }
                Q_EMIT changeAnswered(true);
            },
            [this](const ClientRequestError &error) {
                --d->changes;
                setTips(error.text(), 2);
                Q_EMIT changeAnswered(false);
            });
}

void AIPanelPersonSyncPolicy::slot_treeItemClicked(const NODE &node)
{
    showEditor(true);
    m_delete->show();
    m_isAdding = false;
    if (node.uid == m_currentPolicyId)
        return;
    m_currentPolicyId = node.uid;
    m_policyName->setText(node.name);
    m_name->setText(node.name);
    m_policyTree->setCurrentItemTo(node.uid);
    loadDeviceTree();
    if (!m_currentPolicyId.isEmpty())
        slot_goToPage(1, m_pageTool->getCurPageSize());
}

void AIPanelPersonSyncPolicy::slot_deviceInfoChanged(const TelvarDevice &device, TelvarOperatorType operation)
{
    qDebug() << "AIPanelPersonSyncPolicy::slotDeviceInfoChanged ";
    if (!isEligible(device))
        return;
    const QVector<NODE> nodes = addDevicesNodes({device}, checkedDevicesOf(m_currentPolicyId));
    if (nodes.isEmpty())
        return;
    if (operation == TelvarOperatorAdd)
        m_deviceTree->appendItemData(nodes, false);
    else if (operation == TelvarOperatorDelete)
        m_deviceTree->removeNode(nodes);
    else if (operation == TelvarOperatorModify)
        m_deviceTree->updateNode(nodes);
}

void AIPanelPersonSyncPolicy::slot_stateChanged(int state)
{
    m_groupTree->setLinkageCheck(state != 0);
}
