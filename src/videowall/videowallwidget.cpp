/*
 * Builds the video wall page and keeps three views of one selection in step: the canvas with its
 * windows, the split bar below it and the table of the selected sub-window's sources. The wall's
 * size is fetched first; its answer sizes the canvas, which then asks for its own outlets and
 * windows. A selection on the canvas arrives in slot_curSelectSubWinChanged, which stores it in
 * m_subWinData and m_selectedSubWin, and the tour, unbind and settings actions work from that
 * copy. Requests are answered asynchronously, so the handlers check that the selection or window
 * is still there before they change it. Drawing a window by hand runs through the event filter on
 * a cover laid over the canvas and ends in openDrawnWindow.
 */
#include "videowall/videowallwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/video/formctrlplay.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "video/kit/zntoolbox.h"
#include "videowall/models/videowalldetailsmodel.h"
#include "videowall/tablecontentsettingwidget.h"
#include "videowall/videowalllayoutwidget.h"
#include "message/videowallerrors.h"
#include "videowall/openwindowwidget.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/windowdecodestatuswidget.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The pressed picture serves as the hover look: eventFilter sets it when the mouse enters a button
// and takes it back when the mouse leaves.
const QString kEditIcon = QStringLiteral(":/images/home/video/ptz/ptz_edit_16.png");
const QString kEditIconPressed = QStringLiteral(":/images/home/video/ptz/ptz_edit_16_pressed.png");
const QString kEditIconDisabled = QStringLiteral(":/images/home/video/ptz/ptz_edit_16_disabled.png");

// Handed to the details model to turn stream numbers into text. The secondary streams are numbered
// from 1, so type 2 reads as secondary stream 1 and type 3 as secondary stream 2; another value,
// the unset one included, gives an empty text.
QString streamText(int streamType)
{
    switch (streamType) {
    case 1:
        return AppLanguageTr::translate("TK_Mainstream");
    case 2:
        return AppLanguageTr::translate("TK_Secondarystream") + QLatin1Char('1');
    case 3:
        return AppLanguageTr::translate("TK_Secondarystream") + QLatin1Char('2');
    default:
        return QString();
    }
}

// Looks the channel up in the session's devices at the time of the call, so a uid the client does
// not know gives an empty name instead of failing.
QString channelName(const QString &uid)
{
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    return channel ? QString::fromStdString(channel->get_channel_name()) : QString();
}

// An empty icon path is accepted and leaves the button without a picture. The buttons take no
// keyboard focus, so a click on one does not move the focus away from where it was.
QPushButton *iconButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(24, 24);
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(QIcon(icon));
    return b;
}

QPushButton *textButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedHeight(24);
    return b;
}
} // namespace

// The order matters: the widgets and the model must exist before initForm wires them, and the
// styles are applied once the texts are in place. The object names set here are also used to
// connect slots, so they are more than labels for style sheets.
VideoWallWidget::VideoWallWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("VideoWallWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(647, 378);
    auto *outer = new QHBoxLayout(this);
    m_toolBox = new ZNToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("widgetDevTree"));
    outer->addWidget(m_toolBox, 1);

    auto *right = new QVBoxLayout;
    auto *wall = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelVideoWall"));
    m_layoutButton = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/set_16.png")), QString(), this);
    m_layoutButton->setObjectName(QStringLiteral("pushButtonVideoWallLayout"));
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_layoutButton);
    wall->addLayout(titleRow);

    m_screen = new VideoWallScreenWidget(this);
    m_screen->setObjectName(QStringLiteral("widgetOperateFatherWin"));
    // Without margins or spacing the cover fills the canvas exactly, so a point on the cover is
    // the same point on the canvas. The drawing code relies on this when it uses the cover's mouse
    // positions as window geometry.
    auto *coverLayout = new QVBoxLayout(m_screen);
    coverLayout->setContentsMargins(0, 0, 0, 0);
    coverLayout->setSpacing(0);
    m_cover = new QLabel(m_screen);
    m_cover->setObjectName(QStringLiteral("labelCover"));
    coverLayout->addWidget(m_cover);
    wall->addWidget(m_screen, 1);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(25);
    m_splitBar = new FormCtrlPlay(this);
    m_splitBar->setObjectName(QStringLiteral("widgetDivScreenButton"));
    auto *vline = new QFrame(this);
    vline->setObjectName(QStringLiteral("line_2"));
    vline->setFrameShape(QFrame::VLine);
    vline->setFixedSize(2, 20);
    m_quickOpen = iconButton(this, "pushButtonQuickOpenWin", QStringLiteral(":/images/home/video/video_fullscreen.png"));
    m_displayWinId = iconButton(this, "pushButtonDisplayWinId", QString());
    m_refresh = iconButton(this, "pushButtonRefresh", QString());
    controls->addWidget(m_splitBar);
    controls->addWidget(vline);
    controls->addWidget(m_quickOpen);
    controls->addWidget(m_displayWinId);
    controls->addWidget(m_refresh);
    controls->addStretch();
    wall->addLayout(controls);
    right->addLayout(wall, 11);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    right->addWidget(line, 0);

    auto *details = new QVBoxLayout;
    auto *detailsRow = new QHBoxLayout;
    detailsRow->setSpacing(8);
    m_detailsTitle = new QLabel(this);
    m_detailsTitle->setObjectName(QStringLiteral("labelWinDetails"));
    m_startTour = textButton(this, "pushButtonStartRoundTour");
    m_stopTour = textButton(this, "pushButtonStopRoundTour");
    m_clearList = textButton(this, "pushButtonClearList");
    detailsRow->addWidget(m_detailsTitle);
    detailsRow->addStretch();
    detailsRow->addWidget(m_startTour);
    detailsRow->addWidget(m_stopTour);
    detailsRow->addWidget(m_clearList);
    details->addLayout(detailsRow);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    details->addWidget(m_table, 1);
    right->addLayout(details, 4);
    outer->addLayout(right, 5);

    // The model gets the two lookups as functions, so it needs no access of its own to the
    // session's devices or the translations.
    m_model = new VideoWallDetailsModel(channelName, streamText, this);
    // Connects the on_<object name>_<signal> slots, such as on_pushButtonClearList_clicked, by
    // matching the names of the children that exist now. Renaming a button breaks its slot without
    // a compile error, and children made later, such as the edit buttons of initForm, need an
    // explicit connect.
    QMetaObject::connectSlotsByName(this);
    initForm();
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_detailsTitle, 9);
    AppStyleHelper::updateWidgetStyle(m_layoutButton, 2);
    for (QPushButton *b : {m_quickOpen, m_displayWinId, m_refresh})
        AppStyleHelper::updateWidgetStyle(b, 2);
    for (QPushButton *b : {m_startTour, m_stopTour, m_clearList})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(line, 14);
}

VideoWallWidget::~VideoWallWidget() = default;

void VideoWallWidget::initForm()
{
    ToolBoxPages pages;
    pages.mapPage = false;
    pages.layoutPage = false;
    pages.devicePage = true;
    pages.operationPage = false;
    pages.currentPage = ZNToolBox::DevicePage;
    m_toolBox->initToolBox(pages);
    m_toolBox->setCurrentPage(ZNToolBox::DevicePage);
    connect(m_toolBox, &ZNToolBox::clickDevConfig, this, &VideoWallWidget::clickDevConfig);

    m_splitBar->initForm();
    m_splitBar->hideButtonForVideoWall();
    // Nothing to split until a window is selected.
    m_splitBar->setEnabled(false);

    m_screen->installEventFilter(this);
    m_screen->setDropEnabled(true);
    // Only sends the request; the rest of initForm runs on without the wall's size, which is
    // applied when the answer comes.
    loadWall();

    m_table->setTableModel(m_model);
    m_table->initTableView(VideoWallDetailsModel::tableColumns(), false, ZNOperatorDelete, true);
    // The buttons follow their columns when the header lays them out again.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditButtons(); });
    // The edit buttons are children of the table, not of a layout, and float over its header. That
    // is why placeEditButtons has to compute their position again whenever the columns, the texts
    // or the page's size change.
    m_intervalEdit = new QPushButton(m_table);
    m_intervalEdit->setObjectName(QStringLiteral("pushButtonIntervalEdit"));
    m_streamEdit = new QPushButton(m_table);
    m_streamEdit->setObjectName(QStringLiteral("pushButtonStreamEdit"));
    for (QPushButton *b : {m_intervalEdit, m_streamEdit}) {
        b->setFixedSize(24, 24);
        b->setIconSize(QSize(16, 16));
        b->setStyleSheet(QStringLiteral("background-color: transparent;border: 0px;"));
        b->setIcon(QIcon(kEditIcon));
        b->installEventFilter(this);
    }

    m_settings = new TableContentSettingWidget(m_table);
    m_settings->hide();
    // Whether the cover is hidden is itself the drawing mode's state: the quick open button reads
    // it to decide between starting and cancelling. The cover therefore has to start hidden.
    m_cover->hide();
    QColor cover = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_5"));
    cover.setAlphaF(0.5);
    // The colour is written as eight hex digits with the alpha first. Half opacity gives 80 as the
    // leading pair, so a black theme colour becomes #80000000; the padding keeps the digits in
    // their places should a smaller alpha drop a leading zero.
    m_cover->setStyleSheet(QStringLiteral("background-color:#%1;")
                                   .arg(QString::number(cover.rgba(), 16).rightJustified(8, QLatin1Char('0'))));
    // The cover is a plain label without mouse handling of its own; the filter is what turns
    // presses, moves and releases on it into a drawn window.
    m_cover->installEventFilter(this);

    // Nothing is selected yet, so these start disabled; slot_curSelectSubWinChanged switches them
    // on to suit the selection.
    for (QPushButton *b : {m_startTour, m_stopTour, m_clearList})
        b->setEnabled(false);
    setEditButtonsEnabled(false);

    connect(m_splitBar, &FormCtrlPlay::selectedLayoutMode, m_screen, &VideoWallScreenWidget::slot_selectedLayoutMode);
    connect(m_intervalEdit, &QPushButton::clicked, this, &VideoWallWidget::slot_intervalTimePushButtonClicked);
    connect(m_streamEdit, &QPushButton::clicked, this, &VideoWallWidget::slot_streamPushButtonClicked);
    connect(m_screen, &VideoWallScreenWidget::sig_CurSelectSubWinChanged, this,
            &VideoWallWidget::slot_curSelectSubWinChanged);
    connect(m_settings, &TableContentSettingWidget::sig_StreamPolicyChanged, this,
            &VideoWallWidget::slot_StreamPolicyChanged);
    connect(m_screen, &VideoWallScreenWidget::sig_OpenDecodeStatusWidget, this,
            &VideoWallWidget::slot_OpenDecodeStatusWidget);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &VideoWallWidget::slotOperatorButtonClicked);
    m_refresh->hide();
    m_displayWinId->hide();
}

void VideoWallWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_VideoWall"));
    m_layoutButton->setText(AppLanguageTr::translate("TK_VideoWallLayout"));
    m_quickOpen->setToolTip(AppLanguageTr::translate("TK_QuickOpenWin"));
    m_displayWinId->setToolTip(AppLanguageTr::translate("TK_DisplayWinId"));
    m_refresh->setToolTip(AppLanguageTr::translate("TK_Refresh"));
    m_detailsTitle->setText(AppLanguageTr::translate("TK_WindowDetails"));
    m_startTour->setText(AppLanguageTr::translate("TK_StartRoundTour"));
    m_stopTour->setText(AppLanguageTr::translate("TK_StopRoundTour"));
    m_clearList->setText(AppLanguageTr::translate("TK_ClearList"));
    m_table->updateTableHeader(VideoWallDetailsModel::tableColumns(), false);
    // The rows hold translated stream names as well, so the model is refreshed along with the
    // header.
    m_model->refresh();
    // Comes last because the buttons' place depends on the width of the translated column titles.
    placeEditButtons();
}

bool VideoWallWidget::isBusy() const
{
    // Covers the requests sent with this page as their receiver. Opening a drawn window is sent
    // for the canvas instead and is held back through its isLoading. The cast is there because the
    // count takes a non-const object while this query changes nothing.
    return ClientRequest::pendingCount(const_cast<VideoWallWidget *>(this)) > 0;
}

void VideoWallWidget::loadWall()
{
    TelvarGetTvwallInfoRequestMessage request;
    ClientRequest::send<TelvarGetTvwallInfoResponseMessage>(
            request, this,
            [this](TelvarGetTvwallInfoResponseMessage &answer) {
                // The page shows one wall, the first of the answer. An empty list is no error: the
                // size and record held so far stay and the canvas is laid out from them.
                if (!answer.get_walls().empty()) {
                    m_tvwallInfo = answer.get_walls().front();
                    m_rows = m_tvwallInfo.get_wall_row();
                    m_cols = m_tvwallInfo.get_wall_col();
                }
                m_wallLoaded = true;
                // The canvas must have its wall and grid before it is asked to load, since the
                // outlets are put into the cells that this call lays out.
                sizeCanvas();
                m_screen->loadScreenOutlets();
                m_screen->loadWindows();
            },
            [this](const ClientRequestError &error) {
                // On a refusal the page falls back to a 2 by 2 wall. The record is set along with
                // the two members because the canvas and the layout dialog read the size from the
                // record; outlets and windows are not requested in this case.
                m_rows = 2;
                m_cols = 2;
                m_tvwallInfo.set_wall_row(2);
                m_tvwallInfo.set_wall_col(2);
                m_wallLoaded = true;
                sizeCanvas();
                setTips(AppLanguageTr::translate("TK_GetTvWallInfoFail") + QString::number(error.code()), 2);
            });
}

// The canvas takes whole screens: its width a multiple of the columns, its
// height of the rows.
void VideoWallWidget::sizeCanvas()
{
    // The canvas takes a share of the page's size, cut to whole pixels before it is fitted to the
    // grid: a page of 647 by 378 gives 537 by 226 to start from. The size is fixed, so the layout
    // cannot stretch the canvas to a size that splits a screen.
    const int w = videowall::roundToMultiple(int(width() * 0.83), videowall::wallSide(m_cols));
    const int h = videowall::roundToMultiple(int(height() * 0.6), videowall::wallSide(m_rows));
    m_screen->setFixedSize(w, h);
    // Handing over the wall again makes the canvas lay its screens out for the new size, so this
    // follows a plain resize too, not just a change of the wall.
    m_screen->setTvwallInfo(m_tvwallInfo);
}

void VideoWallWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    placeEditButtons();
    // A resize can come before the wall's answer; the canvas is then sized with the rows and
    // columns held at that moment and sized again by loadWall's handlers.
    sizeCanvas();
}

// Each edit button just right of its column's title, which the header
// centres in the column.
void VideoWallWidget::placeEditButtons()
{
    // The header may be laid out or the page resized before initForm has made the buttons; there
    // is nothing to place then.
    if (!m_intervalEdit)
        return;
    QHeaderView *header = m_table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const auto place = [&](QPushButton *button, int column, const char *key) {
        const int text = metrics.horizontalAdvance(AppLanguageTr::translate(key));
        // The title is centred, so its right end lies at the section's start plus half of section
        // and text width together; 6 more pixels leave a gap. A section at 100, 120 wide, with a
        // text of 40 has its title from 140 to 180 and the button at 186.
        const int x = header->sectionViewportPosition(column) + (header->sectionSize(column) + text) / 2 + 6;
        button->setGeometry(x, (header->height() - 24) / 2, 24, 24);
        button->show();
    };
    place(m_intervalEdit, VideoWallDetailsModel::IntervalColumn, "TK_IntervalTime");
    place(m_streamEdit, VideoWallDetailsModel::StreamColumn, "TK_Stream");
}

void VideoWallWidget::applyWallSize(int rows, int cols)
{
    // Members and record change together, because sizeCanvas computes with the members while the
    // canvas takes its grid from the record.
    m_rows = rows;
    m_cols = cols;
    m_tvwallInfo.set_wall_row(rows);
    m_tvwallInfo.set_wall_col(cols);
    // The old cells go first: laying out a smaller grid leaves the cells beyond it in place, and a
    // screen number that stays would keep its old outlet. The outlets are then asked for anew,
    // once the new cells exist.
    m_screen->clearScreenCells();
    sizeCanvas();
    m_screen->loadScreenOutlets();
    // The windows stood on the old grid.
    VideoWallWindowData all;
    // The close request carries just the wall's number; the remaining fields keep their defaults.
    all.wallNo = m_tvwallInfo.get_p_wall_no();
    m_screen->slot_closeAllWindow(all);
}

void VideoWallWidget::on_pushButtonVideoWallLayout_clicked()
{
    // The dialog is made on first use and kept, so its signal is connected once and a size change
    // is not applied several times. It gets the current wall on each opening, as the size may have
    // changed since the last one.
    if (!m_layoutWidget) {
        m_layoutWidget = new VideoWallLayoutWidget(this);
        connect(m_layoutWidget, &VideoWallLayoutWidget::sig_VideoWallSizeChanged, this,
                &VideoWallWidget::applyWallSize);
    }
    m_layoutWidget->setTvwallInfo(m_tvwallInfo);
    m_layoutWidget->showZNDialog();
}

// Both buttons are switched together. The hover code in eventFilter depends on that, since it asks
// one of them for the state of both.
void VideoWallWidget::setEditButtonsEnabled(bool on)
{
    for (QPushButton *b : {m_intervalEdit, m_streamEdit}) {
        b->setEnabled(on);
        b->setIcon(QIcon(on ? kEditIcon : kEditIconDisabled));
    }
}

// The one place that fits the page to a selection. Besides the canvas's signal, the settings and
// unbind handlers call it directly after changing the sources, so the buttons, the table and the
// stored copy change together.
void VideoWallWidget::slot_curSelectSubWinChanged(int subWinId, VideoWallSubWindowData data)
{
    m_selectedSubWin = subWinId;
    m_subWinData = data;
    m_splitBar->setEnabled(subWinId != telvar::kUnsetInt);
    // No selection: the tour, clear and edit buttons go off and an empty sub-window clears the
    // table. Returning here keeps the status of the passed data from enabling a button again.
    if (subWinId == telvar::kUnsetInt) {
        for (QPushButton *b : {m_startTour, m_stopTour, m_clearList})
            b->setEnabled(false);
        setEditButtonsEnabled(false);
        m_model->setSubWindow(VideoWallSubWindowData());
        return;
    }
    // 1 is a running tour and 2 a stopped one, the values setTour sends; 0 allows both actions.
    // Another status leaves the two buttons as they were.
    switch (data.playStatus) {
    case 0:
        m_startTour->setEnabled(true);
        m_stopTour->setEnabled(true);
        break;
    case 1:
        m_startTour->setEnabled(false);
        m_stopTour->setEnabled(true);
        break;
    case 2:
        m_startTour->setEnabled(true);
        m_stopTour->setEnabled(false);
        break;
    default:
        break;
    }
    // A tour needs two sources at least.
    if (data.streams.size() < 2) {
        m_startTour->setEnabled(false);
        m_stopTour->setEnabled(false);
    }
    const bool any = !data.streams.empty();
    m_clearList->setEnabled(any);
    setEditButtonsEnabled(any);
    m_model->setSubWindow(data);
}

void VideoWallWidget::slot_intervalTimePushButtonClicked(bool)
{
    if (m_selectedSubWin == telvar::kUnsetInt)
        return;
    // The mode is set before the value, and the sub-window goes along as a copy; an accepted
    // change comes back through slot_StreamPolicyChanged.
    m_settings->setMode(TableContentSettingWidget::IntervalMode);
    m_settings->setInterval(m_subWinData.playTime);
    m_settings->setSubWindowData(m_subWinData);
    m_settings->show();
}

void VideoWallWidget::slot_streamPushButtonClicked(bool)
{
    if (m_selectedSubWin == telvar::kUnsetInt)
        return;
    m_settings->setMode(TableContentSettingWidget::StreamMode);
    // The sources may differ in their stream, and the first one stands for the list. An empty list
    // offers 1, the main stream.
    m_settings->setStream(m_subWinData.streams.empty() ? 1 : m_subWinData.streams.front().get_stream_type());
    m_settings->setSubWindowData(m_subWinData);
    m_settings->show();
}

void VideoWallWidget::slot_StreamPolicyChanged(VideoWallSubWindowData data)
{
    // The window may have been closed while the settings were open; the change is dropped then.
    OpenWindowWidget *w = m_screen->findWindowByWinNo(data.winNo);
    if (!w)
        return;
    w->setSubWindowData(data.subNo, data);
    // The window has its new data in either case, but the page follows only if the same sub-window
    // of the same window is still selected. Otherwise it would show the sources of one sub-window
    // under the selection of another.
    if (data.winNo != m_subWinData.winNo || data.subNo != m_selectedSubWin)
        return;
    slot_curSelectSubWinChanged(data.subNo, data);
}

// Shared by start (1) and stop (2). The new status goes out in a copy, and m_subWinData takes it
// over only in the success handler, so a refusal leaves the page as it was and shows a tip. The
// busy check keeps a second click from sending while an answer is due.
void VideoWallWidget::setTour(int playStatus)
{
    if (isBusy() || m_selectedSubWin == telvar::kUnsetInt)
        return;
    VideoWallSubWindowData sent = m_subWinData;
    sent.playStatus = playStatus;
    TelvarSetDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(sent.strategy());
    request.set_scope(1);
    const int winNo = sent.winNo, subNo = sent.subNo;
    ClientRequest::send<TelvarSetDeviceToWallWindowStrategyResponseMessage>(
            request, this,
            [this, playStatus, winNo, subNo](TelvarSetDeviceToWallWindowStrategyResponseMessage &) {
                // The selection may have moved on meanwhile.
                if (m_subWinData.winNo != winNo || m_subWinData.subNo != subNo)
                    return;
                m_subWinData.playStatus = playStatus;
                // The window holds its own copy of the sub-window, which needs the new status too;
                // otherwise selecting it again could bring back the old one.
                if (OpenWindowWidget *w = m_screen->findWindowByWinNo(winNo))
                    w->setSubWindowData(subNo, m_subWinData);
                m_startTour->setEnabled(playStatus != 1);
                m_stopTour->setEnabled(playStatus == 1);
            },
            [this, playStatus](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate(playStatus == 1 ? "TK_StartRoundTourFail" : "TK_StopRoundTourFail")
                                + QString::number(error.code()),
                        2);
            });
}

void VideoWallWidget::on_pushButtonStartRoundTour_clicked()
{
    setTour(1);
}

void VideoWallWidget::on_pushButtonStopRoundTour_clicked()
{
    setTour(2);
}

// The sources are what the server is asked to unbind, while the flag decides what the local list
// loses on success: everything, or the first entry with the uid of the first source. A caller that
// passes several sources without the flag would see one of them removed here.
void VideoWallWidget::unbindSources(const std::vector<ST_MSGWallWindowStrategyStreamInfo> &sources, bool all)
{
    if (isBusy() || m_selectedSubWin == telvar::kUnsetInt)
        return;
    VideoWallSubWindowData sent = m_subWinData;
    sent.subNo = m_selectedSubWin;
    sent.streams = sources;
    TelvarUnbindDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(sent.strategy());
    const int winNo = sent.winNo, subNo = sent.subNo;
    // The uid is copied for the answer because the reference to the sources does not outlive the
    // call; on_pushButtonClearList_clicked even passes the list inside m_subWinData, which can
    // change before the answer comes.
    const QString uid = sources.empty() ? QString() : QString::fromStdString(sources.front().get_channel_uid());
    ClientRequest::send<TelvarUnbindDeviceToWallWindowStrategyResponseMessage>(
            request, this,
            [this, all, uid, winNo, subNo](TelvarUnbindDeviceToWallWindowStrategyResponseMessage &) {
                if (m_subWinData.winNo != winNo || m_selectedSubWin != subNo)
                    return;
                // Starts from the current data, not from what was sent: the sent copy holds just
                // the sources to remove.
                VideoWallSubWindowData kept = m_subWinData;
                if (all) {
                    kept.streams.clear();
                } else {
                    const auto it = std::find_if(kept.streams.begin(), kept.streams.end(),
                                                 [&uid](const ST_MSGWallWindowStrategyStreamInfo &s) {
                                                     return QString::fromStdString(s.get_channel_uid()) == uid;
                                                 });
                    if (it != kept.streams.end())
                        kept.streams.erase(it);
                }
                if (OpenWindowWidget *w = m_screen->findWindowByWinNo(winNo))
                    w->setSubWindowData(subNo, kept);
                // Goes through the selection slot again so that the buttons follow the shorter
                // list: from two sources to one the tour buttons go off, from one to none the
                // clear and edit buttons as well.
                slot_curSelectSubWinChanged(subNo, kept);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DelectSourceSignalFail") + QString::number(error.code()), 2);
            });
}

void VideoWallWidget::on_pushButtonClearList_clicked()
{
    unbindSources(m_subWinData.streams, true);
}

void VideoWallWidget::slotOperatorButtonClicked(ZNOperatorType type, QString dataId)
{
    if (type != ZNOperatorDelete)
        return;
    // The row's id is taken as the channel's uid, which is also what the local removal compares.
    // The stream type is left unset, so the uid alone names the source.
    ST_MSGWallWindowStrategyStreamInfo source;
    source.set_channel_uid(dataId.toStdString());
    source.set_stream_type(telvar::kUnsetInt);
    unbindSources({source}, false);
}

void VideoWallWidget::slot_OpenDecodeStatusWidget(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage answer)
{
    // The panel is made once and reused. Closing it undoes what opening it did to the canvas: the
    // cover goes and drops are accepted again.
    if (!m_decodeStatus) {
        m_decodeStatus = new WindowDecodeStatusWidget(m_screen);
        connect(m_decodeStatus, &WindowDecodeStatusWidget::sig_winClosed, this, [this] {
            m_cover->hide();
            m_screen->setDropEnabled(true);
        });
    }
    // Window number and sub-window number, so sub-window 1 of window 3 reads 3-1. Both come from
    // the current selection, not from the answer.
    m_decodeStatus->setWindowId(QStringLiteral("%1-%2").arg(m_subWinData.winNo).arg(m_selectedSubWin));
    m_decodeStatus->setDecodeStatus(answer);
    // The order of the raises matters: the cover goes above the windows first, then the panel
    // above the cover, or the cover would lie over the panel.
    m_cover->raise();
    m_cover->show();
    m_screen->setDropEnabled(false);
    m_decodeStatus->raise();
    m_decodeStatus->show();
}

void VideoWallWidget::on_pushButtonQuickOpenWin_clicked()
{
    // A toggle: the first click lays the cover over the windows to draw on, a second one cancels.
    // Drops are off while the cover is up. isHidden tells whether the cover itself was hidden,
    // whatever the visibility of its parents.
    if (m_cover->isHidden()) {
        m_cover->raise();
        m_cover->show();
        m_screen->setDropEnabled(false);
    } else {
        m_cover->hide();
        m_screen->setDropEnabled(true);
    }
}

// The drawn window opened on the wall: under its decoders, the next number
// and the top level; kept once the server took it, else handed back.
void VideoWallWidget::openDrawnWindow(OpenWindowWidget *window)
{
    // Both checks come before anything is sent. An area without width or height cannot be opened,
    // and without a decoder there is nothing to show it; the tip belongs to the missing decoders
    // alone. The window was made by the canvas, so it goes back through removeWindow.
    const WallGeometry g = m_screen->geometry();
    const std::vector<ST_MSGDecoderWindowInfo> decoders = m_screen->collectDecoderWindows(window);
    if (g.isNull() || decoders.empty() || window->width() <= 0 || window->height() <= 0) {
        if (decoders.empty())
            setTips(AppLanguageTr::translate("TK_PleaseBindTheDecoderOutletFirst"), 2);
        window->hide();
        m_screen->removeWindow(window);
        return;
    }
    VideoWallWindowData data;
    data.selected = true;
    data.wallNo = m_tvwallInfo.get_p_wall_no();
    data.winNo = m_screen->maxWindowNo() + 1;
    data.topLevel = m_screen->topWindowLevel() + 1;
    // The geometry is stored as scales of the wall taken from the canvas's present size, so the
    // pixels must be read before the canvas can be resized.
    data.setScales(g.scales(window->geometry()));
    window->setWindowWidgetData(data);
    const TelvarTvwallWindowInfo info = data.openingRecord();
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(decoders);
    TelvarAddTvwallWindowInfoRequestMessage request;
    request.setOperateDeviceInfo(operate);
    // The window can be deleted while the request waits. The guarded pointer then turns null,
    // where a plain one captured by the handlers would dangle.
    QPointer<OpenWindowWidget> drawn(window);
    // Each handler below calls endWait as its first step, before it looks at the window, so the
    // cover over the canvas is taken away even if the window is gone by then.
    m_screen->beginWait();
    ClientRequest::send<TelvarAddTvwallWindowInfoResponseMessage>(
            request, m_screen,
            [this, drawn, data](TelvarAddTvwallWindowInfoResponseMessage &answer) mutable {
                m_screen->endWait();
                if (!drawn)
                    return;
                // The id and the decoders are known only from the answer. They complete the data
                // captured at sending, which the window is then given a second time, before its
                // first sub-window is set and selected.
                data.id = answer.get_window_id();
                data.decoders = answer.get_decoders();
                drawn->setWindowWidgetData(data);
                drawn->setSubWindowData(1, data.firstSubWindow());
                drawn->show();
                drawn->activateWindow();
                drawn->setCurSelectSubWin(1);
            },
            [this, drawn](const ClientRequestError &error) {
                m_screen->endWait();
                // A decoder that has no window left gets a text of its own; the other codes share
                // the general one, and the code is appended in both cases.
                setTips(AppLanguageTr::translate(error.code() == TelvarError::DecoderNoFreeWindow
                                                         ? "TK_OpenWindowOverMaxFail"
                                                         : "TK_OpenWindowFail")
                                + QString::number(error.code()),
                        2);
                if (drawn) {
                    drawn->hide();
                    m_screen->removeWindow(drawn);
                }
            });
}

bool VideoWallWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Press, move and release form one drag: the press creates the window, moves size it and the
    // release opens it. m_drawn marks a drag in progress, so a further press starts no second
    // window, and a canvas still waiting for an answer starts none at all.
    if (watched == m_cover) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (!m_screen->isLoading() && !m_drawn) {
                m_drawing = true;
                m_pressPoint = static_cast<QMouseEvent *>(event)->pos();
                m_drawn = m_screen->createWindow();
            }
            break;
        case QEvent::MouseMove:
            if (m_drawing && m_drawn) {
                const QPoint p = static_cast<QMouseEvent *>(event)->pos();
                // The size is cut at the cover's right and lower edge: a press at x 100 on a cover
                // 400 wide with the pointer at 450 gives 300, not 350. Moving left or above the
                // press point gives a negative value, which becomes 0 below, so a window is drawn
                // to the right and down.
                const int w = std::min(p.x() - m_pressPoint.x(), m_cover->width() - m_pressPoint.x());
                const int h = std::min(p.y() - m_pressPoint.y(), m_cover->height() - m_pressPoint.y());
                m_drawn->setGeometry(QRect(m_pressPoint, QSize(std::max(0, w), std::max(0, h))));
                m_drawn->show();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_drawing && m_drawn) {
                m_drawing = false;
                // The member is cleared before the window is handed on, because openDrawnWindow
                // may remove it at once and the next press needs an empty m_drawn.
                OpenWindowWidget *drawn = m_drawn;
                m_drawn = nullptr;
                // A press and release without a move has not placed the window yet.
                drawn->move(m_pressPoint);
                // Drawing mode ends with one window; the quick open button has to be clicked again
                // for the next. The canvas is restored before the request goes out, so this holds
                // for a refused window too.
                m_cover->hide();
                m_screen->setDropEnabled(true);
                openDrawnWindow(drawn);
            }
            break;
        default:
            break;
        }
    }
    // The comparison comes first: it keeps the call on m_intervalEdit from running while the
    // buttons do not exist yet. Disabled buttons keep their disabled picture under the mouse.
    if ((watched == m_intervalEdit || watched == m_streamEdit) && m_intervalEdit->isEnabled()) {
        auto *button = static_cast<QPushButton *>(watched);
        if (event->type() == QEvent::Enter)
            button->setIcon(QIcon(kEditIconPressed));
        else if (event->type() == QEvent::Leave)
            button->setIcon(QIcon(kEditIcon));
    }
    // The events above are watched, not consumed, so the edit buttons still get their clicks.
    return BaseWidget::eventFilter(watched, event);
}
