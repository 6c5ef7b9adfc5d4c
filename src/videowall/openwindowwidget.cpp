#include "videowall/openwindowwidget.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallerrors.h"
#include "videowall/videowallparts.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/wallwindowpaint.h"
#include "videowall/wallwindowrecords.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kMenuKeys[OpenWindowWidget::MenuEntryCount] = {
        "TK_StartDecode", "TK_StopDecode",   "TK_StartAllDecode", "TK_StopAllDecode", "TK_CloseWindow",
        "TK_CloseAllWindow", "TK_DecodeState", "TK_StartRoundTour", "TK_StopRoundTour", "TK_BottomOfRear"};
const char *const kMenuNames[OpenWindowWidget::MenuEntryCount] = {
        "actionStartDecode",     "actionStopDecode",    "actionStartAllDecode", "actionStopAllDecode",
        "actionCloseWindow",     "actionCloseAllWindow", "actionDecodeState",    "actionStartRoundTour",
        "actionStopRoundTour",   "actionBottomOfRear"};

} // namespace

OpenWindowWidget::OpenWindowWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OpenWindowWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    m_title->setFixedHeight(30);
    auto *titleLayout = new QHBoxLayout(m_title);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(5, 0, 5, 0);
    m_winId = new QLabel(m_title);
    m_winId->setObjectName(QStringLiteral("labelWinId"));
    m_close = new QPushButton(m_title);
    m_close->setObjectName(QStringLiteral("ClosePushButton"));
    m_close->setMaximumSize(20, 20);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    inner->addWidget(m_winId);
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addWidget(m_close);
    titleLayout->addLayout(inner);
    outer->addWidget(m_title);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QMetaObject::connectSlotsByName(this);

    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::ClickFocus);
    m_title->hide();
    setAcceptDrops(true);

    m_menu = new QMenu(this);
    for (int i = 0; i < MenuEntryCount; ++i) {
        m_actions[i] = new QAction(this);
        m_actions[i]->setObjectName(QLatin1String(kMenuNames[i]));
        m_menu->addAction(m_actions[i]);
    }
    connect(m_actions[StartDecode], &QAction::triggered, this, [this] { startDecode(); });
    connect(m_actions[StopDecode], &QAction::triggered, this, [this] { stopDecode(1); });
    connect(m_actions[StartAllDecode], &QAction::triggered, this, [this] { startAllDecode(); });
    connect(m_actions[StopAllDecode], &QAction::triggered, this, [this] { stopDecode(3); });
    connect(m_actions[CloseWindow], &QAction::triggered, this, [this] {
        if (!isBusy())
            emit sig_OpenWindowWidgetClose();
    });
    connect(m_actions[CloseAllWindow], &QAction::triggered, this, [this] {
        if (!isBusy())
            emit sig_closeAllWindow(m_data);
    });
    connect(m_actions[DecodeState], &QAction::triggered, this, &OpenWindowWidget::slot_decodeStateActionTiggered);
    connect(m_actions[StartRoundTour], &QAction::triggered, this, [this] { startRoundTour(); });
    connect(m_actions[StopRoundTour], &QAction::triggered, this, [this] { stopRoundTour(); });
    connect(m_actions[BottomOfRear], &QAction::triggered, this, [this] {
        if (!isBusy())
            emit sig_OpenWindowWidgetLower();
    });
    retranslateMenu();
    // The least the form takes with its title bar shown.
    setMinimumSize(QSize(std::max(40, m_title->minimumSizeHint().width()), 30 + 40));
}

OpenWindowWidget::~OpenWindowWidget() = default;

VideoWallScreenWidget *OpenWindowWidget::canvas() const
{
    return qobject_cast<VideoWallScreenWidget *>(parentWidget());
}

void OpenWindowWidget::setTitleShown(bool shown)
{
    m_title->setVisible(shown);
}

bool OpenWindowWidget::isBusy() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void OpenWindowWidget::showError(const char *key, int code, int kind)
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(key) + QString::number(code),
                                            canvas() ? static_cast<QWidget *>(canvas()) : parentWidget(), kind);
}

void OpenWindowWidget::setSubWindowData(int n, const SubWindowData &data)
{
    m_subData.insert(n, data);
    update();
}

void OpenWindowWidget::setCurSelectSubWin(int n)
{
    m_selected = n;
    m_selection = m_subRects.value(n);
    emit sig_CurSelectSubWinChanged(n, getSubWindowData(n));
}

void OpenWindowWidget::clearSelection()
{
    m_selected = telvar::kUnsetInt;
    m_selection = QRect();
    emit sig_CurSelectSubWinChanged(telvar::kUnsetInt, SubWindowData());
}

void OpenWindowWidget::setAllDecodeAction(bool allStopped)
{
    m_actions[StartAllDecode]->setVisible(allStopped);
    m_actions[StopAllDecode]->setVisible(!allStopped);
}

void OpenWindowWidget::retranslateMenu()
{
    for (int i = 0; i < MenuEntryCount; ++i)
        m_actions[i]->setText(AppLanguageTr::translate(kMenuKeys[i]));
}

void OpenWindowWidget::on_ClosePushButton_clicked()
{
    if (!isBusy())
        emit sig_OpenWindowWidgetClose();
}

// ---- painting ----

void OpenWindowWidget::paint(const QRect &exposed)
{
    QPainter painter(this);
    wallwindowpaint::paint(painter, m_subRects, m_subData, exposed, m_selection, m_data.selected);
}

// ---- split ----

void OpenWindowWidget::split(int layoutCode)
{
    const int count = videowall::subWindowCountOfLayout(layoutCode);
    if (count == m_data.layout || isBusy())
        return;
    const TelvarSetVideoWindowToSubVideoWindowRequestMessage request = videowall::splitRequest(m_data, count);
    VideoWallScreenWidget *wall = canvas();
    if (wall)
        wall->beginWait();
    ClientRequest::send<TelvarSetVideoWindowToSubVideoWindowResponseMessage>(
            request, this,
            [this, layoutCode](TelvarSetVideoWindowToSubVideoWindowResponseMessage &) {
                rereadWindow(
                        [this, layoutCode](TelvarGetTvwallWindowInfoResponseMessage &answer) {
                            if (canvas())
                                canvas()->endWait();
                            applySplit(layoutCode, &answer);
                        },
                        [this, layoutCode](const ClientRequestError &error) {
                            if (canvas())
                                canvas()->endWait();
                            // The server split it: the window takes the new
                            // layout, its decoder windows as they were.
                            showError("TK_GetDivWindowInfoFail", error.code(), 3);
                            applySplit(layoutCode, nullptr);
                        });
            },
            [this](const ClientRequestError &error) {
                if (canvas())
                    canvas()->endWait();
                showError(error.code() == TelvarError::DecoderNoFreeWindow ? "TK_DivWindowOverMaxFail"
                                                                           : "TK_DivWindowFail",
                          error.code(), 3);
            });
}

void OpenWindowWidget::applySplit(int layoutCode, const TelvarGetTvwallWindowInfoResponseMessage *answer)
{
    m_data.layout = videowall::subWindowCountOfLayout(layoutCode);
    m_subRects.clear();
    BaseHelper::getInstance()->splitForm(layoutCode, rect(), m_subRects);
    clearSelection();
    for (auto it = m_subData.begin(); it != m_subData.end();) {
        if (m_subRects.contains(it.key()))
            ++it;
        else
            it = m_subData.erase(it);
    }
    numberSubWindows();
    takeDecoderPairs(answer);
    update();
}

void OpenWindowWidget::numberSubWindows()
{
    for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
        SubWindowData d = getSubWindowData(it.key());
        d.winNo = m_data.winNo;
        d.wallNo = m_data.wallNo;
        d.subNo = it.key();
        m_subData.insert(it.key(), d);
    }
}

void OpenWindowWidget::rereadWindow(std::function<void(TelvarGetTvwallWindowInfoResponseMessage &)> answered,
                                    ClientRequest::Failed failed)
{
    ClientRequest::send<TelvarGetTvwallWindowInfoResponseMessage>(videowall::rereadRequest(m_data), this,
                                                                  std::move(answered), std::move(failed));
}

// Each sub-window's decoder windows from a re-read of the window; a
// sub-window the answer does not name keeps its own.
void OpenWindowWidget::takeDecoderPairs(const TelvarGetTvwallWindowInfoResponseMessage *answer)
{
    if (!answer)
        return;
    for (auto it = m_subData.begin(); it != m_subData.end(); ++it) {
        std::vector<ST_MSGDecoderWindowPair> pairs;
        if (videowall::decoderWindowsOf(*answer, m_data.id, it.key(), &pairs))
            it->decoderWindows = pairs;
    }
    // The window's own entries learn their decoders' window numbers too.
    videowall::takeDecoderWindowNumbers(*answer, m_data.id, &m_data.decoders);
}

// ---- position ----

void OpenWindowWidget::commitGeometry()
{
    VideoWallScreenWidget *wall = canvas();
    if (!wall || isBusy())
        return;
    const std::vector<ST_MSGDecoderWindowInfo> decs = wall->collectDecoderWindows(this);
    const WallGeometry geometry = wall->geometry();
    const QRect here = this->geometry();
    bool sameDecoders = decs.size() == m_data.decoders.size();
    for (const ST_MSGDecoderWindowInfo &d : m_data.decoders) {
        sameDecoders = sameDecoders && std::any_of(decs.begin(), decs.end(), [&](const ST_MSGDecoderWindowInfo &e) {
                           return e.get_decoder_id() == d.get_decoder_id();
                       });
    }
    const int operation = sameDecoders ? 1 : 2;
    std::vector<ST_MSGDecoderWindowInfo> sent = decs;
    if (operation == 1) {
        const QRect units = geometry.wallUnits(here);
        sent = m_data.decoders;
        for (ST_MSGDecoderWindowInfo &d : sent) {
            d.set_x(units.x());
            d.set_y(units.y());
            d.set_w(units.width());
            d.set_h(units.height());
        }
    }
    const QRectF scales = geometry.scales(here);
    std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> sources;
    for (auto it = m_subData.cbegin(); it != m_subData.cend(); ++it) {
        if (!it->streams.empty())
            sources[it.key()] = it->streams;
    }
    const TelvarSetVideoWallWindowPositionRequestMessage request =
            videowall::positionRequest(m_data, sources, sent, scales, operation);
    const QRect back = m_pressGeometry.isNull() ? here : m_pressGeometry;
    wall->beginWait();
    ClientRequest::send<TelvarSetVideoWallWindowPositionResponseMessage>(
            request, this,
            [this, scales, sent](TelvarSetVideoWallWindowPositionResponseMessage &) {
                m_data.setScales(scales);
                m_data.decoders = sent;
                rereadWindow(
                        [this](TelvarGetTvwallWindowInfoResponseMessage &answer) {
                            if (canvas())
                                canvas()->endWait();
                            numberSubWindows();
                            takeDecoderPairs(&answer);
                        },
                        [this](const ClientRequestError &error) {
                            if (canvas())
                                canvas()->endWait();
                            showError("TK_GetDivWindowInfoFail", error.code(), 3);
                        });
            },
            [this, back](const ClientRequestError &error) {
                if (canvas())
                    canvas()->endWait();
                showError("TK_OperationWindowFail", error.code(), 3);
                setGeometry(back);
            });
}

// ---- drops ----

void OpenWindowWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(true);
}

void OpenWindowWidget::dropEvent(QDropEvent *event)
{
    event->accept();
    handleDrop(event->mimeData(), event->pos());
}

void OpenWindowWidget::handleDrop(const QMimeData *mime, const QPoint &pos)
{
    if (isBusy())
        return;
    const std::vector<const TelvarChannel *> channels = videowall::droppedSources(mime);
    if (channels.empty())
        return;
    int n = 0;
    for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
        if (it.value().contains(pos)) {
            n = it.key();
            break;
        }
    }
    if (n == 0)
        return;
    SubWindowData d = getSubWindowData(n);
    // A sub-window without data of its own belongs to this window all the same.
    d.wallNo = m_data.wallNo;
    d.winNo = m_data.winNo;
    d.subNo = n;
    const ST_MSGWallWindowStrategyStreamInfo source = videowall::droppedSource(channels.front()->get_channel_uid());
    TelvarBindDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(d.bindStrategy(source));
    ClientRequest::send<TelvarBindDeviceToWallWindowStrategyResponseMessage>(
            request, this,
            [this, n, d, source](TelvarBindDeviceToWallWindowStrategyResponseMessage &) mutable {
                d.playStatus = 1;
                if (d.playTime < 1)
                    d.playTime = 10;
                d.streams.push_back(source);
                setSubWindowData(n, d);
                emit sig_CurSelectSubWinChanged(m_selected, getSubWindowData(m_selected));
            },
            [this](const ClientRequestError &error) { showError("TK_BindSignalSourceFail", error.code(), 3); });
}

// ---- decoding and tours ----

void OpenWindowWidget::sendStrategy(int playStatus, int scope, bool windowNumbers, const char *failKey,
                                    std::function<void(SubWindowData &)> done)
{
    if (isBusy())
        return;
    const int s = m_selected;
    SubWindowData d = getSubWindowData(s);
    SubWindowData sent = d;
    sent.subNo = s;
    sent.playStatus = playStatus;
    if (windowNumbers) {
        sent.wallNo = m_data.wallNo;
        sent.winNo = m_data.winNo;
    }
    TelvarSetDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(sent.strategy());
    request.set_scope(scope);
    ClientRequest::send<TelvarSetDeviceToWallWindowStrategyResponseMessage>(
            request, this,
            [this, s, d, done](TelvarSetDeviceToWallWindowStrategyResponseMessage &) mutable {
                done(d);
                m_subData.insert(s, d);
                update();
            },
            [this, failKey](const ClientRequestError &error) { showError(failKey, error.code(), 3); });
}

void OpenWindowWidget::startRoundTour()
{
    const int s = m_selected;
    sendStrategy(1, 1, false, "TK_StartRoundTourFail", [this, s](SubWindowData &d) {
        d.playStatus = 1;
        emit sig_CurSelectSubWinChanged(s, d);
        m_actions[StartRoundTour]->setVisible(false);
        m_actions[StopRoundTour]->setVisible(true);
    });
}

void OpenWindowWidget::stopRoundTour()
{
    const int s = m_selected;
    sendStrategy(2, 1, false, "TK_StopRoundTourFail", [this, s](SubWindowData &d) {
        d.playStatus = 2;
        emit sig_CurSelectSubWinChanged(s, d);
        m_actions[StartRoundTour]->setVisible(true);
        m_actions[StopRoundTour]->setVisible(false);
    });
}

void OpenWindowWidget::startDecode()
{
    sendStrategy(2, 1, false, "TK_StartDecodeFail", [](SubWindowData &d) { d.playStatus = 2; });
}

void OpenWindowWidget::startAllDecode()
{
    sendStrategy(2, 3, true, "TK_StartDecodeFail", [this](SubWindowData &d) {
        d.playStatus = 2;
        emit sig_startAllDecode();
    });
}

void OpenWindowWidget::stopDecode(int scope)
{
    sendStrategy(0, scope, true, "TK_StopDecodeFail", [this, scope](SubWindowData &d) {
        d.playStatus = 0;
        if (scope == 3)
            emit sig_stopAllDecode();
    });
}

void OpenWindowWidget::slot_decodeStateActionTiggered()
{
    if (isBusy())
        return;
    const int n = m_selected;
    if (!getSubWindowData(n).decoderWindows.empty()) {
        askDecodeStatus(n);
        return;
    }
    // A sub-window bound after the last read of the window does not know its
    // decoder windows yet (each sub-window is one of its own): read them
    // first, never asking another sub-window's status in its place.
    rereadWindow(
            [this, n](TelvarGetTvwallWindowInfoResponseMessage &answer) {
                takeDecoderPairs(&answer);
                askDecodeStatus(n);
            },
            [this](const ClientRequestError &error) { showError("TK_GetWindowDecodeStatusFail", error.code(), 3); });
}

void OpenWindowWidget::askDecodeStatus(int subNo)
{
    ClientRequest::send<TelvarGetDecoderWindowDecodeStatusInfoResponseMessage>(
            videowall::decodeStatusRequest(getSubWindowData(subNo)), this,
            [this](TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &answer) {
                emit sig_OpenDecodeStatusWidget(answer);
            },
            [this](const ClientRequestError &error) { showError("TK_GetWindowDecodeStatusFail", error.code(), 3); });
}
