#include "video/layoutsubwin.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int kRowDataRole = Qt::UserRole + 1;
// Pixels the vertical bar moves per wheel notch.
constexpr int kWheelStep = 3;

// Half, rounded towards minus infinity.
int halfDown(int value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

} // namespace

LayoutSubWin::LayoutSubWin(QWidget *parent) : BaseWidget(parent)
{
    setMouseTracking(true);
    initForm();
}

void LayoutSubWin::initForm()
{
    setObjectName(QStringLiteral("LayoutSubWin"));
}

void LayoutSubWin::createChildren()
{
    if (m_rows)
        return;
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setObjectName(QStringLiteral("closePushButton"));
    m_deleteButton->hide();
    m_rows = new QListWidget(this);
    m_rows->hide();
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_hBar->setRange(0, 1);
    m_hBar->hide();
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setRange(0, 1);
    m_vBar->hide();
    connect(m_deleteButton, &QPushButton::clicked, this, &LayoutSubWin::DeleteButtonClicked);
    connect(m_vBar, &QScrollBar::valueChanged, this, &LayoutSubWin::VScrollValueChanged);
    connect(m_hBar, &QScrollBar::valueChanged, this, &LayoutSubWin::HScrollValueChanged);
}

void LayoutSubWin::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void LayoutSubWin::markDirty()
{
    m_dirty = true;
    update();
}

int LayoutSubWin::rowCount() const
{
    return m_rows ? m_rows->count() : 0;
}

int LayoutSubWin::insertRow(int position, const QString &text)
{
    createChildren();
    const int row = qBound(0, position, m_rows->count());
    m_rows->insertItem(row, text);
    markDirty();
    return row;
}

void LayoutSubWin::setRowData(int row, const QVariant &data)
{
    if (!data.isValid() || !m_rows || row < 0 || row >= m_rows->count())
        return;
    m_rows->item(row)->setData(kRowDataRole, data);
    markDirty();
}

QVariant LayoutSubWin::rowData(int row) const
{
    if (!m_rows || row < 0 || row >= m_rows->count())
        return QVariant();
    return m_rows->item(row)->data(kRowDataRole);
}

QString LayoutSubWin::rowText(int row) const
{
    if (!m_rows || row < 0 || row >= m_rows->count())
        return QString();
    return m_rows->item(row)->text();
}

QListWidgetItem *LayoutSubWin::takeRow(int row)
{
    if (!m_rows || row < 0 || row >= m_rows->count())
        return nullptr;
    QListWidgetItem *item = m_rows->takeItem(row);
    markDirty();
    return item;
}

void LayoutSubWin::clearRows()
{
    if (!m_rows)
        return;
    m_rows->clear();
    m_hoveredRow = -1;
    if (m_deleteButton)
        m_deleteButton->hide();
    markDirty();
}

QVector<QVariant> LayoutSubWin::rowDataList() const
{
    QVector<QVariant> out;
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant data = rowData(row);
        if (data.isValid())
            out.append(data);
    }
    return out;
}

void LayoutSubWin::renumberRows()
{
    for (int row = 0; row < rowCount(); ++row) {
        QListWidgetItem *item = m_rows->item(row);
        const QString text = item->text();
        const int colon = text.indexOf(QLatin1Char(':'));
        const QString number = QString::number(row + 1);
        item->setText(colon < 0 ? number + text : number + text.mid(colon));
    }
    markDirty();
}

void LayoutSubWin::relayout()
{
    m_textRects.clear();
    m_rowRects.clear();
    const int n = rowCount();
    if (n == 0) {
        if (m_hBar)
            m_hBar->hide();
        if (m_vBar)
            m_vBar->hide();
        m_rowsArea = QRect();
        m_hScroll = m_vScroll = m_hBase = 0;
        m_needHBar = m_needVBar = false;
        return;
    }
    const int W = width();
    const int H = height();
    const int h = m_rowHeight;
    const QFontMetrics metrics(font());
    QVector<int> widths;
    int T = 0;
    for (int row = 0; row < n; ++row) {
        widths.append(metrics.boundingRect(rowText(row)).width());
        T = qMax(T, widths.last());
    }
    m_needHBar = T + 30 >= W;
    int top = 0;
    if (!m_needHBar) {
        top = halfDown(H - 1 - n * h);
        m_needVBar = top < 0;
        if (m_needVBar)
            m_needHBar = T + 30 > W - 17;
    } else {
        top = halfDown(H - 18 - n * h);
        m_needVBar = top < 0;
    }
    if (m_needVBar) {
        m_vBar->setGeometry(QRect(QPoint(W - 19, 1), QPoint(W - 2, H - 2)));
        const int view = m_needHBar ? H - 19 : H - 2;
        m_vBar->setRange(0, qMax(0, n * h - view));
        m_vBar->setPageStep(qMax(1, view));
        m_vBar->setValue(0);
        m_vScroll = 0;
        m_vBar->show();
        top = 1;
    } else {
        m_vBar->hide();
        m_vScroll = 0;
    }
    if (m_needHBar) {
        const int right = m_needVBar ? W - 19 : W - 1;
        m_hBar->setGeometry(QRect(QPoint(0, H - 18), QPoint(right, H - 1)));
        m_hBar->setRange(0, qMax(0, T - W + 30 + (m_needVBar ? 17 : 0)));
        m_hBar->setPageStep(qMax(1, W));
        m_hBase = halfDown(T - W + 1);
        m_hScroll = m_hBase;
        m_hBar->blockSignals(true);
        m_hBar->setValue(m_hBase);
        m_hBar->blockSignals(false);
        m_hBar->show();
    } else {
        m_hBar->hide();
        m_hScroll = m_hBase = 0;
    }
    m_rowsArea = QRect(QPoint(0, top), QPoint(W - 1, top + n * h));
    for (int row = 0; row < n; ++row) {
        const int y1 = top + row * h;
        m_rowRects.insert(row, QRect(QPoint(0, y1), QPoint(W - 1, y1 + h)));
        const int x = halfDown(W - 1 - widths.at(row));
        m_textRects.insert(row, QRect(QPoint(x, y1), QPoint(x + widths.at(row), y1 + h)));
    }
}

QRect LayoutSubWin::shownTextRect(int row) const
{
    return m_textRects.value(row).translated(m_hBase - m_hScroll, -m_vScroll);
}

int LayoutSubWin::rowUnder(const QPoint &pos) const
{
    for (auto it = m_rowRects.constBegin(); it != m_rowRects.constEnd(); ++it) {
        if (it.value().translated(0, -m_vScroll).contains(pos))
            return it.key();
    }
    return -1;
}

bool LayoutSubWin::hitText(const QPoint &pos, int *row) const
{
    const int r = rowUnder(pos);
    if (row)
        *row = r;
    return r >= 0 && shownTextRect(r).contains(pos);
}

void LayoutSubWin::placeDeleteButton(int row)
{
    if (row < 0 || !m_deleteButton || !m_editable || !m_textRects.contains(row)) {
        if (m_deleteButton)
            m_deleteButton->hide();
        return;
    }
    const QRect text = shownTextRect(row);
    m_deleteButton->setGeometry(QRect(QPoint(text.right() + 2, text.top()), QPoint(text.right() + 27, text.bottom())));
    m_deleteButton->show();
    m_hoveredRow = row;
}

void LayoutSubWin::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    if (m_dirty)
        relayout();
    QPainter painter(this);
    painter.setPen(Qt::white);
    for (int row = 0; row < rowCount(); ++row)
        painter.drawText(shownTextRect(row), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, rowText(row));
    QPen border(QssFormatHelper::getInstance()->findColorByKey(m_selected ? QStringLiteral("$border_color_3")
                                                                          : QStringLiteral("$border_color_1")));
    border.setWidth(1);
    border.setStyle(Qt::SolidLine);
    border.setCapStyle(Qt::SquareCap);
    border.setJoinStyle(Qt::BevelJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    placeDeleteButton(m_hoveredRow);
    m_dirty = false;
}

void LayoutSubWin::mousePressEvent(QMouseEvent *event)
{
    if (!m_selected) {
        m_selected = true;
        update();
    }
    Q_EMIT subWinClicked(m_windowId);
    BaseWidget::mousePressEvent(event);
    int row = -1;
    if (event->button() == Qt::LeftButton && hitText(event->pos(), &row))
        m_draggingRow = true;
    setFocus();
}

void LayoutSubWin::mouseMoveEvent(QMouseEvent *event)
{
    BaseWidget::mouseMoveEvent(event);
    if (!m_editable || rowCount() == 0 || m_dirty)
        return;
    const bool inside = rect().contains(event->pos());
    if (m_draggingRow) {
        setCursor(inside ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        return;
    }
    if (inside) {
        m_deleteButton->hide();
        const int row = m_rowsArea.translated(0, -m_vScroll).contains(event->pos()) ? rowUnder(event->pos()) : -1;
        m_hoveredRow = row;
        placeDeleteButton(row);
    } else {
        m_hoveredRow = -1;
        m_deleteButton->hide();
    }
}

void LayoutSubWin::leaveEvent(QEvent *event)
{
    BaseWidget::leaveEvent(event);
    if (m_deleteButton)
        m_deleteButton->hide();
    // The pointer may only have moved onto the delete button.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        m_hoveredRow = -1;
}

void LayoutSubWin::moveRow(int from, int to)
{
    QListWidgetItem *item = m_rows->takeItem(from);
    m_rows->insertItem(qBound(0, to, m_rows->count()), item);
}

void LayoutSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    BaseWidget::mouseReleaseEvent(event);
    if (!m_editable || event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        return;
    const bool wasDragging = m_draggingRow;
    m_draggingRow = false;
    setCursor(Qt::ArrowCursor);
    const QPoint pos = event->pos();
    const int m = m_hoveredRow;
    if (!wasDragging || !rect().contains(pos) || m < 0 || m >= rowCount())
        return;
    const int last = rowCount() - 1;
    int l = -1;
    bool moved = false;
    if (pos.y() < m_rowsArea.top() && m != 0) {
        moveRow(m, 0);
        moved = true;
    } else if (pos.y() > m_rowsArea.translated(0, -m_vScroll).bottom() && m != last) {
        moveRow(m, last);
        moved = true;
    } else if (hitText(pos, &l) && m != l && m != l + 1) {
        moveRow(m, l < m ? l + 1 : l);
        moved = true;
    }
    if (!moved)
        return;
    m_hoveredRow = -1;
    renumberRows();
}

void LayoutSubWin::wheelEvent(QWheelEvent *event)
{
    if (!m_vBar || !m_vBar->isVisible()) {
        BaseWidget::wheelEvent(event);
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    int value = m_vBar->value();
    for (int i = 0; i < qAbs(notches); ++i) {
        if (notches > 0)
            value = value < kWheelStep ? 0 : value - kWheelStep;
        else
            value = qMin(m_vBar->maximum(), value + kWheelStep);
    }
    m_vBar->setValue(value);
    event->accept();
}

void LayoutSubWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    markDirty();
}

void LayoutSubWin::DeleteButtonClicked()
{
    const int row = m_hoveredRow;
    if (row < 0 || row >= rowCount())
        return;
    const QVariant data = rowData(row);
    delete takeRow(row);
    renumberRows();
    m_deleteButton->hide();
    m_hoveredRow = -1;
    Q_EMIT removeChannel(data);
}

void LayoutSubWin::VScrollValueChanged(int pos)
{
    m_vScroll = pos;
    update();
}

void LayoutSubWin::HScrollValueChanged(int pos)
{
    m_hScroll = pos;
    update();
}
