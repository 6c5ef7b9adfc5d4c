/*
 * Edits which channels belong to which window of a layout: the model is split into rectangles, and
 * one cell is built per rectangle, keyed by window number from 1. Drops, addChannels and a stored
 * layout all place channels through appendRow, which gives the row a (channel id, window number)
 * pair and notes the id in m_placedIds. getChannelList later reads the pairs back from the rows,
 * so rows and m_placedIds have to be emptied together, as clearWindows and clearChannels do.
 */
#include "video/layoutwindow.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "video/layoutsubwin.h"

#include <QtCore/QMimeData>
#include <QtCore/QPair>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>

namespace {

using ChannelPair = QPair<int, int>; // channel id, window number

} // namespace

LayoutWindow::LayoutWindow(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("LayoutWindow"));
    setAcceptDrops(true);
    initForm();
}

void LayoutWindow::initForm()
{
    // The device tree's drags carry NODE records.
    qRegisterMetaType<NODE>("Node");
    m_selectedWindow = 1;
}

void LayoutWindow::clearWindows()
{
    // A cell leaves the grid at once but is deleted from the event loop, so one whose signal led
    // here can still finish its handler.
    for (LayoutSubWin *c : qAsConst(m_cells)) {
        c->hide();
        c->setParent(nullptr);
        c->deleteLater();
    }
    m_cells.clear();
    m_layoutModel = -1;
    m_placedIds.clear();
}

void LayoutWindow::buildCells(int model)
{
    clearWindows();
    // Set after clearWindows, which resets the model to -1. A negative model gives no rectangles
    // and so no cells.
    m_layoutModel = model;
    m_rects.clear();
    // The cells are children: their rectangles are in the grid's own
    // coordinates, whatever the grid's place in its parent.
    if (model >= 0)
        BaseHelper::getInstance()->splitForm(model, rect(), m_rects);
    for (int windowId = 1; windowId <= m_rects.size(); ++windowId) {
        auto *c = new LayoutSubWin(this);
        c->setWindowId(windowId);
        c->createChildren();
        c->setEditable(true);
        connect(c, &LayoutSubWin::removeChannel, this, &LayoutWindow::slot_removeChannel);
        connect(c, &LayoutSubWin::subWinClicked, this, &LayoutWindow::slotSubWinClicked);
        c->show();
        m_cells.insert(windowId, c);
    }
    placeCells();
    m_selectedWindow = 1;
}

void LayoutWindow::placeCells()
{
    if (m_cells.size() != m_rects.size())
        return;
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        if (!m_rects.contains(it.key()))
            continue;
        it.value()->setGeometry(m_rects.value(it.key()));
        it.value()->show();
    }
}

void LayoutWindow::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    if (m_layoutModel < 0)
        return;
    BaseHelper::getInstance()->splitForm(m_layoutModel, rect(), m_rects);
    placeCells();
}

void LayoutWindow::slot_setLayoutModel(int p_nLayoutType)
{
    // Choosing the current model again empties its cells and makes them editable instead of
    // building new ones.
    if (p_nLayoutType == m_layoutModel) {
        clearChannels(true);
        return;
    }
    buildCells(p_nLayoutType);
}

void LayoutWindow::setCellsEditable(bool editable)
{
    for (LayoutSubWin *c : qAsConst(m_cells))
        c->setEditable(editable);
}

void LayoutWindow::clearChannels(bool editable)
{
    m_placedIds.clear();
    for (LayoutSubWin *c : qAsConst(m_cells)) {
        c->clearRows();
        c->setEditable(editable);
    }
}

void LayoutWindow::appendRow(LayoutSubWin *c, int channelId, const QString &name)
{
    // The number shown is the row count before insertion plus one: a cell with two rows gets
    // "3:name" at index 2. The five-row limit is not checked here, so addChannels and dropEvent
    // test rowCount first. Duplicates are not checked either: an id placed twice is listed twice.
    m_placedIds.append(channelId);
    const int row = c->insertRow(c->rowCount(), QStringLiteral("%1:%2").arg(c->rowCount() + 1).arg(name));
    c->setRowData(row, QVariant::fromValue(ChannelPair(channelId, c->windowId())));
}

void LayoutWindow::showMaxDeviceCount()
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_MaxDeviceCount"), this, 3);
}

void LayoutWindow::slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannelList, int nLayoutMode,
                                           bool p_bEnabled)
{
    if (nLayoutMode != m_layoutModel)
        buildCells(nLayoutMode);
    // Comes after the rebuild, which makes new cells editable, so that p_bEnabled holds for the
    // cells shown.
    clearChannels(p_bEnabled);
    for (const LayoutinfoStruct &entry : qAsConst(p_vecChannelList)) {
        LayoutSubWin *c = m_cells.value(entry.windowId);
        if (!c)
            break;
        appendRow(c, entry.channelId, entry.channelName);
    }
}

void LayoutWindow::slot_removeChannel(QVariant p_data)
{
    // Just the first match goes, so an id placed in two windows stays listed for the row that
    // remains.
    const int index = m_placedIds.indexOf(p_data.value<ChannelPair>().first);
    if (index >= 0)
        m_placedIds.remove(index);
}

void LayoutWindow::slotSubWinClicked(int windId)
{
    if (windId == m_selectedWindow)
        return;
    if (LayoutSubWin *previous = m_cells.value(m_selectedWindow))
        previous->setSelected(false);
    m_selectedWindow = windId;
    if (LayoutSubWin *c = m_cells.value(windId))
        c->setSelected(true);
}

void LayoutWindow::addChannels(const std::vector<TelvarChannel> &channels, bool byDoubleClick)
{
    const int n = m_cells.size();
    // Once the last window is selected, the next double click starts over at window 1.
    if (byDoubleClick && m_selectedWindow == n && n > 0) {
        if (LayoutSubWin *last = m_cells.value(n))
            last->setSelected(false);
        m_selectedWindow = 1;
    }
    const int s = m_selectedWindow;
    std::size_t k = 0;
    // A pass gives at most one channel to each window from s to the last, and pass p takes windows
    // with no more than p rows, so the emptiest fill first. With four empty windows, window 2
    // selected and five channels, pass 0 fills 2, 3 and 4, and pass 1 adds a second row to 2 and
    // 3. Windows before s get nothing.
    for (int pass = 0; k < channels.size(); ++pass) {
        // After pass 4 the windows from s on are full: channels left over are dropped, those
        // placed stay.
        if (pass > kMaxChannelsPerWindow - 1) {
            showMaxDeviceCount();
            return;
        }
        for (int windowId = s; windowId <= n; ++windowId) {
            LayoutSubWin *c = m_cells.value(windowId);
            if (!c)
                return;
            if (c->rowCount() > pass || c->rowCount() >= kMaxChannelsPerWindow)
                continue;
            const TelvarChannel &channel = channels.at(k);
            appendRow(c, channel.get_id(), QString::fromStdString(channel.get_channel_name()));
            ++k;
            if (byDoubleClick && windowId != m_selectedWindow) {
                if (LayoutSubWin *previous = m_cells.value(m_selectedWindow))
                    previous->setSelected(false);
                m_selectedWindow = windowId;
                c->setSelected(true);
            } else if (byDoubleClick) {
                c->setSelected(true);
            }
            if (k == channels.size())
                return;
        }
    }
}

bool LayoutWindow::getChannelList(QVector<LayoutinfoStruct> &channels)
{
    channels.clear();
    for (LayoutSubWin *c : qAsConst(m_cells)) {
        for (const QVariant &data : c->rowDataList()) {
            LayoutinfoStruct entry;
            if (data.canConvert<ChannelPair>()) {
                const ChannelPair pair = data.value<ChannelPair>();
                entry.channelId = pair.first;
                entry.windowId = pair.second;
            }
            channels.append(entry);
        }
    }
    if (channels.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeviceNull"), this, 3);
        return false;
    }
    return true;
}

void LayoutWindow::acceptDrag(QDropEvent *event)
{
    // The dragged nodes travel in the colour slot of the mime data, so hasColor is the mark of
    // such a drag. One QDropEvent parameter serves enter and move alike, as both event classes
    // derive from it.
    if (event->source() != this && event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LayoutWindow::dragEnterEvent(QDragEnterEvent *event)
{
    acceptDrag(event);
}

void LayoutWindow::dragMoveEvent(QDragMoveEvent *event)
{
    acceptDrag(event);
}

void LayoutWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime || !mime->hasColor()) {
        event->ignore();
        return;
    }
    // A scroll bar or the delete button is not the cell.
    auto *c = qobject_cast<LayoutSubWin *>(childAt(event->pos()));
    if (!c) {
        event->ignore();
        return;
    }
    if (c->rowCount() >= kMaxChannelsPerWindow) {
        showMaxDeviceCount();
        event->ignore();
        return;
    }
    const QVariantList nodes = mime->colorData().toList();
    for (const QVariant &value : nodes) {
        const NODE node = value.value<NODE>();
        if (!DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount) || !node.object)
            return;
        // Tested again for each node, since the list itself can fill the cell: with three rows and
        // four nodes, two are added and the third brings the message.
        if (c->rowCount() >= kMaxChannelsPerWindow) {
            showMaxDeviceCount();
            return;
        }
        // static_cast checks nothing at run time: it relies on nodes that pass the test above
        // pointing to a TelvarChannel.
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        appendRow(c, channel->get_id(), QString::fromStdString(channel->get_channel_name()));
    }
    event->acceptProposedAction();
}
