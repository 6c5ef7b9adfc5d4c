/*
 * Shows a wall's screens as a grid and lets the operator bind decoder outlets to them by drag and
 * drop, or cancel one or all bindings. Setting a wall rebuilds the grid and its cells, then asks
 * the server which outlet feeds which screen. Drops and cancels send requests, and the cells
 * change only in the success callbacks, which also tell the rest of the client through the video
 * wall manager's signals. A counter of waiting requests drives the loading animation and blocks
 * further drops and cancels. A click on a fed screen selects it and may show a fading tip with the
 * full names.
 */
#include "videowall/screenwidget.h"

#include "videowall/videowallparts.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"

#include <QtCore/QMimeData>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>

namespace {
constexpr int kTipWidth = 200;
constexpr int kTipHeight = 100;

// Shared by paintEvent and showTip, so that the tip's check for an elided outlet name measures
// with the font the name is painted in.
QFont gridFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

// A usable outlet of a drag: a channel node of a decoder's outlet that is
// not offline; the first one of the list.
const TelvarChannel *draggedOutlet(const QMimeData *mime)
{
    // The dragged nodes travel as a variant list in the mime data's colour entry, so a drag
    // without one is not a node drag.
    if (!mime || !mime->hasColor())
        return nullptr;
    const QVariant data = mime->colorData();
    if (!data.isValid())
        return nullptr;
    for (const QVariant &item : data.toList()) {
        if (!item.canConvert<NODE>())
            continue;
        const NODE node = item.value<NODE>();
        // The type is checked before the cast below, since object is an untyped pointer and only a
        // channel node's is read as a channel.
        if (node.type != NodeTypeChannel || !node.object)
            continue;
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        if (!DeviceTypes::isDecoderChannel(channel->get_channel_type_id()))
            continue;
        if (channel->get_channel_state() == 2 || channel->get_channel_state() == 7)
            continue;
        return channel;
    }
    return nullptr;
}
} // namespace

ScreenWidget::ScreenWidget(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ScreenWidget"));
    // Has to come before initForm, which computes the first grid from the current size.
    resize(400, 300);
    // A click gives the widget the focus, so that losing it later reaches focusOutEvent, which
    // hides the tip.
    setFocusPolicy(Qt::ClickFocus);
    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    connect(m_tipTimer, &QTimer::timeout, this, &ScreenWidget::slot_tipLabelHideTimeOut);
    m_loading = new ZNLoaddingWidget(this, true);
    initForm();
}

void ScreenWidget::initForm()
{
    m_grid = ScreenGridLayout(m_tvwallInfo.get_wall_row(), m_tvwallInfo.get_wall_col(), size());
    initScreenCells();
}

bool ScreenWidget::isBusy() const
{
    return m_pending > 0;
}

// Requests can overlap, as setTvwallInfo loads without asking isBusy, so they are counted and only
// the first starts the animation. Each startBusy needs one stopBusy in both the success and the
// failure callback; a missed one would leave drops and cancels blocked.
void ScreenWidget::startBusy()
{
    if (m_pending++ == 0)
        m_loading->start(0);
}

void ScreenWidget::stopBusy()
{
    if (m_pending > 0 && --m_pending == 0)
        m_loading->stop();
}

// The order matters: the cells are built from the new grid, and the answer to loadScreenInfo is
// written into those cells. The selection is dropped first because it is a copy of a cell of the
// former wall.
void ScreenWidget::setTvwallInfo(TelvarTvwallInfo wall)
{
    m_tvwallInfo = wall;
    m_selectedScreen = ScreenCell();
    m_grid = ScreenGridLayout(wall.get_wall_row(), wall.get_wall_col(), size());
    initScreenCells();
    loadScreenInfo();
    update();
}

// Has to run after every change of m_grid: paintEvent and showTip look up a kept cell's number in
// the grid and use the result without a null check. The new cells have no outlet until
// loadScreenInfo or a drop fills them in.
void ScreenWidget::initScreenCells()
{
    m_screenCells.clear();
    for (const ScreenGridCell &g : m_grid.cells()) {
        ScreenCell c;
        c.screenNo = g.screenNo;
        c.row = g.row;
        c.col = g.col;
        c.rect = g.rect;
        c.screenName = AppLanguageTr::translate("TK_Screen") + QString::number(g.screenNo);
        m_screenCells.insert(c.screenNo, c);
    }
}

void ScreenWidget::loadScreenInfo()
{
    TelvarGetTvwallScreenInfoRequestMessage request;
    request.set_wall_no(m_tvwallInfo.get_p_wall_no());
    startBusy();
    ClientRequest::send<TelvarGetTvwallScreenInfoResponseMessage>(
            request, this,
            [this](TelvarGetTvwallScreenInfoResponseMessage &answer) {
                stopBusy();
                // Counted anew from this answer; the count decides whether cancelling is offered.
                m_associatedCount = 0;
                for (ScreenCell &cell : m_screenCells) {
                    const auto &screens = answer.get_screens();
                    const auto it = std::find_if(screens.begin(), screens.end(), [&](const TelvarTvwallScreenInfo &s) {
                        return s.get_screen_no() == cell.screenNo;
                    });
                    // A screen the server does not list, or whose outlet the session does not
                    // know, is skipped and not counted.
                    if (it == screens.end())
                        continue;
                    const QString uid = QString::fromStdString(it->get_channel_uid());
                    const TelvarChannel *outlet = SessionDevices::getChannelByUid(uid);
                    if (!outlet)
                        continue;
                    cell.outletName = QString::fromStdString(outlet->get_channel_name());
                    cell.outletUid = uid;
                    // The record's id is kept because a later removal names the association by it.
                    cell.screenInfoId = it->get_id();
                    ++m_associatedCount;
                    emit sig_cancelAssociatedPushButtonStateChanged(true);
                }
                if (m_associatedCount <= 0)
                    emit sig_cancelAssociatedPushButtonStateChanged(false);
                update();
            },
            [this](const ClientRequestError &error) {
                stopBusy();
                setTips(AppLanguageTr::translate("TK_GetTvwallScreenInfoFail") + QString::number(error.code()), 2);
            });
}

// Builds the entry that a removal request carries for one outlet: its identity, its position on
// this wall and the screen record. The cancel methods pass the id kept in the cell; handleDrop
// passes the unset value, as it has no record id for an association made elsewhere.
ST_MSGPlatformScreenAndDecoderDisplayNoInfo ScreenWidget::association(const TelvarChannel &outlet,
                                                                      int screenInfoId) const
{
    ST_MSGPlatformScreenAndDecoderDisplayNoInfo e;
    e.set_channel(videowall::outletIdentity(outlet));
    e.set_position(videowall::outletPosition(m_tvwallInfo.get_p_wall_no(), outlet));
    TelvarTvwallScreenInfo screen;
    screen.set_p_wall_no(m_tvwallInfo.get_p_wall_no());
    screen.set_id(screenInfoId);
    e.set_screen(screen);
    return e;
}

void ScreenWidget::showFailure(int code)
{
    ZNMessageBoxFlowDownWidget::showMessage(
            AppLanguageTr::translate("TK_SetTvwallScreenInfoFail") + QString::number(code),
            parentWidget() ? parentWidget() : this, 3);
}

void ScreenWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Every drag is let in here; whether it holds a usable outlet is decided at the drop.
    event->acceptProposedAction();
}

// The target is found first: a drop on a fed screen, or of an outlet that
// already feeds a screen of this wall, changes nothing. Otherwise the
// outlet's association elsewhere is cancelled and, once that is done, the
// new one made.
void ScreenWidget::dropEvent(QDropEvent *event)
{
    if (handleDrop(event->mimeData(), event->pos()))
        event->acceptProposedAction();
}

// Returns true once the release request is sent, not once the outlet is bound: the binding follows
// in the callbacks and may still fail. A false return means that nothing was sent.
bool ScreenWidget::handleDrop(const QMimeData *mime, const QPoint &pos)
{
    if (isBusy())
        return false;
    const TelvarChannel *outlet = draggedOutlet(mime);
    if (!outlet)
        return false;
    const QString uid = QString::fromStdString(outlet->get_channel_uid());
    for (const ScreenCell &c : m_screenCells) {
        if (c.outletUid.toString() == uid)
            return false;
    }
    const ScreenGridCell *target = m_grid.cellAt(pos);
    if (!target || !m_screenCells.value(target->screenNo).outletUid.toString().isEmpty()) {
        update();
        return false;
    }
    const int screenNo = target->screenNo;
    const int outletId = outlet->get_id();
    TelvarDelHKDecoderDisplayPositionRequestMessage release;
    // Sent for every accepted drop, whether or not the outlet feeds a screen elsewhere. If the
    // server refuses it, associate is not called and the target stays free.
    release.setScreenInfoList({association(*outlet, telvar::kUnsetInt)});
    startBusy();
    ClientRequest::send<TelvarDelHKDecoderDisplayPositionResponseMessage>(
            release, this,
            [this, outletId, screenNo](TelvarDelHKDecoderDisplayPositionResponseMessage &) {
                stopBusy();
                // The cache may have been refreshed meanwhile: read the outlet again.
                if (const TelvarChannel *o = SessionDevices::getChannelById(outletId))
                    associate(*o, screenNo);
            },
            [this](const ClientRequestError &error) {
                stopBusy();
                showFailure(error.code());
            });
    return true;
}

// Second step of a drop, run from the release's success callback. It sends the place twice, as
// wall units in the position and as fractions of the grid in the screen record, and fills the cell
// once the server has answered.
void ScreenWidget::associate(const TelvarChannel &outlet, int screenNo)
{
    const ScreenGridCell *cell = m_grid.cell(screenNo);
    // The grid may have been replaced while the release waited, and the number may lie outside the
    // new one.
    if (!cell)
        return;
    TelvarAddHKDecoderDisplayPositionRequestMessage request;
    request.setDeviceInfo(videowall::outletIdentity(outlet));
    ST_MSVideoWallDisplayPosition position = videowall::outletPosition(m_tvwallInfo.get_p_wall_no(), outlet);
    const QRect units = videowall::screenUnits(screenNo, m_grid.cols());
    position.set_x(units.x());
    position.set_y(units.y());
    position.set_w(units.width());
    position.set_h(units.height());
    request.set_position(position);
    TelvarTvwallScreenInfo screen;
    screen.set_p_wall_no(m_tvwallInfo.get_p_wall_no());
    screen.set_screen_no(screenNo);
    // On a 400 x 300 grid of 2 x 2 screens, screen 2 starts at x 200 and is 198 wide after the
    // margin, so its x is 0.5 and its width 0.495.
    const QRectF scales = m_grid.scales(*cell);
    screen.set_screen_scale_x(scales.x());
    screen.set_screen_scale_y(scales.y());
    screen.set_screen_scale_w(scales.width());
    screen.set_screen_scale_h(scales.height());
    request.setPScreenInfo(screen);
    // Copied to strings now, so that the callback does not depend on the outlet's record still
    // being there.
    const QString uid = QString::fromStdString(outlet.get_channel_uid());
    const QString name = QString::fromStdString(outlet.get_channel_name());
    startBusy();
    ClientRequest::send<TelvarAddHKDecoderDisplayPositionResponseMessage>(
            request, this,
            [this, screenNo, uid, name](TelvarAddHKDecoderDisplayPositionResponseMessage &answer) {
                stopBusy();
                // The cells may have been rebuilt for a smaller wall meanwhile; the subscript
                // below would then insert a blank cell.
                if (!m_screenCells.contains(screenNo))
                    return;
                ScreenCell &cell = m_screenCells[screenNo];
                cell.outletName = name;
                cell.outletUid = uid;
                cell.screenInfoId = answer.get_id();
                // Maps screen number to outlet uid; the cancel methods send an empty uid for a
                // screen that was freed.
                QHash<int, QString> changed;
                changed.insert(screenNo, uid);
                emit DAXClientVideoWallManager::instance()->sig_DecoderChannelBindInfoChanged(changed);
                m_selectedScreen = cell;
                ++m_associatedCount;
                emit sig_cancelAssociatedPushButtonStateChanged(true);
                update();
            },
            [this](const ClientRequestError &error) {
                stopBusy();
                showFailure(error.code());
            });
}

void ScreenWidget::cancelScreenAssociated()
{
    // Cell numbers start at 1, so a selection numbered 0 finds no cell and nothing is sent.
    if (isBusy() || !m_screenCells.contains(m_selectedScreen.screenNo))
        return;
    // Read from the kept cells by number, as m_selectedScreen is only a copy made when the screen
    // was selected.
    const ScreenCell cell = m_screenCells.value(m_selectedScreen.screenNo);
    const TelvarChannel *outlet = SessionDevices::getChannelByUid(cell.outletUid.toString());
    if (!outlet)
        return;
    const int screenNo = cell.screenNo;
    sendRemoval({association(*outlet, cell.screenInfoId)}, [this, screenNo] {
        m_screenCells[screenNo].clearOutlet();
        QHash<int, QString> changed;
        changed.insert(screenNo, QString());
        emit DAXClientVideoWallManager::instance()->sig_DecoderChannelBindInfoChanged(changed);
        if (--m_associatedCount <= 0)
            emit sig_cancelAssociatedPushButtonStateChanged(false);
    });
}

// Common to both cancel methods. On success, removed updates the cells and the count first, then
// the selection is cleared and the widget repainted; on failure the cells and the selection stay
// as they were.
void ScreenWidget::sendRemoval(const std::vector<ST_MSGPlatformScreenAndDecoderDisplayNoInfo> &list,
                               std::function<void()> removed)
{
    TelvarDelHKDecoderDisplayPositionRequestMessage request;
    request.setScreenInfoList(list);
    startBusy();
    ClientRequest::send<TelvarDelHKDecoderDisplayPositionResponseMessage>(
            request, this,
            [this, removed](TelvarDelHKDecoderDisplayPositionResponseMessage &) {
                stopBusy();
                removed();
                m_selectedScreen = ScreenCell();
                update();
            },
            [this](const ClientRequestError &error) {
                stopBusy();
                showFailure(error.code());
            });
}

void ScreenWidget::cancelAllScreenAssociated()
{
    if (isBusy())
        return;
    // All associations go into one request, so a refusal leaves every cell unchanged.
    std::vector<ST_MSGPlatformScreenAndDecoderDisplayNoInfo> list;
    for (const ScreenCell &c : m_screenCells) {
        if (c.outletUid.toString().isEmpty())
            continue;
        if (const TelvarChannel *outlet = SessionDevices::getChannelByUid(c.outletUid.toString()))
            list.push_back(association(*outlet, c.screenInfoId));
    }
    sendRemoval(list, [this] {
        QHash<int, QString> changed;
        // Every screen of the wall is reported with an empty uid, including those that had no
        // outlet.
        for (ScreenCell &c : m_screenCells) {
            c.clearOutlet();
            changed.insert(c.screenNo, QString());
        }
        emit DAXClientVideoWallManager::instance()->sig_DecoderChannelBindInfoChanged(changed);
        emit DAXClientVideoWallManager::instance()->sig_CancelAllScreenAssociated();
        m_associatedCount = 0;
        emit sig_cancelAssociatedPushButtonStateChanged(false);
    });
}

void ScreenWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (m_tipLabel)
            m_tipLabel->hide();
    } else if (event->button() == Qt::LeftButton) {
        if (const ScreenGridCell *g = m_grid.cellAt(event->pos())) {
            const ScreenCell cell = m_screenCells.value(g->screenNo);
            // Only a fed screen can be selected; a click on a free one keeps the former selection.
            if (!cell.outletName.isEmpty()) {
                m_selectedScreen = cell;
                showTip(cell);
                update();
            }
        }
    }
    BaseWidget::mousePressEvent(event);
}

// Shows both names next to the cell, but only if one of them is too wide for it. The label, effect
// and animation are made on first use, so the other methods check m_tipLabel before touching them.
void ScreenWidget::showTip(const ScreenCell &cell)
{
    const QFontMetrics metrics(gridFont());
    const ScreenGridCell *g = m_grid.cell(cell.screenNo);
    bool nameElided = false, outletElided = false;
    // The rectangles are ignored here; the calls serve only to learn whether each name is elided.
    m_grid.textRect(*g, 1, cell.screenName, metrics, nullptr, &nameElided);
    m_grid.textRect(*g, 2, cell.outletName, metrics, nullptr, &outletElided);
    if (!nameElided && !outletElided)
        return;
    if (!m_tipLabel) {
        m_tipLabel = new QLabel(this);
        m_tipLabel->setObjectName(QStringLiteral("m_tipLabel"));
        m_tipLabel->setAlignment(Qt::AlignCenter);
        m_tipLabel->setTextFormat(Qt::PlainText);
        m_tipLabel->setWordWrap(true);
        m_tipOpacityEffect = new QGraphicsOpacityEffect(m_tipLabel);
        m_tipAnimation = new QPropertyAnimation(m_tipOpacityEffect, "opacity", this);
        m_tipAnimation->setEasingCurve(QEasingCurve::Linear);
        m_tipAnimation->setDuration(600);
        connect(m_tipAnimation, &QPropertyAnimation::finished, this, [this] {
            m_tipLabel->hide();
            m_tipAnimation->stop();
        });
    }
    m_tipLabel->setText(cell.screenName + QLatin1Char('\n') + cell.outletName);
    m_tipLabel->resize(kTipWidth, kTipHeight);
    // The tip starts at the cell's lower right corner and moves to the other side where it would
    // cross the border. In a widget 400 wide, a cell at x 200 and 198 wide gives 398; 398 + 200
    // passes 400, so x becomes 398 - 398 = 0.
    int x = cell.rect.x() + cell.rect.width(), y = cell.rect.y() + cell.rect.height();
    if (x + kTipWidth > width())
        x -= cell.rect.width() + kTipWidth;
    if (y + kTipHeight > height())
        y -= cell.rect.height() + kTipHeight;
    m_tipLabel->hide();
    // A fade still running from an earlier click would go on dimming the new tip, so it is stopped
    // before the opacity goes back to full.
    m_tipAnimation->stop();
    m_tipLabel->move(x, y);
    m_tipOpacityEffect->setOpacity(1.0);
    m_tipLabel->setGraphicsEffect(m_tipOpacityEffect);
    m_tipLabel->show();
    // Starting the timer again restarts the wait, so the latest tip stays 1.4 seconds before its
    // 0.6 second fade.
    m_tipTimer->start(1400);
}

void ScreenWidget::slot_tipLabelHideTimeOut()
{
    m_tipTimer->stop();
    if (!m_tipLabel)
        return;
    m_tipAnimation->setStartValue(1.0);
    m_tipAnimation->setEndValue(0.0);
    m_tipAnimation->start();
}

void ScreenWidget::focusOutEvent(QFocusEvent *event)
{
    if (m_tipLabel)
        m_tipLabel->hide();
    BaseWidget::focusOutEvent(event);
}

void ScreenWidget::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$border_color_4")), 2, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter.setPen(pen);
    for (const QLine &line : m_grid.rowLines())
        painter.drawLine(line);
    for (const QLine &line : m_grid.colLines())
        painter.drawLine(line);
    // Drawn after the separator lines, so that the frame lies over them. The rectangle comes from
    // the selected copy, which setTvwallInfo resets along with the grid.
    if (m_selectedScreen.screenNo > 0) {
        painter.setPen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_7")));
        painter.drawRect(m_selectedScreen.rect);
    }
    painter.setFont(gridFont());
    painter.setPen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$gradient_button_start")));
    const QFontMetrics metrics(gridFont());
    for (const ScreenCell &c : m_screenCells) {
        if (c.outletName.isEmpty())
            continue;
        QString shown;
        const QRect r = m_grid.textRect(*m_grid.cell(c.screenNo), 2, c.outletName, metrics, &shown);
        // textRect returns the full text's width even when it is elided, so the width is capped
        // here: a text of 150 in a cell 100 wide is drawn in 92 pixels.
        painter.drawText(QRect(r.x(), r.y(), std::min(r.width(), m_grid.cellWidth() - 8), r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}
