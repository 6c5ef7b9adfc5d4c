#include "videowall/videowallscreenwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "dm/devicerecords.h"

#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>

namespace {
QFont labelFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}
} // namespace

VideoWallScreenWidget::VideoWallScreenWidget(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VideoWallScreenWidget"));
    setAcceptDrops(true);
    initForm();
    retranslateUi();
}

void VideoWallScreenWidget::initForm()
{
    auto *manager = DAXClientVideoWallManager::instance();
    connect(manager, &DAXClientVideoWallManager::sig_DecoderChannelBindInfoChanged, this,
            &VideoWallScreenWidget::slot_DecoderChannelBindInfoChanged);
}

void VideoWallScreenWidget::setTvwallInfo(TelvarTvwallInfo wall)
{
    m_wall = wall;
    m_rows = wall.get_wall_row();
    m_cols = wall.get_wall_col();
    m_grid = ScreenGridLayout(m_rows, m_cols, size(), 0);
    for (const ScreenGridCell &g : m_grid.cells()) {
        WallScreenCell &cell = m_cells[g.screenNo];
        cell.screenNo = g.screenNo;
        cell.row = g.row;
        cell.col = g.col;
        cell.rect = g.rect;
    }
    update();
}

void VideoWallScreenWidget::clearScreenCells()
{
    m_cells.clear();
    update();
}

void VideoWallScreenWidget::loadScreenOutlets()
{
    TelvarGetTvwallScreenInfoRequestMessage request;
    request.set_wall_no(m_wall.get_p_wall_no());
    ++m_pending;
    ClientRequest::send<TelvarGetTvwallScreenInfoResponseMessage>(
            request, this,
            [this](TelvarGetTvwallScreenInfoResponseMessage &answer) {
                --m_pending;
                const auto &screens = answer.get_screens();
                for (WallScreenCell &cell : m_cells) {
                    const auto it = std::find_if(screens.begin(), screens.end(), [&](const TelvarTvwallScreenInfo &s) {
                        return s.get_screen_no() == cell.screenNo;
                    });
                    if (it == screens.end())
                        continue;
                    const QString uid = QString::fromStdString(it->get_channel_uid());
                    if (DaxClient::instance()->getChannelByUid(uid))
                        cell.outletUid = uid;
                }
                update();
            },
            [this](const ClientRequestError &error) {
                --m_pending;
                setTips(AppLanguageTr::translate("TK_GetTvwallScreenInfoFail") + QString::number(error.code()), 2);
            });
}

void VideoWallScreenWidget::slot_DecoderChannelBindInfoChanged(QHash<int, QString> bindInfo)
{
    if (bindInfo.isEmpty())
        return;
    for (auto it = bindInfo.cbegin(); it != bindInfo.cend(); ++it) {
        const auto cell = m_cells.find(it.key());
        if (cell != m_cells.end())
            cell->outletUid = it.value();
    }
    update();
}

void VideoWallScreenWidget::slot_selectedLayoutMode(int mode)
{
    Q_UNUSED(mode)
}

QRect VideoWallScreenWidget::wallUnits(const QRect &pixels) const
{
    if (width() <= 0 || height() <= 0)
        return QRect();
    const double wallWidth = double(videowall::kScreenUnits) * videowall::wallSide(m_cols);
    const double wallHeight = double(videowall::kScreenUnits) * videowall::wallSide(m_rows);
    const auto along = [](int v, int length, double units) { return int(double(v) / length * units); };
    return QRect(along(pixels.x(), width(), wallWidth), along(pixels.y(), height(), wallHeight),
                 along(pixels.width(), width(), wallWidth), along(pixels.height(), height(), wallHeight));
}

std::vector<ST_MSGDecoderWindowInfo> VideoWallScreenWidget::collectDecoderWindows(const QRect &window) const
{
    std::vector<ST_MSGDecoderWindowInfo> result;
    const int x = window.x(), y = window.y();
    // The point just right of and below the window; near the canvas's edge
    // the last screen is tested 5 pixels inside it.
    const int right = std::min(x + window.width(), width() - 5);
    const int bottom = std::min(y + window.height(), height() - 5);
    const auto screenAt = [this](int px, int py) {
        const ScreenGridCell *c = m_grid.cellAt(QPoint(px, py));
        return c ? c->screenNo : -1;
    };
    const int first = screenAt(x, y);
    const int lastInRow = screenAt(right, y);
    const int firstInLastRow = screenAt(x, bottom);
    if (first < 0 || lastInRow < first || firstInLastRow < first)
        return result;
    const QRect units = wallUnits(window);
    const int cols = videowall::wallSide(m_cols);
    for (int s = first; s <= firstInLastRow; s += cols) {
        for (int n = s; n <= s + (lastInRow - first); ++n) {
            const WallScreenCell cell = m_cells.value(n);
            if (cell.outletUid.isEmpty())
                continue;
            const TelvarChannel *outlet = DaxClient::instance()->getChannelByUid(cell.outletUid);
            if (!outlet)
                continue;
            const int decoderId = outlet->get_device_id();
            if (std::any_of(result.begin(), result.end(),
                            [decoderId](const ST_MSGDecoderWindowInfo &e) { return e.get_decoder_id() == decoderId; }))
                continue;
            ST_MSGDecoderWindowInfo entry;
            entry.set_decoder_id(decoderId);
            entry.set_x(units.x());
            entry.set_y(units.y());
            entry.set_w(units.width());
            entry.set_h(units.height());
            entry.set_wall_no(m_wall.get_p_wall_no());
            result.push_back(entry);
        }
    }
    return result;
}

void VideoWallScreenWidget::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(QBrush(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$border_color_4"))), 1.0,
             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setDashPattern({10, 5, 10, 5});
    painter.setPen(pen);
    for (const QLine &line : m_grid.rowLines())
        painter.drawLine(line);
    for (const QLine &line : m_grid.colLines())
        painter.drawLine(line);

    painter.setFont(labelFont());
    painter.setPen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$gradient_button_start")));
    const QFontMetrics metrics(labelFont());
    // Read once a paint, and only when a screen goes without an outlet.
    QPixmap noOutput;
    bool noOutputRead = false;
    for (const WallScreenCell &cell : m_cells) {
        const ScreenGridCell *g = m_grid.cell(cell.screenNo);
        if (!g)
            continue;
        if (!cell.label.isEmpty()) {
            QString shown;
            const QRect r = m_grid.textRect(*g, 2, cell.label, metrics, &shown);
            painter.drawText(QRectF(r), shown, QTextOption());
        }
        if (!cell.outletUid.isEmpty())
            continue;
        if (!noOutputRead) {
            noOutput.load(QStringLiteral(":/images/home/video/noOutput.png"));
            noOutputRead = true;
        }
        if (noOutput.isNull())
            continue;
        // A picture too large for the screen is drawn at a fifth of its width.
        if (cell.rect.width() / noOutput.width() < 5)
            noOutput = noOutput.scaledToWidth(std::max(1, cell.rect.width() / 5), Qt::FastTransformation);
        painter.drawPixmap(cell.rect.x() + (cell.rect.width() - noOutput.width()) / 2,
                           cell.rect.y() + (cell.rect.height() - noOutput.height()) / 2, noOutput);
    }
}

void VideoWallScreenWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(true);
}

// Presses on the bare wall do nothing (a window takes its own).
void VideoWallScreenWidget::mousePressEvent(QMouseEvent *)
{
}

void VideoWallScreenWidget::focusOutEvent(QFocusEvent *)
{
}
