/*
 * Shows the saved layouts in a list and turns the chosen one into sendSelectedLayout, which
 * carries its channels, window model and polling interval. Every start passes through
 * slot_selectedLayout, whether it comes from a pick in the list, a restored id found while
 * loading, a change to the selected layout or a deleted device. The selection is held twice, as an
 * id and as a copy of the layout; the copy shows whether the content has changed. initForm and
 * doAfterWidgetShow make the connections, and releaseConnections undoes those to the shared
 * objects.
 */
#include "video/kit/layoutwidget.h"

#include "ui_layoutwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/layout/znlayoutmanager.h"
#include "video/kit/znlistwidget.h"

Layoutwidget::Layoutwidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::Layoutwidget)
{
    ui->setupUi(this);
}

Layoutwidget::~Layoutwidget() = default;

ZnListWidget *Layoutwidget::listWidget() const
{
    return ui->listWidget;
}

QString Layoutwidget::getSelectLayoutId() const
{
    return QString::number(m_selectedLayoutId);
}

// Turns a layout's polling code into the interval that is sent: code 3 goes out as 30, and a code
// outside 1 to 4 as 0.
int Layoutwidget::pollingInterval(int code)
{
    switch (code) {
    case 1: return 5;
    case 2: return 10;
    case 3: return 30;
    case 4: return 60;
    default: return 0;
    }
}

void Layoutwidget::initForm()
{
    // Layouts are dragged out of this list, never dropped on it. The live
    // view runs this on every show: unique connections keep one of each.
    ui->listWidget->setDropEnabled(false);
    connect(ui->listWidget, &ZnListWidget::selectedLayout, this, &Layoutwidget::slot_selectedLayout,
            Qt::UniqueConnection);
    connect(DAXClientLayoutManager::instance(), &DAXClientLayoutManager::addLayoutInfo, this,
            &Layoutwidget::slot_addLayoutInfo, Qt::UniqueConnection);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &Layoutwidget::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
}

void Layoutwidget::addItem(const ZNLayoutInfo &layout, bool selected)
{
    ui->listWidget->addLayoutItem(QVariant::fromValue(layout), QString::fromStdString(layout.getLayoutName()),
                                  ZnListWidget::layoutIcon(layout.getLayoutModel()), selected);
}

void Layoutwidget::doAfterWidgetShow()
{
    // The list is loaded anew each time, so it is emptied first or its rows would double. Without
    // a manager it stays empty.
    ui->listWidget->clearItems();
    QVector<ZNLayoutInfo> layouts;
    if (ZNLayoutManager *manager = ZNLayoutManager::getInstance()) {
        manager->getLayout(layouts);
        connect(manager, &ZNLayoutManager::updateLayoutInfo, this, &Layoutwidget::slot_updateLayoutInfo,
                Qt::UniqueConnection);
        connect(manager, &ZNLayoutManager::deleteLayoutInfo, this, &Layoutwidget::slot_deleteLayoutInfo,
                Qt::UniqueConnection);
    }
    for (const ZNLayoutInfo &layout : qAsConst(layouts)) {
        const bool selected = m_selectedLayoutId == layout.getLayoutId();
        // A restored tab names its layout before the list is first loaded:
        // finding it here starts it.
        if (selected && m_selectedLayout != layout) {
            // The copy is compared by content, so showing the list again does not restart an
            // unchanged layout, while one that differs from the copy is started with its new
            // content.
            m_selectedLayout = layout;
            slot_selectedLayout(QVariant::fromValue(layout));
        }
        addItem(layout, selected);
    }
}

// Data that holds no layout is ignored. Picking the layout already selected sends it again, since
// the comparison below guards only the copy and not the signal.
void Layoutwidget::slot_selectedLayout(QVariant p_data)
{
    if (!p_data.isValid() || !p_data.canConvert<ZNLayoutInfo>())
        return;
    const ZNLayoutInfo layout = p_data.value<ZNLayoutInfo>();
    if (m_selectedLayout != layout)
        m_selectedLayout = layout;
    m_selectedLayoutId = layout.getLayoutId();
    Q_EMIT sendSelectedLayout(layout.getLayoutChannelList(), layout.getLayoutModel(),
                              pollingInterval(layout.getPollingTime()));
}

void Layoutwidget::slot_addLayoutInfo(ZNLayoutInfo &p_info, const int &p_nFunctionId)
{
    // A layout saved from the live view is the one shown there: marked, not started.
    const bool selected = p_nFunctionId == FunctionLiveView;
    if (selected)
        m_selectedLayoutId = p_info.getLayoutId();
    addItem(p_info, selected);
}

void Layoutwidget::slot_updateLayoutInfo(const ZNLayoutInfo &p_layoutInfo)
{
    ui->listWidget->updateLayoutById(p_layoutInfo);
    // Only the selected layout is started again, and only if its content differs from the copy;
    // for others the change ends at the list row.
    if (m_selectedLayoutId == p_layoutInfo.getLayoutId() && m_selectedLayout != p_layoutInfo) {
        m_selectedLayout = p_layoutInfo;
        slot_selectedLayout(QVariant::fromValue(p_layoutInfo));
    }
}

void Layoutwidget::slot_deleteLayoutInfo(const QVector<ZNLayoutInfo> &p_layoutInfo)
{
    for (const ZNLayoutInfo &layout : p_layoutInfo) {
        // By id: two layouts may share a name, and only the deleted one goes.
        ui->listWidget->removeLayoutById(layout.getLayoutId());
        // Playing stops only when the deleted layout is the selected one. The id becomes -1, which
        // getSelectLayoutId returns as "-1".
        if (m_selectedLayoutId == layout.getLayoutId()) {
            ui->listWidget->clearLayoutSelection();
            m_selectedLayoutId = -1;
            Q_EMIT stopAllPlayer();
        }
    }
}

void Layoutwidget::slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    if (operatorType != TelvarOperatorDelete)
        return;
    // The channels lost with the device leave the list's layouts first. The selected layout is
    // then read back from the list, so that what is sent again no longer holds them; if it is not
    // found, nothing is sent.
    ui->listWidget->removeChannels(ui->listWidget->channelsGoneWithDevice(device.get_id()));
    QVariant data;
    if (ui->listWidget->findLayoutById(m_selectedLayout, data))
        slot_selectedLayout(data);
}

// Forgets the id and the copy together, but emits nothing and leaves the list's own marking alone;
// stopping the players is up to the caller.
void Layoutwidget::slot_clearSelectLayout()
{
    m_selectedLayoutId = -1;
    m_selectedLayout.clearData();
}

// Ends the notices from objects shared beyond this widget; the connection to its own list stays.
// To receive them again, both initForm and doAfterWidgetShow have to run, as each makes part of
// these connections.
void Layoutwidget::releaseConnections()
{
    disconnect(DAXClientLayoutManager::instance(), &DAXClientLayoutManager::addLayoutInfo, this,
               &Layoutwidget::slot_addLayoutInfo);
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &Layoutwidget::slot_signalDeviceInfoChanged);
    if (ZNLayoutManager *manager = ZNLayoutManager::getInstance()) {
        disconnect(manager, &ZNLayoutManager::updateLayoutInfo, this, &Layoutwidget::slot_updateLayoutInfo);
        disconnect(manager, &ZNLayoutManager::deleteLayoutInfo, this, &Layoutwidget::slot_deleteLayoutInfo);
    }
}
