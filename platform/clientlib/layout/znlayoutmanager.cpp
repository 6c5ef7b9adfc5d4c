/*
 * Carries saved layouts between the pages' ZNLayoutInfo and the server's TelvarLayout records. A
 * request method fills a message, sends it through sendRequest on the current client handle and
 * returns the code; fromRecord and toRecord convert at the border. In the other direction
 * DaxNotifier hands messages to onNotification, which turns layout changes into signals: adds on
 * DAXClientLayoutManager, changes and deletions on ZNLayoutManager. Both managers are singletons,
 * and asking for the first also creates the second, since its constructor makes the connection to
 * the notifier.
 */
#include "clientlib/layout/znlayoutmanager.h"

#include "clientlib/core/clientsession.h"
#include "message/layoutmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

namespace {

// Logs a failure under the operation's name and hands the code back unchanged, so callers only
// compare it with 0.
int sendRequest(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response)
{
    const int code = DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response);
    if (code != 0)
        qWarning().noquote() << "ZNLayoutManager::" << operation << "failed:" << code;
    return code;
}

} // namespace

ZNLayoutManager *ZNLayoutManager::getInstance()
{
    static ZNLayoutManager *manager = new ZNLayoutManager;
    return manager;
}

ZNLayoutManager::ZNLayoutManager()
{
    // Queued connections look argument types up by name at run time, so each type is registered
    // under the spelling the signals use.
    qRegisterMetaType<ZNLayoutInfo>("ZNLayoutInfo");
    qRegisterMetaType<LayoutinfoStruct>("LayoutinfoStruct");
    qRegisterMetaType<QVector<ZNLayoutInfo>>("QVector<ZNLayoutInfo>");
    qRegisterMetaType<QVector<LayoutinfoStruct>>("QVector<LayoutinfoStruct>");
    connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this, &ZNLayoutManager::onNotification);
}

ZNLayoutInfo ZNLayoutManager::fromRecord(const TelvarLayout &record)
{
    ZNLayoutInfo info;
    info.setLayoutId(record.get_id());
    info.setLayoutName(record.get_layout_name());
    info.setLayoutModel(record.get_layout_model());
    info.setPollingTime(record.get_polling_time());
    QVector<LayoutinfoStruct> channels;
    channels.reserve(int(record.get_channels().size()));
    for (const TelvarLayoutChannel &c : record.get_channels())
        channels.append({c.get_channel_id(), c.get_window_no(), QString::fromStdString(c.get_channel_name())});
    info.setLayoutChannelList(channels);
    return info;
}

TelvarLayout ZNLayoutManager::toRecord(const ZNLayoutInfo &layout)
{
    TelvarLayout record;
    // A layout never saved has id -1 and is sent with the unset value instead; ids from 0 up go as
    // they are.
    record.set_id(layout.getLayoutId() < 0 ? telvar::kUnsetInt : layout.getLayoutId());
    record.set_layout_name(layout.getLayoutName());
    record.set_layout_model(layout.getLayoutModel());
    record.set_polling_time(layout.getPollingTime());
    std::vector<TelvarLayoutChannel> channels;
    for (const LayoutinfoStruct &c : layout.getLayoutChannelList()) {
        TelvarLayoutChannel channel;
        channel.set_channel_id(c.channelId);
        channel.set_window_no(c.windowId);
        channel.set_channel_name(c.channelName.toStdString());
        channels.push_back(channel);
    }
    record.set_channels(channels);
    return record;
}

int ZNLayoutManager::getLayout(QVector<ZNLayoutInfo> &layouts)
{
    TelvarGetLayoutRequestMessage request;
    TelvarGetLayoutResponseMessage response;
    const int code = sendRequest("getLayout", request, response);
    if (code != 0)
        return code;
    // Cleared only after success, so a failed call leaves the caller's list as it was.
    layouts.clear();
    for (const TelvarLayout &record : response.get_layouts())
        layouts.append(fromRecord(record));
    return 0;
}

int ZNLayoutManager::addLayout(ZNLayoutInfo &layout, const int &functionId)
{
    TelvarAddLayoutRequestMessage request;
    request.set_layout(toRecord(layout));
    request.set_function_id(functionId);
    TelvarAddLayoutResponseMessage response;
    const int code = sendRequest("addLayout", request, response);
    // With the id stored, the same object passes the check in updateLayout; after a failure it
    // keeps its old id.
    if (code == 0)
        layout.setLayoutId(response.get_id());
    return code;
}

int ZNLayoutManager::updateLayout(ZNLayoutInfo &layout)
{
    // A negative id marks a layout the server does not know, so the call ends here without a
    // request.
    if (layout.getLayoutId() < 0)
        return TelvarError::InvalidParam;
    TelvarModifyLayoutRequestMessage request;
    request.set_layout(toRecord(layout));
    TelvarModifyLayoutResponseMessage response;
    return sendRequest("updateLayout", request, response);
}

int ZNLayoutManager::deleteLayout(QVector<ZNLayoutInfo> &layouts)
{
    TelvarDelLayoutRequestMessage request;
    std::vector<int> ids;
    for (const ZNLayoutInfo &layout : layouts)
        ids.push_back(layout.getLayoutId());
    // Only the ids travel; the other fields of the layouts play no part in the deletion.
    request.set_list_id(ids);
    TelvarDelLayoutResponseMessage response;
    return sendRequest("deleteLayout", request, response);
}

void ZNLayoutManager::onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message)
{
    // Notices for a handle other than the current session's are dropped.
    if (clientHandle != ClientSession::getCurClientHandle())
        return;
    // The cast gives null both for a null message and for another kind of notice, so one test
    // covers both.
    const auto *notice = dynamic_cast<const TelvarLayoutChangeNotifyMessage *>(message.data());
    if (!notice)
        return;
    QVector<ZNLayoutInfo> layouts;
    for (const TelvarLayout &record : notice->get_layouts())
        layouts.append(fromRecord(record));
    // Adds and changes emit one signal per layout, a deletion one signal with the whole list.
    // Other operator types emit nothing.
    switch (notice->get_operator_type()) {
    case TelvarOperatorAdd:
        for (ZNLayoutInfo &layout : layouts)
            Q_EMIT DAXClientLayoutManager::instance()->addLayoutInfo(layout, notice->get_function_id());
        break;
    case TelvarOperatorModify:
        for (const ZNLayoutInfo &layout : layouts)
            Q_EMIT updateLayoutInfo(layout);
        break;
    case TelvarOperatorDelete:
        Q_EMIT deleteLayoutInfo(layouts);
        break;
    }
}

DAXClientLayoutManager *DAXClientLayoutManager::instance()
{
    static DAXClientLayoutManager *manager = new DAXClientLayoutManager;
    // The add notices come from the layout manager's listener.
    ZNLayoutManager::getInstance();
    return manager;
}
