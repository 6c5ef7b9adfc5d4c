/*
 * Runs the people-flow preview page: it loads the areas, fills the device tree and the player's
 * channel directions for the chosen one, and routes incoming figures to tiles and charts. Showing
 * the page starts loadAreas, whose answer sets the area in PeopleFlowFigures and calls reloadAll;
 * figures then come back by signal to showNow, the charts or showFailure. The area kept in figures
 * is the page's current area, and late device answers are checked against it. The display mode
 * decides which panels are visible and which tiles get the numbers, so it is set before applyMode
 * and reloadAll run. doAfterWidgetShow connects the server notices and releaseResource takes them
 * off again.
 */
#include "peoplecount/preview/mainpreviewwidget.h"
#include "peoplecount/preview/mainpreviewwidget_p.h"

namespace {

using previewlook::colour;
using previewlook::label;

} // namespace

// Asks for the user's areas and rebuilds the box when the answer arrives. The current area is read
// before sending, so the answer works with the area that was selected at the time of the request.
void MainPreviewWidget::Private::loadAreas(bool keepCurrent)
{
    TelvarGetRegionRequestMessage req;
    req.setUserId(ClientSession::getCurUserId());
    const int current = keepCurrent ? figures->area() : mainpreview::kNoArea;
    ClientRequest::send<TelvarGetRegionResponseMessage>(
        req, page,
        [this, current](TelvarGetRegionResponseMessage &answer) {
            // Clearing, adding and selecting would each be able to fire currentIndexChanged, whose
            // handler sets the area and reloads everything. With signals blocked, the reload
            // happens once, below, after the final area is known.
            const QSignalBlocker block(areas);
            areas->clear();
            int first = mainpreview::kNoArea;
            for (const TelvarRegion &r : answer.get_regions()) {
                areas->addItem(AppLanguageTr::translate(QString::fromStdString(r.get_region_name())), r.get_id());
                if (first == mainpreview::kNoArea)
                    first = r.get_id();
            }
            // Back on the page (another tab was shown), the operator's area
            // stays; otherwise the first one.
            const int index = std::max(0, areas->findData(current));
            // findData gives -1 for an area that is gone, which the maximum turns into index 0.
            // With areas 4, 7 and 9 and a current area of 7, index 1 is kept; if 7 has been
            // removed, area 4 is selected. An empty list leaves first at kNoArea.
            if (areas->count() > 0) {
                areas->setCurrentIndex(index);
                first = areas->itemData(index).toInt();
            }
            // Must come before reloadAll(), which takes the area from figures and returns early if
            // it is not above 0.
            figures->setArea(first);
            if (first > 0) {
                reloadAll();
                restoreLastLayout();
            } else {
                qDebug() << "MainPreviewWidget::doAfterWidgetShow() areaid:" << first << "invalid";
            }
        },
        [this](const ClientRequestError &) {
            areas->clear();
            // Set here directly as well, because clearing a box that was already empty changes no
            // index and so would not reach the box's handler.
            figures->setArea(mainpreview::kNoArea);
            figures->stop();
            page->setTips(AppLanguageTr::translate("TK_GetAreaFailed"), 2);
        });
}

// Refreshes the device tree and the figures for the current area. The mode is handed to figures
// first, so that the reload starts with the mode the page is showing.
void MainPreviewWidget::Private::reloadAll()
{
    if (figures->area() <= 0) {
        qDebug() << "MainPreviewWidget::getAllStaticsData() areaid:" << figures->area() << "invalid";
        return;
    }
    page->slotUpdateDeviceTree();
    figures->setMode(mode);
    figures->reload();
}

// Replays the layout saved for this page, at most once per page object. It is called after every
// successful area load, but the flag is set only once a saved layout was found, so until then each
// load looks again.
void MainPreviewWidget::Private::restoreLastLayout()
{
    if (restored)
        return;
    PREVIEWCONFIGPARAM param = SavedPreviews::get(FunctionAreaPeoplePreview, 0);
    if (param.layoutId.isEmpty())
        return;
    restored = true;
    const int layoutMode = param.layoutMode.toInt();
    // A negative mode is not played, yet the entry below is still cleared. Text that is not a
    // number converts to 0 and therefore is played.
    if (layoutMode >= 0)
        player->playLastLayoutList(layoutMode, param.layoutInfo);
    // The entry is written back with an empty layoutId, which is what the check above tests, so a
    // later page object does not replay the same layout.
    param.uuid.clear();
    param.layoutId.clear();
    param.layoutMode.clear();
    param.picInPicModel = 0;
    param.openNewPage = true;
    SavedPreviews::set(FunctionAreaPeoplePreview, 0, param);
}

// Shows and hides the panels to match the mode, which the caller must have stored already. Mode 1
// uses both side columns and the small tiles, the other modes the large tiles, and mode 2 puts the
// light panel in the player's place.
void MainPreviewWidget::Private::applyMode()
{
    // The player is about to be covered by the light panel, so its playback is stopped first.
    if (mode == 2)
        emit player->stopAllPlayer();
    right->setVisible(mode == 1);
    todayBlock->setVisible(mode == 1);
    barLayout->setVisible(mode == 1);
    largeTiles->setVisible(mode != 1);
    adjustPanelSizes(mode);
    stayChart->setDisplayMode(mode);
    expandDev->setVisible(mode != 1);
    // The button that unfolds the tree is hidden in mode 1, so a tree folded in another mode could
    // not be brought back there. It is shown again and the icon reset to match.
    if (mode == 1 && tree->isHidden()) {
        expandDev->setIcon(QIcon(QStringLiteral(":images/home/charts/ai/hidden_16.png")));
        tree->show();
    }
    devLayout->setVisible(mode != 2);
    center->setCurrentWidget(mode == 2 ? static_cast<QWidget *>(light) : player);
    // The side column comes back with a mode that needs it.
    if (mode == 1)
        left->show();
    expandTool->setVisible(mode != 1);
}

// Fits the side columns to the page and drops charts that lack the height. Column widths follow
// forMode while chart visibility follows the stored mode; both callers pass the stored mode, so
// the two agree.
void MainPreviewWidget::Private::adjustPanelSizes(int forMode)
{
    const int w = page->width();
    const int h = page->height();
    totalChart->setVisible(h >= 830 && mode == 1);
    // In mode 1 the charts appear in steps: at a height of 790 neither is shown, at 810 only the
    // stay chart, and from 830 the total chart too.
    const int stayThreshold = mode == 1 ? 800 : mode == 2 ? 700 : 850;
    stayChart->setVisible(h >= stayThreshold);
    if (forMode == 1) {
        // A share of the width with a lower limit: a page 1920 wide gives 326, one 1600 wide would
        // give 272 and gets 300.
        const int side = std::max(int(w * 0.17), 300);
        left->setFixedWidth(side);
        right->setFixedWidth(side);
        todayChart->setFixedHeight(std::max(int(h * 0.21), 210));
    } else {
        left->setFixedWidth(std::max(int(w * 0.24), 440));
    }
}

// Spreads one set of current figures over the tiles of the active mode; the hidden set keeps its
// old numbers until its mode is active and new figures arrive.
void MainPreviewWidget::Private::showNow(const PeopleFlowNow &f)
{
    if (mode == 1) {
        small[0]->setPersonNum(f.staying, f.maximum, f.alarm);
        // Entered and left use a fixed 50000 for both limits, while only the staying tile is
        // measured against the area's own maximum and alarm values.
        small[1]->setPersonNum(f.entered, 50000, 50000);
        small[2]->setPersonNum(f.left, 50000, 50000);
        // The same strict comparison as in the light panel, so both agree that 50 persons of 50
        // means no entry.
        const bool canEnter = f.staying < f.maximum;
        status->setText(AppLanguageTr::translate(canEnter ? "TK_CanEnter" : "TK_CanNotEnter"));
        status->setStyleSheet(QStringLiteral("color:%1;")
                                      .arg(colour(canEnter ? "$background_stay_peopleCounting_normal"
                                                           : "$background_stay_peopleCounting_alarm2")));
    } else {
        // The area's own threshold here too: with a fixed 50000 an area over
        // its maximum would show the normal level.
        large[0]->setPersonNum(f.staying, f.maximum, f.alarm > 0 ? f.alarm : f.maximum);
        large[1]->setPersonNum(f.entered, 50000, 50000);
        large[2]->setPersonNum(f.left, 50000, 50000);
        if (mode == 2)
            light->updatePersonNum(f.staying, f.stillStaying, f.maximum);
    }
    stayChart->setLeftPersonNum(QString::number(f.stillStaying));
}

// Puts the error on the widget that would have shown the answer, so one failed query does not mark
// the others. For the current figures that is the staying tile of the active mode.
void MainPreviewWidget::Private::showFailure(PeopleFlowFigures::Query query, const QString &key)
{
    BaseWidget *target = nullptr;
    switch (query) {
    case PeopleFlowFigures::QueryNow:
        target = mode == 1 ? small[0] : large[0];
        break;
    case PeopleFlowFigures::QueryStayDetail:
        target = stayChart;
        break;
    case PeopleFlowFigures::QueryChannels:
        target = bars;
        break;
    case PeopleFlowFigures::QueryTodayHours:
        target = todayChart;
        break;
    case PeopleFlowFigures::QuerySpeed:
        target = speedChart;
        break;
    case PeopleFlowFigures::QueryTodayTotal:
        target = totalChart;
        break;
    }
    if (target)
        target->setTips(AppLanguageTr::translate(key), 2);
}

// build() has to run first, because initForm() styles and connects the widgets held in d.
MainPreviewWidget::MainPreviewWidget(QWidget *parent) : BaseWidget(parent), d(new Private(this))
{
    d->build();
    initForm();
}

MainPreviewWidget::~MainPreviewWidget() = default;

// Styles the finished widgets, creates the figures source and the settings dialog, and connects
// everything. The stored mode is applied near the end, when all the widgets it touches are ready;
// no area is loaded here, that waits for doAfterWidgetShow().
void MainPreviewWidget::initForm()
{
    for (QFrame *f : qAsConst(d->lines))
        AppStyleHelper::updateWidgetStyle(f, 14);
    for (QLabel *l : {d->titleArea, d->titleDevice, d->titleBars, d->titlePerson})
        AppStyleHelper::updateWidgetStyle(l, 8);
    AppStyleHelper::updateWidgetStyle(d->modeButton, 4);
    AppStyleHelper::updateWidgetStyle(d->expandDev, 4);
    AppStyleHelper::updateWidgetStyle(d->status, 7);
    AppStyleHelper::updateWidgetStyle(d->todayTitle, 10);
    d->areas->setStyleSheet(QStringLiteral("border:0px;min-width: 90px;max-width: 120px;"));
    d->areas->setMaxVisibleItems(50);

    d->figures = new PeopleFlowFigures(this);
    connect(d->figures, &PeopleFlowFigures::nowFigures, this, [this](const PeopleFlowNow &f) { d->showNow(f); });
    connect(d->figures, &PeopleFlowFigures::staying, d->stayChart, &AreaChartLeftWidget::setChartData);
    connect(d->figures, &PeopleFlowFigures::channels, this, [this](const QList<ChannelFlow> &flows, const QString &caption) {
        d->bars->setChartData(flows);
        d->bars->setTimeText(caption);
    });
    connect(d->figures, &PeopleFlowFigures::todayHours, d->todayChart, &LineChartEnterOrLeaveWidget::setChartData);
    connect(d->figures, &PeopleFlowFigures::speed, d->speedChart, &AreaChartRightWidget::setChartData);
    connect(d->figures, &PeopleFlowFigures::todayTotal, d->totalChart, &LineChartEnterTotalWidget::setChartData);
    connect(d->figures, &PeopleFlowFigures::failed, this,
            [this](PeopleFlowFigures::Query query, const QString &key) { d->showFailure(query, key); });

    // The index is the tile's meaning in both sets and must match showNow(): 0 staying, 1 entered,
    // 2 left.
    for (int i = 0; i < 3; ++i) {
        d->small[i]->setDisplayType(i, false);
        d->large[i]->setDisplayType(i, true);
    }
    d->expandDev->setIcon(QIcon(QStringLiteral(":images/home/charts/ai/hidden_16.png")));
    d->todayTitle->setStyleSheet(
            QStringLiteral("border-image:url(:images/home/charts/ai/navInOut_bg.png);font-size:14px;color:#FFFFFF"));
    d->todayTitle->setAlignment(Qt::AlignCenter);

    d->settings = new AreaSettingDialog(this);
    connect(d->settings, &AreaSettingDialog::modeChanged, this, &MainPreviewWidget::slotModeChanged);
    connect(d->modeButton, &QPushButton::clicked, d->settings, &AreaSettingDialog::showDisplayModeDialog);
    connect(d->expandDev, &QPushButton::clicked, this, [this] {
        // isHidden() reads the tree's own hidden flag, so the answer does not depend on whether
        // its parents are visible.
        const bool show = d->tree->isHidden();
        d->expandDev->setIcon(QIcon(show ? QStringLiteral(":images/home/charts/ai/hidden_16.png")
                                         : QStringLiteral(":images/home/charts/ai/show_16.png")));
        d->tree->setVisible(show);
    });
    // Reached when the selection changes outside a signal block, such as by the operator. An empty
    // box has no valid data, and it is mapped to kNoArea explicitly because toInt() would turn it
    // into 0.
    connect(d->areas, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
        d->figures->setArea(d->areas->currentData().isValid() ? d->areas->currentData().toInt() : mainpreview::kNoArea);
        d->reloadAll();
    });
    connect(d->tree, &NewDeviceWidget::signalDeviceInfoChanged, this, [this] { slotUpdateDeviceTree(); });
    connect(d->tree, &NewDeviceWidget::devConfigRequested, this, &MainPreviewWidget::clickDevConfig);
    connect(d->expandTool, &ExpandToolWidget::expandStatusChanged, this, &MainPreviewWidget::slotExpandStatusChanged);
    connect(d->light, &LightModeCenterWidget::fullScreen, this, &MainPreviewWidget::slot_FullScreenHandle);

    // The player and the tree.
    d->player->setFunctionId(23);
    // Tree requests for streams and playback pass through the page's own signals, which add a
    // fixed false as last argument, and go on from there to the player. stopPlay needs no extra
    // argument and is connected directly.
    connect(d->tree, &NewDeviceWidget::changeStream, this,
            [this](const int &stream, const int &channel) { emit changeStream(stream, channel, false); });
    connect(this, &MainPreviewWidget::changeStream, d->player, &FormVideoPlayer::changeStream);
    connect(d->tree, &NewDeviceWidget::startPlay, this,
            [this](const QVector<int> &channels) { emit startPlay(channels, false); });
    connect(d->tree, &NewDeviceWidget::stopPlay, d->player, &FormVideoPlayer::stopPlay);
    connect(this, &MainPreviewWidget::startPlay, d->player, &FormVideoPlayer::startPlay);
    connect(d->tree, &NewDeviceWidget::doubleClickedPlay, this,
            [this](const int &channel) { emit doubleClickedPlay(channel, false); });
    connect(this, &MainPreviewWidget::doubleClickedPlay, d->player, &FormVideoPlayer::doubleClickedPlay);
    connect(d->player, &FormPlayer::winSelected, d->tree, &NewDeviceWidget::slot_winSelected);
    // The player asks for full screen and back (its button, Escape, the hot key).
    connect(d->player, &FormPlayer::fullScreen, this, [this] { slot_FullScreenHandle(!d->fullScreen); });
    connect(this, &MainPreviewWidget::fullScreen, d->player, &FormPlayer::slot_fullScreen);

    // The stored mode; management only with the statistics page's right.
    d->mode = previewrules::displayModeFor(d->settings->getDisplayMode(),
                                           ClientSession::hasMenuPrivilege(FunctionAreaPeopleStatistics));
    // Only the set that the stored mode shows is given zeros; it holds them until the first
    // figures arrive.
    SpecialProgressBarWidget *const *tiles = d->mode == 1 ? d->small : d->large;
    for (int i = 0; i < 3; ++i)
        tiles[i]->setPersonNum(0, 50000, 50000);
    d->applyMode();
    d->tree->setTreeMode(1);
    retranslateUi();
}

void MainPreviewWidget::retranslateUi()
{
    d->titleArea->setText(AppLanguageTr::translate("TK_AreaChoose"));
    d->titleDevice->setText(AppLanguageTr::translate("TK_DeviceList"));
    d->titleBars->setText(AppLanguageTr::translate("TK_EnterAndLeaveCompare"));
    d->titlePerson->setText(AppLanguageTr::translate("TK_AreaPersonStatic"));
    d->todayTitle->setText(AppLanguageTr::translate("TK_TodayEnterAndLeaveStatic"));
}

// Connects the server notices and reloads the areas each time the page is shown, keeping the
// selected area if it still exists. releaseResource() is the counterpart.
void MainPreviewWidget::doAfterWidgetShow()
{
    // Connected on every show, once each.
    DAXClientMultipleTarget *manager = DAXClientMultipleTarget::instance();
    connect(manager, &DAXClientMultipleTarget::sig_RegionDevChanged, this, &MainPreviewWidget::slotAreaDevChanged,
            Qt::UniqueConnection);
    connect(manager, &DAXClientMultipleTarget::sig_RegionChanged, this, &MainPreviewWidget::slotRegionChanged,
            Qt::UniqueConnection);
    // Qt::UniqueConnection does not work with lambdas, so the stored connection handle prevents a
    // second connection, which would reload twice per notice.
    if (!d->clearNotice) {
        d->clearNotice = connect(DAXClientMultipleTarget::instance(), &DAXClientMultipleTarget::signalClearRegionStatisticsStateNotify, this,
                                 [this](const TelvarClearRegionStatisticsStateNotificationMessage &message) {
                                     // Other clear states are ignored; only state 2 leads to a
                                     // reload.
                                     if (message.get_clear_state() == 2)
                                         d->reloadAll();
                                 });
    }
    d->loadAreas(true);
}

// Stops playback and figures and removes the notice connections, so that a released page does not
// reload on server notices.
void MainPreviewWidget::releaseResource()
{
    d->player->releaseResource();
    d->figures->stop();
    DAXClientMultipleTarget *manager = DAXClientMultipleTarget::instance();
    disconnect(manager, &DAXClientMultipleTarget::sig_RegionDevChanged, this, &MainPreviewWidget::slotAreaDevChanged);
    disconnect(manager, &DAXClientMultipleTarget::sig_RegionChanged, this, &MainPreviewWidget::slotRegionChanged);
    disconnect(d->clearNotice);
    // An empty handle lets the next doAfterWidgetShow() connect the clear notice again.
    d->clearNotice = {};
}

QString MainPreviewWidget::getCurLayoutMode() const
{
    return d->player->getCurLayoutMode();
}

QVector<QPair<int, int>> MainPreviewWidget::getCurrLayoutList() const
{
    return d->player->getCurrLayoutList();
}

int MainPreviewWidget::areaId() const
{
    return d->figures->area();
}

int MainPreviewWidget::mode() const
{
    return d->mode;
}

bool MainPreviewWidget::isFullScreen() const
{
    return d->fullScreen;
}

PeopleFlowFigures *MainPreviewWidget::figures() const
{
    return d->figures;
}

// Adds the requests sent in the page's name, for areas and devices, to those that figures counts
// itself.
int MainPreviewWidget::pendingRequests() const
{
    return ClientRequest::pendingCount(this) + d->figures->pending();
}

// The chart height thresholds and column widths depend on the page size, so they are worked out
// again on each resize.
void MainPreviewWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    d->adjustPanelSizes(d->mode);
}

// Rebuilds the tree from the server's channel list for the current area. The old content goes at
// once, so the previous area's devices are not shown while the request runs, and without a valid
// area the tree simply stays empty.
void MainPreviewWidget::slotUpdateDeviceTree()
{
    d->tree->clearTree();
    const int area = d->figures->area();
    if (area <= 0)
        return;
    TelvarGetRegionDeviceRequestMessage req;
    req.setUserId(ClientSession::getCurUserId());
    req.setRegionId(area);
    ST_MSGRegionPageInfo paging;
    paging.page_no = 1;
    paging.page_size = 100;
    req.setPageInfo(paging);
    ClientRequest::send<TelvarGetRegionDeviceResponseMessage>(
        req, this,
        [this, area](TelvarGetRegionDeviceResponseMessage &answer) {
            // The operator may have switched areas since the request. If area 4 was asked for and
            // 7 is selected now, the answer for 4 is dropped, and its failure below is passed over
            // as well.
            if (area != d->figures->area())
                return;
            std::vector<TelvarDevice> devices;
            std::map<int, std::vector<TelvarChannel>> channels;
            QHash<int, QPair<QString, int>> directions;
            for (const ST_MSGRegionChnUidDirectionType &row : answer.get_region_devs()) {
                const TelvarChannel *channel =
                        SessionDevices::getChannelByUid(QString::fromStdString(row.get_chn_uid()));
                const TelvarDevice *device =
                        channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
                // Rows whose channel or device is not found in the session are left out of both
                // the tree and the direction map.
                if (!device)
                    continue;
                directions.insert(channel->get_id(),
                                  qMakePair(QString::fromStdString(row.get_chn_uid()), row.get_direction_type()));
                // Each device once, with every channel of it in the area.
                if (!channels.count(device->get_id()))
                    devices.push_back(*device);
                // Indexing creates the device's entry, which the count() check above relies on.
                // For device 5 with two channels, the first row adds the device and one channel,
                // the second only the other channel.
                channels[device->get_id()].push_back(*channel);
            }
            // Cleared again just before filling, since another answer for the same area may have
            // filled the tree after this request was sent.
            d->tree->clearTree();
            if (!devices.empty())
                d->tree->showAreaDevices(devices, channels);
            d->player->setAreaChannels(directions);
        },
        [this, area](const ClientRequestError &) {
            if (area == d->figures->area())
                d->tree->setTips(AppLanguageTr::translate("TK_GetDataFailed"), 2);
        });
}

// The wanted mode passes through the privilege rule first, and the comparison uses the result. A
// choice that the rule turns back into the current mode therefore causes no relayout and no
// reload.
void MainPreviewWidget::slotModeChanged(int mode)
{
    const int previous = d->mode;
    d->mode = previewrules::displayModeFor(mode, ClientSession::hasMenuPrivilege(FunctionAreaPeopleStatistics));
    if (d->mode == previous)
        return;
    d->applyMode();
    d->reloadAll();
}

// Moves the content between the page's layout and a full-screen window of its own. Requests come
// from the player and the light panel, and one for the state already reached returns early.
void MainPreviewWidget::slot_FullScreenHandle(bool fullscreen)
{
    if (fullscreen == d->fullScreen)
        return;
    d->fullScreen = fullscreen;
    // In full screen the content is a window of its own and its keys go to
    // the player: Escape and the hot key bring it back only while the player
    // knows it is full screen.
    d->player->setFullScrFlag(fullscreen);
    if (fullscreen) {
        // The content leaves the layout before it becomes a window, as a layout would go on
        // managing its geometry.
        d->topLayout->removeWidget(d->main);
        d->main->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        d->main->showFullScreen();
    } else {
        // Changing the window flags hides a widget, so it must be shown again. It becomes a plain
        // child first, then returns to position 0 of the layout, and showNormal() ends the
        // full-screen state.
        d->main->setWindowFlags(Qt::Widget);
        d->topLayout->insertWidget(0, d->main);
        d->main->showNormal();
        d->main->show();
    }
}

// Changes to an area that is not selected need no work, since its devices are fetched when it is
// chosen. The channel bars are queried only in mode 1, the one mode that shows them.
void MainPreviewWidget::slotAreaDevChanged(int areaId)
{
    qDebug() << "MainPreviewWidget::slotAreaDevChanged() areaId:" << areaId;
    if (areaId != d->figures->area())
        return;
    slotUpdateDeviceTree();
    if (d->mode == 1)
        d->figures->queryChannels();
}

void MainPreviewWidget::slotRegionChanged(int areaId, int type, QString name)
{
    qDebug() << "MainPreviewWidget::slotAreaChanged() areaId:" << areaId << "name:" << name << "type:" << type;
    // Type 1 only adds an entry, so the selection and the running figures are left alone, and the
    // signal block keeps the insertion from starting a reload.
    if (type == 1) {
        const QSignalBlocker block(d->areas);
        d->areas->addItem(name, areaId);
        const int index = d->areas->findData(d->figures->area());
        if (index >= 0)
            d->areas->setCurrentIndex(index);
        return;
    }
    // For other types the whole list is fetched again. Passing false drops the current area, so
    // the first area of the new list is selected.
    d->figures->stop();
    d->loadAreas(false);
}

// Follows the folding strip. The result is not final across modes: applyMode() shows the left
// column again whenever mode 1 is applied.
void MainPreviewWidget::slotExpandStatusChanged(bool hide)
{
    d->left->setVisible(!hide);
}
