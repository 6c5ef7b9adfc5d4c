/*
 * Stores a whole layout record in the data of a row and has no index beside the rows, so lookups
 * by id or name scan the list from one end to the other. A record is changed by taking a copy out
 * of the row, altering it and writing it back with setData. Clicks and double clicks go out as
 * signals carrying the record. A drag packs the selected records into the mime data's colour slot,
 * and the drop handlers of another list unpack them, provided drops were enabled there.
 */
#include "video/kit/znlistwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/layout/znlayoutinfo.h"
#include "dm/devicerecords.h"
#include "video/kit/videoresources.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

ZnListWidget::ZnListWidget(QWidget *parent) : QListWidget(parent)
{
    VideoResources::init(); // the layout icons
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setAutoScroll(true);
    connect(this, &QListWidget::itemClicked, this, &ZnListWidget::slot_itemClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &ZnListWidget::slot_chgItemDoubleClicked);
}

ZnListWidget::~ZnListWidget()
{
    clearItems();
}

QString ZnListWidget::layoutIconPath(int layoutModel, bool playing)
{
    // Model 3 gives picture 4, so "tree_layout4.png" or, when playing, "tree_layout4_play.png".
    // Model 12 lies outside 1 to 8 and shares picture 1 with model 0.
    const int n = layoutModel >= 1 && layoutModel <= 8 ? layoutModel + 1 : 1;
    const QString picture = playing ? QStringLiteral("%1_play").arg(n) : QString::number(n);
    return QStringLiteral(":/images/home/common/tree/tree_layout%1.png").arg(picture);
}

QIcon ZnListWidget::layoutIcon(int layoutModel, bool playing)
{
    return QIcon(layoutIconPath(layoutModel, playing));
}

void ZnListWidget::addLayoutItem(const QVariant &record, const QString &text, const QIcon &icon, bool selected)
{
    auto *item = new QListWidgetItem(icon, text);
    item->setData(LayoutRole, record);
    item->setSizeHint(QSize(0, 50));
    // The list owns the item from here on. Selecting has to wait until now, because an item that
    // belongs to no list ignores setSelected.
    addItem(item);
    if (selected)
        item->setSelected(true);
}

void ZnListWidget::clearItems()
{
    // takeItem hands the row back to the caller, so it must be deleted here or it would leak.
    while (count() > 0)
        delete takeItem(0);
}

bool ZnListWidget::findLayoutById(const ZNLayoutInfo &layout, QVariant &data) const
{
    for (int row = 0; row < count(); ++row) {
        const QVariant stored = item(row)->data(LayoutRole);
        if (stored.isValid() && stored.value<ZNLayoutInfo>().getLayoutId() == layout.getLayoutId()) {
            data = stored;
            return true;
        }
    }
    // On a miss the output is reset to an invalid variant, so a caller cannot mistake an earlier
    // value for a result.
    data = QVariant();
    return false;
}

void ZnListWidget::updateLayoutById(const ZNLayoutInfo &layout)
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *it = item(row);
        const QVariant stored = it->data(LayoutRole);
        if (!stored.isValid() || stored.value<ZNLayoutInfo>().getLayoutId() != layout.getLayoutId())
            continue;
        it->setData(LayoutRole, QVariant::fromValue(layout));
        // The row text has to follow the record's name, because the by-name methods match on the
        // text and not on the record.
        const QString name = QString::fromStdString(layout.getLayoutName());
        if (it->text() != name)
            it->setText(name);
        return;
    }
}

void ZnListWidget::updateLayoutByName(const QVariant &record, const QString &oldName, const QString &newName)
{
    // The loop goes on after a match: rows that share the old name all take the new record and
    // name and become selected.
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *it = item(row);
        if (!it->data(LayoutRole).isValid() || it->text() != oldName)
            continue;
        it->setData(LayoutRole, record);
        it->setText(newName);
        it->setSelected(true);
    }
}

void ZnListWidget::removeLayoutByName(const QString &name)
{
    // Runs from the last row up, so that taking a row out does not shift the ones still to be
    // looked at.
    for (int row = count() - 1; row >= 0; --row) {
        if (item(row)->data(LayoutRole).isValid() && item(row)->text() == name)
            delete takeItem(row);
    }
}

bool ZnListWidget::removeLayoutById(int layoutId)
{
    for (int row = 0; row < count(); ++row) {
        const QVariant stored = item(row)->data(LayoutRole);
        if (stored.isValid() && stored.value<ZNLayoutInfo>().getLayoutId() == layoutId) {
            delete takeItem(row);
            return true;
        }
    }
    return false;
}

// Alters only the records held in the rows; nothing is sent to the server. With ids {7}, a layout
// of channels 4, 7 and 9 keeps 4 and 9, and a layout that loses its last channel stays listed.
void ZnListWidget::removeChannels(const QVector<int> &channelIds)
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *it = item(row);
        const QVariant stored = it->data(LayoutRole);
        if (!stored.isValid())
            continue;
        ZNLayoutInfo layout = stored.value<ZNLayoutInfo>();
        QVector<LayoutinfoStruct> channels = layout.getLayoutChannelList();
        const int before = channels.size();
        channels.erase(std::remove_if(channels.begin(), channels.end(),
                                      [&](const LayoutinfoStruct &c) { return channelIds.contains(c.channelId); }),
                       channels.end());
        if (channels.size() == before)
            continue;
        layout.setLayoutChannelList(channels);
        it->setData(LayoutRole, QVariant::fromValue(layout));
    }
}

QVector<int> ZnListWidget::channelsGoneWithDevice(int deviceId) const
{
    QVector<int> ids;
    std::vector<TelvarChannel> channels;
    if (SessionDevices::getChannelsByDeviceId(deviceId, channels)) {
        for (const TelvarChannel &c : channels)
            ids.append(c.get_id());
    }
    // If the device still lists channels 5 and 6, and the rows hold 6 and 8 with 8 unknown to the
    // session, the result is 5, 6, 8. The contains test keeps an id from being added twice by this
    // loop.
    for (int row = 0; row < count(); ++row) {
        const QVariant data = item(row)->data(LayoutRole);
        for (const LayoutinfoStruct &c : data.value<ZNLayoutInfo>().getLayoutChannelList()) {
            if (!SessionDevices::getChannelById(c.channelId) && !ids.contains(c.channelId))
                ids.append(c.channelId);
        }
    }
    return ids;
}

void ZnListWidget::clearLayoutSelection()
{
    for (int row = 0; row < count(); ++row)
        item(row)->setSelected(false);
}

void ZnListWidget::setCurrentSelected(bool selected)
{
    if (QListWidgetItem *it = currentItem())
        it->setSelected(selected);
}

void ZnListWidget::setDropEnabled(bool enabled)
{
    // Turning drops off leaves the widget's acceptDrops setting as it was; the drop handlers then
    // refuse through this flag.
    m_dropEnabled = enabled;
    if (enabled)
        setAcceptDrops(true);
}

void ZnListWidget::slot_itemClicked(QListWidgetItem *p_currentItem)
{
    if (!p_currentItem)
        return;
    const QVariant data = p_currentItem->data(LayoutRole);
    if (data.isValid())
        Q_EMIT clickedLayout(data);
}

void ZnListWidget::slot_chgItemDoubleClicked(QListWidgetItem *p_currentItem)
{
    if (!p_currentItem)
        return;
    const QVariant data = p_currentItem->data(LayoutRole);
    if (data.isValid())
        Q_EMIT selectedLayout(data);
}

void ZnListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    QListWidget::mousePressEvent(event);
}

void ZnListWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A drag starts once the pointer has moved far enough from the press: with a start distance of
    // 10, 6 right and 5 down make 11 and suffice. This keeps a slightly shaky click from becoming
    // a drag.
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QVariantList layouts;
        for (QListWidgetItem *it : selectedItems()) {
            const QVariant data = it->data(LayoutRole);
            if (data.isValid())
                layouts.append(data);
        }
        if (!layouts.isEmpty()) {
            auto *mime = new QMimeData;
            mime->setColorData(QVariant(layouts));
            // The drag takes over the mime data, and Qt deletes the drag object itself after exec,
            // so neither is deleted here.
            auto *drag = new QDrag(this);
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
        }
    }
    QListWidget::mouseMoveEvent(event);
}

// Shared by the enter and move handlers, since Qt asks again while the pointer moves. Refusing the
// list's own drags keeps its rows from being added to it a second time.
void ZnListWidget::acceptIfForeign(QDropEvent *event)
{
    if (m_dropEnabled && event->source() != this && event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZnListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    acceptIfForeign(event);
}

void ZnListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    acceptIfForeign(event);
}

void ZnListWidget::dropEvent(QDropEvent *event)
{
    if (!m_dropEnabled || event->source() == this || !event->mimeData() || !event->mimeData()->hasColor()) {
        event->ignore();
        return;
    }
    // A plain colour dragged in also passes the hasColor test, but it converts to an empty list
    // and so adds no row.
    for (const QVariant &record : event->mimeData()->colorData().toList())
        addLayoutItem(record, QString(), QIcon(), false);
    event->acceptProposedAction();
}
