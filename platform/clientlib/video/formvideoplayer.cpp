// The live player: the live-view page's requests on top of FormPlayer.

#include "clientlib/video/formvideoplayer.h"

#include "clientlib/ailive/pictureflow.h"
#include "clientlib/video/videosubwin.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace {
// The inset's share of the player when it opens without a place of its own.
constexpr double kInsetShare = 0.3;
// Lower bound in pixels for the inset's width and height. On a 200 pixel wide player the 0.3 share
// gives 60, so 80 is used; an area narrower than 80 overrides it in keptInside.
constexpr int kInsetMinimum = 80;
} // namespace

// State of the live player. The place functions are meant to be called again after any change of
// size, layout or full screen: they derive geometry, visibility and stacking from these fields, so
// calling them repeatedly does no harm.
class FormVideoPlayer::Private
{
public:
    // True from the arrival of a pushed layout until the timer ends it or releaseResource drops
    // it.
    bool notify = false;
    QTimer *notifyTimer = nullptr;
    PictureFlow *flow = nullptr;
    bool saveHidden = false;
    bool screenDisabled = false;
    bool mouseDisabled = false;
    VideoSubWin *pip = nullptr;
    bool pipOpen = false;
    // Routes double clicks: while set and the inset is open, the channel plays in the inset. A
    // press on the inset or its selectItem signal sets it; closing the inset or pressing a layout
    // window clears it.
    bool pipSelected = false;
    QRect pipRect; // in the player's pixels; empty until placed
    // Global position of the last mouse event handled by the drag, so the next move yields a step
    // and not the whole distance.
    QPoint dragFrom;
    bool dragging = false;
    QToolButton *layoutButton = nullptr;
    bool layoutButtonShown = true;
    bool ioEntry = false;

    // Where the inset shows: its place (or the bottom-right corner by
    // default) kept inside the player; the place itself stays as given.
    QRect shownInset(const FormVideoPlayer *player) const
    {
        QRect r = pipRect;
        // Without a place, a 1000 by 600 player gets a 300 by 180 inset at (692, 412), which
        // leaves 8 pixels to the right and bottom edges. The result is not stored in pipRect, so
        // the default keeps following the player's size.
        if (r.isEmpty()) {
            const int w = qMax(kInsetMinimum, int(player->width() * kInsetShare));
            const int h = qMax(kInsetMinimum, int(player->height() * kInsetShare));
            r = QRect(player->width() - w - 8, player->height() - h - 8, w, h);
        }
        return keptInside(r, player->rect());
    }

    // Applies place, visibility and stacking to the inset; does nothing until the inset has been
    // made.
    void placeInset(FormVideoPlayer *player)
    {
        if (!pip)
            return;
        pip->setGeometry(shownInset(player));
        pip->setVisible(pipOpen);
        if (pipOpen)
            pip->raise();
        // Raising the inset would put it over the cards, so a visible flow goes back on top
        // afterwards.
        if (flow && flow->isVisible())
            flow->raise();
    }

    // Fits r into area by shrinking first and moving second. With an area of 640 by 360, a 200 by
    // 150 rectangle at (600, 300) keeps its size and moves to (440, 210).
    static QRect keptInside(QRect r, const QRect &area)
    {
        // The size must be final before the position is bounded, since the largest allowed left
        // and top depend on it. The inner qMin and qMax keep the lower bound from exceeding the
        // upper one when the area is smaller than the minimum or empty.
        r.setWidth(qBound(qMin(kInsetMinimum, area.width()), r.width(), qMax(1, area.width())));
        r.setHeight(qBound(qMin(kInsetMinimum, area.height()), r.height(), qMax(1, area.height())));
        r.moveLeft(qBound(0, r.left(), qMax(0, area.width() - r.width())));
        r.moveTop(qBound(0, r.top(), qMax(0, area.height() - r.height())));
        return r;
    }

    void placeLayoutButton(FormVideoPlayer *player)
    {
        if (!layoutButton)
            return;
        layoutButton->move(player->width() - layoutButton->width() - 4, 4);
        // Visibility comes from the stored wish, so placing the button again after a resize or
        // layout change does not bring back a button that was switched off.
        layoutButton->setVisible(layoutButtonShown);
        layoutButton->raise();
    }

    void placeFlow(FormVideoPlayer *player)
    {
        if (!flow)
            return;
        // Both conditions can change independently, so this runs on full-screen changes, on
        // slidesChanged and on resize. An empty flow stays hidden and leaves the windows
        // uncovered.
        const bool show = player->getFullScrFlag() && flow->slideCount() > 0;
        if (show) {
            flow->setGeometry(player->rect());
            flow->raise();
        }
        flow->setVisible(show);
    }
};

FormVideoPlayer::FormVideoPlayer(QWidget *parent) : FormPlayer(parent), d(new Private)
{
    setObjectName(QStringLiteral("FormVideoPlayer"));
    setFunctionId(1);
    m_nSubWinKind = 1;
    // The player listens to its own request signals: whoever holds the player emits startPlay,
    // stopPlay and the like on it, and these connections lead to the handlers. The second argument
    // of startPlay is dropped here.
    connect(this, &FormVideoPlayer::startPlay, this, [this](const QVector<int> &ids, const bool &) { onStartPlay(ids); });
    connect(this, &FormVideoPlayer::stopPlay, this, [this](const QVector<int> &ids) { onStopPlay(ids); });
    connect(this, &FormVideoPlayer::doubleClickedPlay, this,
            [this](const int &id, const bool &) { onDoubleClickedPlay(id); });
    connect(this, &FormVideoPlayer::changeStream, this,
            [this](const int &stream, const int &id, const bool &) { onChangeStream(stream, id); });
    connect(this, &FormVideoPlayer::sendSelectedLayout, this, &FormPlayer::slot_sendSelectedLayout);
    connect(this, &FormVideoPlayer::stopAllPlayer, this, [this] {
        emit stopAllPlayerVideo(PlayerType_Live);
        emit closeAll();
    });
    d->notifyTimer = new QTimer(this);
    d->notifyTimer->setSingleShot(true);
    connect(d->notifyTimer, &QTimer::timeout, this, [this] { endUserNotify(); });
    // hideWnd stands for entering full screen and showWnd for leaving it. placeFlow reads
    // getFullScrFlag(), so the base must have updated that flag before it emits either signal.
    connect(this, &FormPlayer::hideWnd, this, [this] {
        d->placeFlow(this);
        emit fullScreenChanged(true);
    });
    connect(this, &FormPlayer::showWnd, this, [this] {
        d->placeFlow(this);
        emit fullScreenChanged(false);
    });
    connect(this, &FormPlayer::layoutModeChanged, this, [this] {
        // New windows of the layout are made above the inset: it goes on top again.
        d->placeInset(this);
        d->placeLayoutButton(this);
        // The second pass runs from the event loop, after the current call has returned, and so
        // also covers windows created or raised later in the same layout change.
        QMetaObject::invokeMethod(this, [this] {
            d->placeInset(this);
            d->placeLayoutButton(this);
        }, Qt::QueuedConnection);
        emit wndAreaChanged();
    });

    d->layoutButton = new QToolButton(this);
    d->layoutButton->setObjectName(QStringLiteral("LayoutButton"));
    d->layoutButton->setPopupMode(QToolButton::InstantPopup);
    d->layoutButton->setAutoRaise(true);
    d->layoutButton->setFixedSize(28, 22);
    d->layoutButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    d->layoutButton->setToolTip(AppLanguageTr::translate("TK_Layout"));
    // setMenu() does not take ownership, so the button is made the parent and deletes the menu
    // with itself.
    auto *menu = new QMenu(d->layoutButton);
    menu->setObjectName(QStringLiteral("LayoutMenu"));
    // Each entry is labelled with its window count but carries the layout mode, which is what
    // slot_setLayout expects.
    for (const int mode : {0, 1, 5, 6}) {
        QAction *split = menu->addAction(QString::number(windowCountOfMode(mode)));
        split->setData(mode);
        connect(split, &QAction::triggered, this, [this, mode] { slot_setLayout(mode); });
    }
    menu->addSeparator();
    QAction *inset = menu->addAction(AppLanguageTr::translate("TK_PicInPic"));
    inset->setObjectName(QStringLiteral("actionPicInPic"));
    inset->setCheckable(true);
    // The inset can also be opened or closed by a direct call to openPicInPic, so the check mark
    // is refreshed whenever the menu opens. setChecked() does not emit triggered, hence this does
    // not switch the inset itself.
    connect(menu, &QMenu::aboutToShow, this, [this, inset] { inset->setChecked(d->pipOpen); });
    connect(inset, &QAction::triggered, this, [this](bool on) { openPicInPic(on); });
    d->layoutButton->setMenu(menu);
}

// Opens or closes the inset. The window is made on the first opening and then kept; closing stops
// its stream and hides it, while pipRect survives, so the inset reopens at the same place.
void FormVideoPlayer::openPicInPic(bool open)
{
    if (open && !d->pip) {
        d->pip = createSubWin(0);
        d->pip->setParent(this);
        d->pip->setObjectName(QStringLiteral("PicInPicWindow"));
        d->pip->setWinID(0);
        // The filter is what lets eventFilter see presses and moves on the inset, for selecting
        // and dragging it.
        d->pip->installEventFilter(this);
        connect(d->pip, &VideoSubWin::play, this, [this](const PlayCtrlParam &p) {
            PlayCtrlParam param = p;
            // Whatever window number the request carries, the inset plays it as window 0, the
            // number that the layout list uses for it.
            param.nWndId = 0;
            d->pip->startStream(param);
        });
        connect(d->pip, &VideoSubWin::stop, this, [this](const PlayCtrlParam &) { d->pip->stopStream(); });
        connect(d->pip, &VideoSubWin::selectItem, this, [this] { d->pipSelected = true; });
        // While nothing plays there the inset names itself, so that it
        // does not read as a dead dark frame over the windows.
        d->pip->showNoVideoWidget(AppLanguageTr::translate("TK_PicInPic"));
    }
    d->pipOpen = open;
    if (!open) {
        // A closed inset must not stay the target of double clicks.
        d->pipSelected = false;
        if (d->pip && d->pip->getPlayStatus() != VideoSubWin::StatusStopped)
            d->pip->stopStream();
    }
    d->placeInset(this);
    emit wndAreaChanged();
}

void FormVideoPlayer::retranslateUi()
{
    FormPlayer::retranslateUi();
    d->layoutButton->setToolTip(AppLanguageTr::translate("TK_Layout"));
    // The action is found by its object name, since its text changes with the language. The split
    // entries are plain numbers and need no translation.
    if (QAction *inset = d->layoutButton->menu()->findChild<QAction *>(QStringLiteral("actionPicInPic")))
        inset->setText(AppLanguageTr::translate("TK_PicInPic"));
    if (d->pip)
        d->pip->showNoVideoWidget(AppLanguageTr::translate("TK_PicInPic"));
}

bool FormVideoPlayer::isPicInPicOpen() const
{
    return d->pipOpen;
}

// Takes X, Y, width and height as decimal text, for example "10", "20", "300", "200". Any other
// count, an unreadable number or a size of zero or less leaves the former place unchanged.
void FormVideoPlayer::setPicInPicPos(const QVector<QString> &pos)
{
    if (pos.size() != 4)
        return;
    bool ok[4] = {};
    const QRect r(pos.at(0).toInt(&ok[0]), pos.at(1).toInt(&ok[1]), pos.at(2).toInt(&ok[2]), pos.at(3).toInt(&ok[3]));
    // A place that does not read is left to the player.
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || r.width() <= 0 || r.height() <= 0)
        return;
    // Stored as given and bounded only when shown, so a player that is small for the moment does
    // not spoil the place for a later, larger size.
    d->pipRect = r;
    d->placeInset(this);
}

int FormVideoPlayer::getPicInPicModel() const
{
    return d->pipOpen ? 1 : 0;
}

QVector<QString> FormVideoPlayer::getPicInPicPos() const
{
    if (!d->pipOpen)
        return {};
    // Returns the place as it was set, even if the inset is currently shown shifted or shrunk;
    // without one, the default corner for the present size. A closed inset reports an empty list
    // although its place is remembered.
    const QRect r = d->pipRect.isEmpty() ? d->shownInset(this) : d->pipRect;
    return {QString::number(r.x()), QString::number(r.y()), QString::number(r.width()), QString::number(r.height())};
}

QVector<QPair<int, int>> FormVideoPlayer::getCurrLayoutList() const
{
    QVector<QPair<int, int>> list = FormPlayer::getCurrLayoutList();
    // The inset is added as (channel, 0), the form playLastLayoutList turns back into a call of
    // playInInset. An inset that is closed or plays nothing is left out.
    if (d->pipOpen && d->pip && d->pip->isPlaying() && d->pip->getChannelID() > 0)
        list.append(qMakePair(d->pip->getChannelID(), 0));
    return list;
}

VideoSubWin *FormVideoPlayer::picInPicWindow() const
{
    return d->pip;
}

QWidget *FormVideoPlayer::getPlayerWidget()
{
    return this;
}

void FormVideoPlayer::setLayoutBtnVisiable(bool visible)
{
    d->layoutButtonShown = visible;
    d->placeLayoutButton(this);
}

QToolButton *FormVideoPlayer::layoutButton() const
{
    return d->layoutButton;
}

void FormVideoPlayer::setIOOutputEntry(bool offered)
{
    d->ioEntry = offered;
}

void FormVideoPlayer::addWindowActions(QMenu &menu, VideoSubWin *window)
{
    const int channel = window->getChannelID();
    // A thermal channel's temperature curve opens when the operator asks
    // for it, never by itself when the channel starts playing.
    const TelvarChannel *shown = channel > 0 ? SessionDevices::getChannelById(channel) : nullptr;
    // Recordings of a thermal channel get no curve entry, as the window's current parameters must
    // describe live play.
    if (shown && DeviceTypeTable::has(shown->get_channel_type_id(), DeviceCap::Thermal) && !window->currentParam().isRecord()) {
        QAction *curve = menu.addAction(AppLanguageTr::translate("TK_TemperatureCurve"));
        curve->setObjectName(QStringLiteral("actionTemperatureCurve"));
        // The channel is captured by value, so the entry acts on the channel the window had when
        // the menu was built, even if the window has changed since.
        connect(curve, &QAction::triggered, this, [this, channel] { emit openTemperatureCurve(channel); });
    }
    if (!d->ioEntry)
        return;
    QAction *io = menu.addAction(AppLanguageTr::translate("TK_IOOutput"));
    io->setObjectName(QStringLiteral("actionIOOutput"));
    io->setEnabled(channel > 0);
    connect(io, &QAction::triggered, this, [this, channel] {
        if (channel > 0)
            emit sig_openIOOutput(channel);
    });
}

void FormVideoPlayer::resizeEvent(QResizeEvent *event)
{
    FormPlayer::resizeEvent(event);
    d->placeInset(this);
    d->placeLayoutButton(this);
    // The flow comes last so that in full screen it is raised above both the inset and the layout
    // button.
    d->placeFlow(this);
    emit wndAreaChanged();
}

// Handles selection and dragging of the inset, then passes each event on to the base, so the inset
// still reacts like an ordinary window.
bool FormVideoPlayer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == d->pip && d->pip) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            d->pipSelected = true;
            d->dragging = true;
            d->dragFrom = mouse->globalPos();
        } else if (type == QEvent::MouseMove && d->dragging && (mouse->buttons() & Qt::LeftButton)) {
            // The step is measured in global coordinates because the inset moves under the cursor,
            // which would shift local ones. A move from (500, 400) to (510, 395) shifts it by (10,
            // -5). Starting from geometry() also turns a default corner into a stored place.
            d->pipRect = Private::keptInside(d->pip->geometry().translated(mouse->globalPos() - d->dragFrom), rect());
            d->dragFrom = mouse->globalPos();
            d->placeInset(this);
        } else if (type == QEvent::MouseButtonRelease) {
            d->dragging = false;
        }
    } else if (type == QEvent::MouseButtonPress && qobject_cast<VideoSubWin *>(watched)) {
        d->pipSelected = false; // a window of the layout is the selected one now
    }
    return FormPlayer::eventFilter(watched, event);
}

PictureFlow *FormVideoPlayer::createPictureFlow()
{
    if (!d->flow) {
        d->flow = new PictureFlow(this);
        // A child that was never hidden explicitly would appear together with its parent; from
        // here on placeFlow alone decides.
        d->flow->hide();
        connect(d->flow, &PictureFlow::slidesChanged, this, [this] { d->placeFlow(this); });
    }
    return d->flow;
}

void FormVideoPlayer::hideSaveButton()
{
    d->saveHidden = true;
}

bool FormVideoPlayer::isSaveButtonHidden() const
{
    return d->saveHidden;
}

void FormVideoPlayer::disableScreenSignalSlots(bool disable)
{
    d->screenDisabled = disable;
}

void FormVideoPlayer::disableSendMousePos(bool disable)
{
    d->mouseDisabled = disable;
}

bool FormVideoPlayer::screenSignalSlotsDisabled() const
{
    return d->screenDisabled;
}

bool FormVideoPlayer::sendMousePosDisabled() const
{
    return d->mouseDisabled;
}

// Defined here because QScopedPointer needs the complete Private type to delete it, and the header
// merely declares that type.
FormVideoPlayer::~FormVideoPlayer() = default;

void FormVideoPlayer::playLastLayoutList(int mode, const QVector<QPair<int, int>> &list)
{
    // The mode is set first, since the loop checks window numbers against getWndCount() of the new
    // layout. Then live play is stopped before the listed channels start.
    setCurLayoutMode(mode);
    emit stopAllPlayerVideo(PlayerType_Live);
    for (const QPair<int, int> &entry : list) {
        // The pair holds channel then window, while playWndVideo takes window then channel. With
        // four windows, (12, 3) plays channel 12 in window 3, and (12, 5) is skipped.
        if (entry.first > 0 && entry.second >= 1 && entry.second <= getWndCount())
            emit playWndVideo(entry.second, entry.first, PlayType_Live, QString(), QString(), QString(), 1);
        else if (entry.first > 0 && entry.second == 0 && d->pipOpen)
            playInInset(entry.first);
    }
}

void FormVideoPlayer::playInInset(int channelId)
{
    if (!d->pip || !d->pipOpen)
        return;
    PlayCtrlParam param;
    param.nWndId = 0;
    param.nChannelId = channelId;
    param.nStreamId = 2; // the inset is small: the secondary stream does
    d->pip->startStream(param);
}

void FormVideoPlayer::playUserNotifyLayoutList(int mode, const QVector<QPair<int, int>> &list, bool flag, int value)
{
    Q_UNUSED(flag)
    d->notify = true;
    playLastLayoutList(mode, list);
    // Seconds become milliseconds, so 30 runs for 30000. A new layout restarts a running timer;
    // with 0 or less the timer is stopped, so that an earlier layout's time cannot end this one.
    if (value > 0)
        d->notifyTimer->start(value * 1000);
    else
        d->notifyTimer->stop();
}

bool FormVideoPlayer::isUserNotifyActive() const
{
    return d->notify;
}

void FormVideoPlayer::releaseResource()
{
    if (d->pip && d->pip->getPlayStatus() != VideoSubWin::StatusStopped)
        d->pip->stopStream();
    d->notifyTimer->stop();
    // Cleared without sendUserNotifyEnd: a release ends the pushed layout silently.
    d->notify = false;
    FormPlayer::releaseResource();
}

// Drops duplicates and ids of zero or less, enlarges the layout if needed, then requests play for
// the rest in the given order.
void FormVideoPlayer::onStartPlay(const QVector<int> &channelIds)
{
    QVector<int> toPlay;
    for (int id : channelIds) {
        if (id > 0 && !toPlay.contains(id))
            toPlay.append(id);
    }
    if (toPlay.isEmpty())
        return;
    // Grow the layout so that every channel gets a window.
    int busy = 0;
    for (int w = 1; w <= getWndCount(); ++w) {
        VideoSubWin *win = getPlayVideoSubWin(w);
        if (win && win->isPlaying())
            ++busy;
    }
    const int needed = busy + toPlay.size();
    // With three of four windows busy and two channels to start, five are needed and a larger mode
    // is looked up. Beyond getMaxWndCount() the layout stays as it is, and the second check
    // prevents a switch that would not add windows.
    if (needed > getWndCount() && needed <= getMaxWndCount()) {
        const int mode = modeForWindowCount(needed);
        if (windowCountOfMode(mode) > getWndCount())
            setCurLayoutMode(mode);
    }
    // Layout windows count from 1, so 0 names no particular window here.
    for (int id : toPlay)
        emit playWndVideo(0, id, PlayType_Live, QString(), QString(), QString(), 1);
}

void FormVideoPlayer::onStopPlay(const QVector<int> &channelIds)
{
    for (int id : channelIds) {
        PlayCtrlParam p;
        p.nWndId = 0;
        p.nChannelId = id;
        emit stop(p);
    }
}

void FormVideoPlayer::onDoubleClickedPlay(int channelId)
{
    if (channelId <= 0)
        return;
    // A selected inset takes the channel and the layout is left untouched; otherwise
    // pickWindowForPlay() names the window.
    if (d->pipOpen && d->pipSelected) {
        playInInset(channelId);
        return;
    }
    emit playWndVideo(pickWindowForPlay(), channelId, PlayType_Live, QString(), QString(), QString(), 1);
}

void FormVideoPlayer::onChangeStream(int streamId, int channelId)
{
    for (int w = 1; w <= getWndCount(); ++w) {
        VideoSubWin *win = getPlayVideoSubWin(w);
        // Windows already on the wanted stream are skipped, which avoids a needless restart. The
        // loop starts at 1, so the inset keeps its stream.
        if (win && win->isPlaying() && win->getChannelID() == channelId && win->getStreamID() != streamId)
            emit playWndVideo(w, channelId, PlayType_Live, QString(), QString(), QString(), streamId);
    }
}

void FormVideoPlayer::endUserNotify()
{
    if (!d->notify)
        return;
    d->notify = false;
    emit sendUserNotifyEnd();
}
