#include "clientlib/widgets/zntableview.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/private/zntablebuttons_p.h"
#include "clientlib/widgets/private/zntabledelegate_p.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace {
constexpr int kNarrowColumn = 60;
// The column kind of dates and times (sorted as text): such a column is
// never narrower than a time.
constexpr int kTimeColumn = ZNCompareTime;

// A time or a date column keeps its text on one line.
bool keepsOneLine(int compareKind)
{
    return compareKind == kTimeColumn || compareKind == ZNCompareDate;
}

QString defaultButtonKey(ZNOperatorType type)
{
    const ZNTableButtonInfo *button = zntable::buttonInfo(type);
    return button ? QString::fromLatin1(button->textKey) : QString();
}

} // namespace

// The view's state and the helpers that fit its columns.
class ZNTableViewPrivate
{
public:
    explicit ZNTableViewPrivate(ZNTableView *view);

    QString buttonKey(ZNOperatorType type) const { return operatorTexts.value(type, defaultButtonKey(type)); }
    void attachModel();
    void applyWidths();
    // The solid grid where QTableView would stroke it, inside region.
    void fillGrid(const QRegion &region);
    // The narrowest a column may be: its header text, and for the row
    // buttons' column the buttons as icons.
    int minimumColumnWidth(int column) const;
    int operatorColumn() const;
    // The buttons of the row that shows the most of them (with their texts,
    // the widest), every button of the table while it has no rows: what the
    // buttons' column has to hold; with their width and the rows that need it.
    struct ButtonsFit
    {
        QVector<ZNOperatorType> types;
        int width = -1;
        int rows = 0;
    };
    ButtonsFit widestButtons() const;
    int buttonsTextWidth(const QVector<ZNOperatorType> &types) const;
    // Rows came or went: the buttons' column is fitted again when the
    // buttons the rows show need another width. Only the rows that come or
    // go are looked at (a live list takes a row and drops its oldest many
    // times a second); every row only when the model was reset or the last
    // row of the widest buttons went.
    void rowsCame(int first, int last);
    void rowsGoing(int first, int last);
    void refitButtons();

    ZNTableView *const q;
    ZNTableModel *model;
    ZNTableDelegate *delegate;
    int operatorFlags = 0;
    int imageWidth = 80;
    bool hoverSelects = false;
    int buttonsWidth = -1; // what the widest row's buttons needed at the last fitting
    int widestRows = 0;    // rows whose buttons need buttonsWidth
    bool refitAfterRemoval = false;
    QHash<int, QString> operatorTexts;
};

ZNTableViewPrivate::ZNTableViewPrivate(ZNTableView *view)
    : q(view), model(new ZNTableModel(view)), delegate(new ZNTableDelegate(
              view, [this](ZNOperatorType type) { return buttonKey(type); }, [this] { return imageWidth; }))
{
}

ZNTableView::ZNTableView(QWidget *parent) : QTableView(parent), d(new ZNTableViewPrivate(this))
{
    setModel(d->model);
    setItemDelegate(d->delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setHighlightSections(false);
    setMouseTracking(true);
    // QTableView strokes its grid line by line with a cosmetic pen, which the
    // raster engine draws a pixel at a time unless the painter is clipped to
    // one rectangle: about ten milliseconds for a page of fifty rows, most of
    // the page's paint. fillGrid fills the same lines as one-pixel rectangles
    // (some 50 microseconds).
    setGridStyle(Qt::NoPen);
    d->attachModel();
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT signalItemClicked(d->model->keyOfRow(index.row()));
    });
}

ZNTableView::~ZNTableView() = default;

void ZNTableViewPrivate::attachModel()
{
    QObject::connect(model, &QAbstractItemModel::dataChanged, q,
                     [this](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                         if (roles.contains(Qt::CheckStateRole))
                             Q_EMIT q->signalItemSelectStateChanged();
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, q, &ZNTableView::signalItemSelectStateChanged);
    QObject::connect(model, &QAbstractItemModel::modelReset, q, [this] { refitButtons(); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, q,
                     [this](const QModelIndex &, int first, int last) { rowsCame(first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, q,
                     [this](const QModelIndex &, int first, int last) { rowsGoing(first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, q, [this] {
        if (refitAfterRemoval)
            refitButtons();
    });
}

void ZNTableViewPrivate::rowsCame(int first, int last)
{
    if (operatorColumn() < 0 || buttonsWidth < 0)
        return;
    // The first rows of a table that had none: the width was the whole
    // table's buttons, which rows may show fewer of.
    if (model->rowCount() == last - first + 1) {
        refitButtons();
        return;
    }
    for (int r = first; r <= last; ++r) {
        const int width = buttonsTextWidth(q->operatorButtons(r));
        if (width > buttonsWidth) {
            applyWidths();
            return;
        }
        if (width == buttonsWidth)
            ++widestRows;
    }
}

void ZNTableViewPrivate::rowsGoing(int first, int last)
{
    if (operatorColumn() < 0 || buttonsWidth < 0 || refitAfterRemoval)
        return;
    for (int r = first; r <= last; ++r) {
        if (buttonsTextWidth(q->operatorButtons(r)) == buttonsWidth && --widestRows <= 0) {
            refitAfterRemoval = true;
            return;
        }
    }
}

void ZNTableViewPrivate::refitButtons()
{
    refitAfterRemoval = false;
    if (operatorColumn() < 0 || buttonsWidth < 0)
        return;
    const ButtonsFit fit = widestButtons();
    if (fit.width != buttonsWidth)
        applyWidths();
    else
        widestRows = fit.rows;
}

ZNTableViewPrivate::ButtonsFit ZNTableViewPrivate::widestButtons() const
{
    ButtonsFit fit;
    const int rows = model->rowCount();
    if (rows == 0) {
        fit.types = q->operatorButtons();
        fit.width = buttonsTextWidth(fit.types);
        return fit;
    }
    for (int r = 0; r < rows; ++r) {
        QVector<ZNOperatorType> types = q->operatorButtons(r);
        const int width = buttonsTextWidth(types);
        if (width > fit.width) {
            fit.width = width;
            fit.rows = 1;
            fit.types = std::move(types);
        } else if (width == fit.width) {
            ++fit.rows;
        }
    }
    return fit;
}

int ZNTableViewPrivate::buttonsTextWidth(const QVector<ZNOperatorType> &types) const
{
    const QFontMetrics fm(q->font());
    int need = 2 * zntable::kButtonSpacing;
    for (ZNOperatorType type : types)
        need += fm.horizontalAdvance(AppLanguageTr::translate(
                        operatorTexts.value(type, defaultButtonKey(type)).toUtf8().constData()))
                + 12 + zntable::kButtonSpacing;
    return need;
}

void ZNTableView::setTableModel(ZNTableModel *model)
{
    if (!model || model == d->model)
        return;
    ZNTableModel *previous = d->model;
    disconnect(previous, nullptr, this, nullptr);
    d->model = model;
    setModel(d->model);
    d->attachModel();
    if (previous->parent() == this)
        delete previous;
}

void ZNTableView::initTableView(const QVector<ZNTableColumn> &columns, bool checkable, int operatorFlags,
                                bool sortable)
{
    d->operatorFlags = operatorFlags;
    d->model->setCheckable(checkable);
    d->model->setColumns(columns);
    d->delegate->operatorColumn = d->operatorColumn();
    // The header's own default is descending: rows would come last to first
    // under an arrow that reads as ascending.
    if (sortable && !isSortingEnabled())
        horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(sortable);
    d->applyWidths();
}

void ZNTableView::resetTableOperator(int operatorFlags)
{
    d->operatorFlags = operatorFlags;
    d->delegate->operatorColumn = d->operatorColumn();
    viewport()->update();
}

void ZNTableView::updateTableHeader(const QVector<ZNTableColumn> &columns, bool resetWidths)
{
    d->model->setColumns(columns);
    d->delegate->operatorColumn = d->operatorColumn();
    if (resetWidths)
        d->applyWidths();
    viewport()->update();
}

void ZNTableView::updateDatas(const QVector<ZNTableRow> &rows)
{
    d->model->setRows(rows);
}

void ZNTableView::appendDatas(const QVector<ZNTableRow> &rows)
{
    d->model->appendRows(rows);
}

void ZNTableView::pushDatas(const QVector<ZNTableRow> &rows, int maxRows)
{
    d->model->prependRows(rows, maxRows);
}

void ZNTableView::setVertical(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void ZNTableView::setShowImageWidth(int width)
{
    d->imageWidth = qMax(1, width);
    viewport()->update();
}

int ZNTableView::showImageWidth() const
{
    return d->imageWidth;
}

void ZNTableView::setOperatorText(ZNOperatorType type, const QString &key)
{
    d->operatorTexts.insert(type, key);
    viewport()->update();
}

void ZNTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (showGrid() && gridStyle() == Qt::NoPen)
        d->fillGrid(event->region());
}

// The lines QTableView draws for a solid grid: under every row and right of
// every column (left of it from right to left), within each painted
// rectangle cut at the last row and column.
void ZNTableViewPrivate::fillGrid(const QRegion &region)
{
    const QHeaderView *rows = q->verticalHeader();
    const QHeaderView *columns = q->horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option = q->viewOptions();
    const QColor color = QColor::fromRgba(
            static_cast<QRgb>(q->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, q)));
    const bool rightToLeft = q->isRightToLeft();
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(q->viewport());
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), lastY));
        if (rightToLeft)
            area.setLeft(qMax(area.left(), q->viewport()->width() - lastX));
        else
            area.setRight(qMin(area.right(), lastX));
        if (!area.isValid())
            continue;
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(area.left(), q->rowViewportPosition(row) + q->rowHeight(row) - 1, area.width(), 1,
                                 color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = q->columnViewportPosition(column) + (rightToLeft ? 0 : q->columnWidth(column) - 1);
            painter.fillRect(x, area.top(), 1, area.height(), color);
        }
    }
}

int ZNTableView::getRowCount() const
{
    return d->model->rowCount();
}

QStringList ZNTableView::getIdsSelected() const
{
    if (d->model->isCheckable())
        return d->model->checkedKeys();
    QStringList keys;
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex &i : rows)
        keys << d->model->keyOfRow(i.row());
    return keys;
}

QStringList ZNTableView::getNamesSelected() const
{
    QStringList names;
    for (const QString &key : getIdsSelected())
        names << d->model->cell(d->model->rowOfKey(key), 1).text;
    return names;
}

int ZNTableView::getRowIndexByUUID(const QString &key) const
{
    return d->model->rowOfKey(key);
}

ZNTableData ZNTableView::getTableData(int row, int column) const
{
    return d->model->cell(row, column);
}

void ZNTableView::updateCellData(int row, int column, const QString &text)
{
    ZNTableData c = d->model->cell(row, column);
    c.text = text;
    d->model->setCell(row, column, c);
}

void ZNTableView::updateHtmlCellData(int row, int column, const QString &html)
{
    ZNTableData c = d->model->cell(row, column);
    c.richText = html;
    d->model->setCell(row, column, c);
}

int ZNTableView::operatorFlags() const
{
    return d->operatorFlags;
}

ZNTableModel *ZNTableView::tableModel() const
{
    return d->model;
}

void ZNTableView::setHoverEventSelectRowEnable(bool enable)
{
    d->hoverSelects = enable;
}

bool ZNTableView::hoverEventSelectRowEnable() const
{
    return d->hoverSelects;
}

QVector<ZNOperatorType> ZNTableView::operatorButtons() const
{
    QVector<ZNOperatorType> types;
    for (const ZNTableButtonInfo &button : kZNTableButtons) {
        if (d->operatorFlags & button.bit)
            types << ZNOperatorType(button.bit);
    }
    return types;
}

QVector<ZNOperatorType> ZNTableView::operatorButtons(int row) const
{
    QVector<ZNOperatorType> types = operatorButtons();
    for (int c = 0; c < d->model->columnCount(); ++c) {
        const ZNTableData cell = d->model->cell(row, c);
        if (!cell.isKey)
            continue;
        if (cell.operators >= 0) {
            types.erase(std::remove_if(types.begin(), types.end(),
                                       [&](ZNOperatorType t) { return (cell.operators & t) == 0; }),
                        types.end());
        }
        break;
    }
    return types;
}

int ZNTableViewPrivate::operatorColumn() const
{
    return operatorFlags != 0 ? model->columnCount() - 1 : -1;
}

QRect ZNTableView::operatorButtonRect(int row, ZNOperatorType type) const
{
    const int column = d->operatorColumn();
    if (column < 0 || row < 0 || row >= d->model->rowCount())
        return QRect();
    const int i = operatorButtons(row).indexOf(type);
    if (i < 0)
        return QRect();
    return d->delegate->buttonRects(visualRect(d->model->index(row, column)), row).value(i);
}

void ZNTableView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == d->operatorColumn()) {
        const QVector<ZNOperatorType> types = operatorButtons(index.row());
        const QVector<QRect> rects = d->delegate->buttonRects(visualRect(index), index.row());
        for (int i = 0; i < types.size(); ++i) {
            if (rects.at(i).contains(event->pos())) {
                event->accept();
                Q_EMIT signalOperatorButtonClicked(types.at(i), d->model->keyOfRow(index.row()));
                return;
            }
        }
    }
    QTableView::mouseReleaseEvent(event);
}

void ZNTableView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    if (!d->hoverSelects || event->buttons() != Qt::NoButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && !selectionModel()->isRowSelected(index.row(), QModelIndex()))
        selectRow(index.row());
}

void ZNTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    d->applyWidths();
}

int ZNTableViewPrivate::minimumColumnWidth(int column) const
{
    // What the header's style needs for the title: margins, the sheet's
    // padding and the sort arrow.
    const QHeaderView *header = q->horizontalHeader();
    int width = header->sectionSizeHint(column);
    if (width <= 0) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        width = QFontMetrics(header->font()).horizontalAdvance(title) + 24;
    }
    // A time, or a date, on one line.
    const QVector<ZNTableColumn> &columns = model->columns();
    if (column < columns.size() && columns.at(column).compareKind == kTimeColumn)
        width = qMax(width, q->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    else if (column < columns.size() && columns.at(column).compareKind == ZNCompareDate)
        width = qMax(width, q->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
    // The row buttons as icons.
    if (column == operatorColumn()) {
        const int buttons = widestButtons().types.size();
        width = qMax(width, zntable::kButtonSpacing + buttons * (zntable::kIconButton + zntable::kButtonSpacing));
    }
    return width;
}

void ZNTableViewPrivate::applyWidths()
{
    const QVector<ZNTableColumn> &columns = model->columns();
    if (columns.isEmpty())
        return;
    int narrow = 0;
    double shares = 0;
    for (const ZNTableColumn &c : columns) {
        narrow += c.widthShare <= 0 ? kNarrowColumn : 0;
        shares += qMax(0.0, c.widthShare);
    }
    // Shares that add up to more than the whole are scaled down, so the last
    // column (the row buttons) stays inside the view.
    const double scale = shares > 1.0 ? 1.0 / shares : 1.0;
    const int room = qMax(0, q->viewport()->width() - narrow);
    const int n = columns.size();
    QVector<int> widths(n, kNarrowColumn);
    QVector<int> minimums(n, 0);
    QVector<bool> shared(n, false);
    int minimumSum = 0;
    int budget = 0;
    bool tooNarrow = false;
    for (int i = 0; i < n; ++i) {
        if (columns.at(i).widthShare <= 0)
            continue;
        shared[i] = true;
        widths[i] = qMax(30, int(room * columns.at(i).widthShare * scale));
        minimums[i] = minimumColumnWidth(i);
        minimumSum += minimums[i];
        budget += widths[i];
        tooNarrow = tooNarrow || widths[i] < minimums[i];
    }
    // Shares that leave part of the view empty keep it empty, unless the
    // headers need it.
    if (minimumSum > budget)
        budget = qMin(room, minimumSum);
    if (!tooNarrow) {
        // Every column is wide enough as its share makes it.
    } else if (minimumSum > budget) {
        // Too narrow for every header: each column gives up the same part of
        // what it needs, so none is squeezed to nothing; a time keeps its
        // one line while the others still get three quarters of theirs.
        int timeSum = 0;
        for (int i = 0; i < n; ++i)
            timeSum += shared[i] && keepsOneLine(columns.at(i).compareKind) ? minimums[i] : 0;
        const bool keepTimes = timeSum > 0 && timeSum < budget
                               && double(budget - timeSum) >= 0.75 * double(minimumSum - timeSum);
        const int rest = keepTimes ? budget - timeSum : budget;
        const int restNeed = keepTimes ? minimumSum - timeSum : minimumSum;
        for (int i = 0; i < n; ++i) {
            if (!shared[i])
                continue;
            if (keepTimes && keepsOneLine(columns.at(i).compareKind))
                widths[i] = minimums[i];
            else
                widths[i] = qMax(30, int(double(minimums[i]) * rest / restNeed));
        }
    } else {
        // A column too narrow for its header (or its buttons) gets what it
        // needs; the others share the rest by their shares, none below its
        // own need.
        QVector<bool> fixed(n, false);
        for (bool changed = true; changed;) {
            changed = false;
            int left = budget;
            double freeShares = 0;
            for (int i = 0; i < n; ++i) {
                if (!shared[i])
                    continue;
                if (fixed[i])
                    left -= minimums[i];
                else
                    freeShares += columns.at(i).widthShare;
            }
            for (int i = 0; i < n; ++i) {
                if (!shared[i])
                    continue;
                if (fixed[i]) {
                    widths[i] = minimums[i];
                    continue;
                }
                widths[i] = freeShares > 0 ? int(left * columns.at(i).widthShare / freeShares) : minimums[i];
                if (widths[i] < minimums[i]) {
                    fixed[i] = true;
                    changed = true;
                }
            }
        }
    }
    // A column of row buttons wider than its buttons with their texts gives
    // what it does not need to the other columns, by their shares, so that
    // times and names are not cut beside an empty column of buttons.
    const int buttonsColumn = operatorColumn();
    if (buttonsColumn >= 0 && buttonsColumn < n && shared[buttonsColumn]) {
        // The buttons the rows show, not every button the table may show:
        // rows of one button leave the room of the others to the texts.
        const ButtonsFit fit = widestButtons();
        buttonsWidth = fit.width;
        widestRows = fit.rows;
        const int need = qMax(buttonsWidth, minimums[buttonsColumn]);
        const int spare = widths[buttonsColumn] - need;
        double otherShares = 0;
        for (int i = 0; i < n; ++i)
            otherShares += shared[i] && i != buttonsColumn ? columns.at(i).widthShare : 0;
        if (spare > 0 && otherShares > 0) {
            widths[buttonsColumn] = need;
            int given = 0;
            int last = -1;
            for (int i = 0; i < n; ++i) {
                if (!shared[i] || i == buttonsColumn)
                    continue;
                const int part = int(spare * columns.at(i).widthShare / otherShares);
                widths[i] += part;
                given += part;
                last = i;
            }
            if (last >= 0)
                widths[last] += spare - given;
        }
    }
    for (int i = 0; i < n; ++i)
        q->setColumnWidth(i, widths[i]);
}
