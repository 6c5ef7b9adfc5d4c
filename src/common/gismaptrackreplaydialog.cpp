#include "common/gismaptrackreplaydialog.h"

#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The map of one segment with its points, drawn to fit.
class TrackMapView : public QWidget
{
public:
    explicit TrackMapView(QWidget *parent) : QWidget(parent) { setMinimumSize(480, 320); }

    void setTrack(const QString &mapFile, const QList<MapTrackPoint> &points, const QList<QString> &pictures)
    {
        m_map = QImage();
        if (!mapFile.isEmpty())
            m_map.load(mapFile);
        m_points = points;
        m_thumbs.clear();
        for (const QString &p : pictures) {
            QImage image(p);
            m_thumbs.append(image.isNull() ? QImage() : image.scaled(48, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x12, 0x1b, 0x28));
        if (m_map.isNull())
            return;
        const QSize fitted = m_map.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, m_map);
        const double sx = double(target.width()) / m_map.width();
        const double sy = double(target.height()) / m_map.height();
        // A camera's point is in the map's scene, centred on the picture.
        const int halfWidth = m_map.width() / 2, halfHeight = m_map.height() / 2;
        QVector<QPointF> at;
        for (const MapTrackPoint &p : m_points)
            at.append(QPointF(target.x() + (p.x + halfWidth) * sx, target.y() + (p.y + halfHeight) * sy));
        painter.setPen(QPen(QColor(50, 150, 250), 3));
        if (at.size() > 1)
            painter.drawPolyline(at.constData(), at.size());
        for (int i = 0; i < at.size(); ++i) {
            if (i < m_thumbs.size() && !m_thumbs.at(i).isNull())
                painter.drawImage(at.at(i) + QPointF(12, -30), m_thumbs.at(i));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 77, 79));
            painter.drawEllipse(at.at(i), 11, 11);
            painter.setPen(Qt::white);
            painter.drawText(QRectF(at.at(i) - QPointF(11, 11), QSizeF(22, 22)), Qt::AlignCenter, QString::number(i + 1));
        }
    }

private:
    QImage m_map;
    QList<MapTrackPoint> m_points;
    QList<QImage> m_thumbs;
};

GisMapTrackReplayDialog::GisMapTrackReplayDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("GisMapTrackReplayDialog"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    title->addWidget(m_title);
    title->addStretch();
    title->addWidget(m_close);
    column->addLayout(title);
    m_view = new TrackMapView(this);
    column->addWidget(m_view, 1);
    auto *steps = new QHBoxLayout;
    m_prev = new QPushButton(this);
    m_prev->setObjectName(QStringLiteral("pushButtonPrevious"));
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("pushButtonNext"));
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("labelSegment"));
    steps->addStretch();
    steps->addWidget(m_prev);
    steps->addWidget(m_page);
    steps->addWidget(m_next);
    steps->addStretch();
    column->addLayout(steps);
    connect(m_prev, &QPushButton::clicked, this, [this] { showSegment(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showSegment(m_current + 1); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // 70 % of the screen's width and 85 % of its height.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().width() * 7 / 10, screen->availableGeometry().height() * 85 / 100);
    hide();
    retranslateUi();
}

GisMapTrackReplayDialog::~GisMapTrackReplayDialog() = default;

void GisMapTrackReplayDialog::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_track"));
    m_prev->setText(AppLanguageTr::translate("TK_PreviousSegment"));
    m_next->setText(AppLanguageTr::translate("TK_NextSegment"));
}

QString GisMapTrackReplayDialog::remoteOf(int segment) const
{
    if (segment < 0 || segment >= m_segments.size() || m_segments.at(segment).isEmpty())
        return QString();
    return m_mapUrls.value(m_segments.at(segment).first().channelId);
}

QString GisMapTrackReplayDialog::mapFileOf(int segment) const
{
    return m_maps.value(remoteOf(segment));
}

void GisMapTrackReplayDialog::showTrack(const QMap<int, QString> &mapUrls, const QList<QList<MapTrackPoint>> &segments,
                                        const QList<QList<QString>> &pictures, int step, int option)
{
    m_mapUrls = mapUrls;
    m_segments = segments;
    m_pictures = pictures;
    m_step = step;
    m_option = option;
    for (int i = 0; i < m_segments.size(); ++i)
        fetch(remoteOf(i));
    showSegment(0);
    showZNDialog();
}

void GisMapTrackReplayDialog::fetch(const QString &remote)
{
    if (remote.isEmpty() || m_maps.contains(remote))
        return;
    // The server's name becomes a cache path only through the path helper.
    const QString local = SafePath::resolve(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/maps"), remote);
    if (local.isEmpty())
        return;
    if (QFileInfo(local).isFile()) {
        m_maps.insert(remote, local);
        return;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    m_maps.insert(remote, QString());
    FileRequest::download(
            FileTask::file(local, remote), this, [this, remote, local] { mapArrived(remote, local, true); },
            [this, remote, local](const FileRequestError &) { mapArrived(remote, local, false); });
}

void GisMapTrackReplayDialog::mapArrived(const QString &remote, const QString &local, bool ok)
{
    if (ok)
        m_maps.insert(remote, local);
    else
        m_maps.remove(remote);
    showSegment(m_current);
    Q_EMIT mapLoaded(remote, ok);
}

void GisMapTrackReplayDialog::showSegment(int index)
{
    if (m_segments.isEmpty()) {
        m_current = 0;
        m_view->setTrack(QString(), {}, {});
        m_page->clear();
        m_prev->setEnabled(false);
        m_next->setEnabled(false);
        return;
    }
    m_current = qBound(0, index, m_segments.size() - 1);
    m_view->setTrack(mapFileOf(m_current), m_segments.at(m_current),
                     m_current < m_pictures.size() ? m_pictures.at(m_current) : QList<QString>());
    m_page->setText(QStringLiteral("%1 / %2").arg(m_current + 1).arg(m_segments.size()));
    m_prev->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < m_segments.size());
}
