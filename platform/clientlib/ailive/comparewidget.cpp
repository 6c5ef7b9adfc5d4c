#include "clientlib/ailive/comparewidget.h"

#include "clientlib/ailive/comparelistmodel.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/snapcomparesmessage.h"
#include "clientlib/config/temperaturetext.h"

#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kRowHeight = 92;
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 80;

// One row: the two faces side by side, the texts beside them. Texts are
// drawn as plain text, so names from the server are never markup.
class CompareRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        const QRect r = option.rect.adjusted(4, 4, -4, -4);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->fillRect(option.rect.adjusted(0, 0, 0, -1), QColor(255, 255, 255, 12));
        const QRect snap(r.left(), r.top(), kPictureWidth, kPictureHeight);
        const QRect archive(snap.right() + 4, r.top(), kPictureWidth, kPictureHeight);
        for (const auto &[rect, role] : {std::pair<QRect, int>{snap, CompareListModel::SnapPathRole},
                                         std::pair<QRect, int>{archive, CompareListModel::ArchivePathRole}}) {
            QPixmap pixmap;
            if (FileDataCacheHelper::tryLoadPixmapData(index.data(role).toString(), pixmap))
                p->drawPixmap(rect, pixmap);
            else
                p->fillRect(rect, QColor(60, 60, 60));
        }
        const int state = index.data(CompareListModel::TemperatureStateRole).toInt();
        const QString temperature = index.data(CompareListModel::TemperatureRole).toString();
        const QColor text = option.palette.color(QPalette::Text);
        const QRect texts(archive.right() + 8, r.top(), r.right() - archive.right() - 8, kPictureHeight);
        const int line = kPictureHeight / 4;
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(text);
        const QFontMetrics fm(bold);
        p->drawText(QRect(texts.left(), texts.top(), texts.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(index.data(CompareListModel::NameRole).toString(), Qt::ElideRight, texts.width()));
        p->setFont(option.font);
        const QFontMetrics plain(option.font);
        const QString lines[] = {index.data(CompareListModel::ScoreRole).toString(),
                                 index.data(CompareListModel::TimeRole).toString(),
                                 index.data(CompareListModel::DeviceRole).toString()};
        for (int i = 0; i < 3; ++i)
            p->drawText(QRect(texts.left(), texts.top() + line * (i + 1), texts.width(), line),
                        Qt::AlignLeft | Qt::AlignVCenter, plain.elidedText(lines[i], Qt::ElideRight, texts.width()));
        if (!temperature.isEmpty()) {
            p->setPen(state == 1 || state == 2 ? QColor(210, 74, 74) : state == 3 ? QColor(231, 122, 56) : text);
            p->drawText(QRect(texts.left(), texts.top() + line, texts.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                        temperature);
        }
        p->restore();
    }
};

} // namespace

CompareWidget::CompareWidget(QWidget *parent)
    : QWidget(parent), m_model(new CompareListModel(this)), m_view(new QListView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("listViewCompare"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new CompareRowDelegate(m_view));
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_view);
    connect(m_view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        const QString path = index.data(CompareListModel::SnapPathRole).toString();
        if (!path.isEmpty())
            Q_EMIT signalSearch(path);
    });
}

void CompareWidget::setDataSource(int dataSource)
{
    m_dataSource = dataSource;
}

void CompareWidget::appendCompareInfo(const SnapComparesMessage *message)
{
    if (!message)
        return;
    SnapComparesMessage copy = *message;
    copy.dataSource = m_dataSource;
    m_model->prepend(copy);
    const TelvarSnapTargetSource &source = copy.snapTarget.get_source();
    const TelvarArchiveCompareInfo &archive = copy.compareInfo;
    const bool stranger = archive.get_archive_id() == telvar::kUnsetInt;
    const QString temperature = source.get_temperature_flag() == 1
                                        ? TemperatureText::format(
                                                  source.get_temperature(), false, true)
                                        : QString();
    Q_EMIT faceRecognitionSuccess(stranger ? QString() : QString::fromStdString(archive.get_archive().get_name()),
                                  temperature, source.get_temperature_state(),
                                  QString::fromStdString(source.get_snap_time()).right(8),
                                  stranger ? telvar::kUnsetInt : archive.get_archive_group_id(),
                                  source.get_mask_status());
}
