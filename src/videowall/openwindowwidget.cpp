#include "videowall/openwindowwidget.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallerrors.h"
#include "videowall/videowallparts.h"
#include "videowall/videowallscreenwidget.h"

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
QFont labelFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

QColor styleColor(const char *key)
{
    return QssFormatHelper::getInstance()->findColorByKey(QLatin1String(key));
}

const char *const kMenuKeys[OpenWindowWidget::MenuEntryCount] = {
        "TK_StartDecode", "TK_StopDecode",   "TK_StartAllDecode", "TK_StopAllDecode", "TK_CloseWindow",
        "TK_CloseAllWindow", "TK_DecodeState", "TK_StartRoundTour", "TK_StopRoundTour", "TK_BottomOfRear"};
const char *const kMenuNames[OpenWindowWidget::MenuEntryCount] = {
        "actionStartDecode",     "actionStopDecode",    "actionStartAllDecode", "actionStopAllDecode",
        "actionCloseWindow",     "actionCloseAllWindow", "actionDecodeState",    "actionStartRoundTour",
        "actionStopRoundTour",   "actionBottomOfRear"};

// The decoder windows that show sub-window n of the window, from a re-read
// of it; false when the answer names none.
bool pairsOf(const TelvarGetTvwallWindowInfoResponseMessage &answer, int windowId, int n,
             std::vector<ST_MSGDecoderWindowPair> *pairs)
{
    bool found = false;
    for (const ST_MSGTvwallWindowAndStrategy &w : answer.get_windows()) {
        for (const ST_MSGTvwallWindowStrategy &s : w.get_strategies()) {
            if (s.get_strategy().get_p_win_sub_no() == n && s.get_strategy().get_p_win_id() == windowId) {
                *pairs = s.get_decoder_windows();
                found = true;
                break;
            }
        }
    }
    return found;
}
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

QRect OpenWindowWidget::labelRect(const QRect &r, const QString &text, QString *shown)
{
    const QFontMetrics metrics(labelFont());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    if (shown)
        *shown = tw >= r.width() - 8 ? metrics.elidedText(text, Qt::ElideRight, std::max(0, r.width() - 8)) : text;
    const int x = r.width() > tw + 8 ? r.x() + (r.width() - tw) / 2 : r.x() + 4;
    const int y = r.y() + (r.height() - th) / 2;
    return QRect(x, y, tw, th);
}

void OpenWindowWidget::paint(const QRect &exposed)
{
    QPainter painter(this);
    const QBrush fill(styleColor("$background_color_2"));
    const QPen grid(QBrush(styleColor("$border_color_1")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QColor text = styleColor("$gradient_button_start");
    painter.setFont(labelFont());
    const QFontMetrics metrics(labelFont());
    for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
        const QRect r = it.value();
        // A move exposes a strip of the window; the rest is drawn already.
        if (!r.intersects(exposed))
            continue;
        painter.setPen(grid);
        painter.setBrush(fill);
        painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
        const SubWindowData d = getSubWindowData(it.key());
        QString label;
        if (d.streams.size() == 1) {
            if (const TelvarChannel *c =
                        SessionDevices::getChannelByUid(QString::fromStdString(d.streams.front().get_channel_uid())))
                label = QString::fromStdString(c->get_channel_name());
        } else if (d.streams.size() > 1) {
            label = AppLanguageTr::translate("TK_BindSignalNums") + QString::number(d.streams.size());
        }
        if (label.isEmpty())
            continue;
        QString shown;
        const QRect where = labelRect(r, label, &shown);
        painter.setPen(text);
        // Plain text from the top left of its rectangle (a channel's name is
        // never read as markup), without a text layout: a wall of 64
        // windows has hundreds of labels to draw while one moves.
        painter.drawText(QPoint(where.x(), where.y() + metrics.ascent()), shown);
    }
    if (!m_selection.isNull()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(styleColor(m_data.selected ? "$border_color_3" : "$border_color_1")), 1,
                            Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawRect(m_selection.x(), m_selection.y(), m_selection.width() - 1, m_selection.height() - 1);
    }
}

// ---- split ----

void OpenWindowWidget::split(int layoutCode)
{
    const int count = videowall::subWindowCountOfLayout(layoutCode);
    if (count == m_data.layout || isBusy())
        return;
    TelvarTvwallWindowInfo info;
    info.set_id(m_data.id);
    info.set_win_layout(count);
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(m_data.decoders);
    TelvarSetVideoWindowToSubVideoWindowRequestMessage request;
    request.setOperateDeviceInfo(operate);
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
    for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
        const int n = it.key();
        SubWindowData d = getSubWindowData(n);
        d.winNo = m_data.winNo;
        d.wallNo = m_data.wallNo;
        d.subNo = n;
        m_subData.insert(n, d);
    }
    takeDecoderPairs(answer);
    update();
}

void OpenWindowWidget::rereadWindow(std::function<void(TelvarGetTvwallWindowInfoResponseMessage &)> answered,
                                    ClientRequest::Failed failed)
{
    TelvarGetTvwallWindowInfoRequestMessage reread;
    reread.set_wall_no(m_data.wallNo);
    reread.set_window_id(m_data.id);
    reread.set_kind(2);
    ClientRequest::send<TelvarGetTvwallWindowInfoResponseMessage>(reread, this, std::move(answered), std::move(failed));
}

// Each sub-window's decoder windows from a re-read of the window; a
// sub-window the answer does not name keeps its own.
void OpenWindowWidget::takeDecoderPairs(const TelvarGetTvwallWindowInfoResponseMessage *answer)
{
    if (!answer)
        return;
    for (auto it = m_subData.begin(); it != m_subData.end(); ++it) {
        std::vector<ST_MSGDecoderWindowPair> pairs;
        if (pairsOf(*answer, m_data.id, it.key(), &pairs))
            it->decoderWindows = pairs;
    }
    // The window's own entries learn their decoders' window numbers too.
    for (const ST_MSGTvwallWindowAndStrategy &w : answer->get_windows()) {
        if (w.get_window().get_id() != m_data.id || w.get_strategies().empty())
            continue;
        for (const ST_MSGDecoderWindowPair &p : w.get_strategies().front().get_decoder_windows()) {
            for (ST_MSGDecoderWindowInfo &d : m_data.decoders) {
                if (d.get_decoder_id() == p.get_decoder_id())
                    d.set_decoder_win_no(p.get_decoder_win_no());
            }
        }
    }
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
    TelvarTvwallWindowInfo info;
    info.set_id(m_data.id);
    info.set_win_layout(m_data.layout);
    info.set_win_scale_x(scales.x());
    info.set_win_scale_y(scales.y());
    info.set_win_scale_w(scales.width());
    info.set_win_scale_h(scales.height());
    std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> sources;
    for (auto it = m_subData.cbegin(); it != m_subData.cend(); ++it) {
        if (!it->streams.empty())
            sources[it.key()] = it->streams;
    }
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(sent);
    TelvarSetVideoWallWindowPositionRequestMessage request;
    request.setwinNoMapUIDList(sources);
    request.set_operation(operation);
    request.setOperateDeviceInfo(operate);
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
                            for (auto it = m_subRects.cbegin(); it != m_subRects.cend(); ++it) {
                                SubWindowData d = getSubWindowData(it.key());
                                d.winNo = m_data.winNo;
                                d.wallNo = m_data.wallNo;
                                d.subNo = it.key();
                                m_subData.insert(it.key(), d);
                            }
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
    const SubWindowData d = getSubWindowData(subNo);
    std::vector<ST_MSGDecoderWindowInfo> entries;
    for (const ST_MSGDecoderWindowPair &p : d.decoderWindows) {
        ST_MSGDecoderWindowInfo e;
        e.set_decoder_id(p.get_decoder_id());
        e.set_decoder_win_no(p.get_decoder_win_no());
        entries.push_back(e);
    }
    ST_MSGOperateWindowInfo operate;
    operate.set_decoders(entries);
    TelvarGetDecoderWindowDecodeStatusInfoRequestMessage request;
    request.setOperateDeviceInfo(operate);
    ClientRequest::send<TelvarGetDecoderWindowDecodeStatusInfoResponseMessage>(
            request, this,
            [this](TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &answer) {
                emit sig_OpenDecodeStatusWidget(answer);
            },
            [this](const ClientRequestError &error) { showError("TK_GetWindowDecodeStatusFail", error.code(), 3); });
}
