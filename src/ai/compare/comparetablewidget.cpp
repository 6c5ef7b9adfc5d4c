#include "ai/compare/comparetablewidget.h"

#include "ai/compare/compareunitwidget.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// From this width the grid shows four columns, below it three.
constexpr int kFourColumnsWidth = 1300;
} // namespace

CompareTableWidget::CompareTableWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    layout->addWidget(m_table);
}

void CompareTableWidget::initGrid(int unitCount, int columnCount, int rowHeight)
{
    m_nUnitCount = unitCount;
    m_nColumnCount = columnCount;
    m_nRowHeight = rowHeight;
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setMouseTracking(true);
    m_table->setStyleSheet(QStringLiteral("QTableWidget{background-color:%1}")
                                   .arg(QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$background_color_1"))));
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void CompareTableWidget::setUnitCount(int count)
{
    m_table->clearContents();
    if (count == m_nUnitCount)
        return;
    m_nUnitCount = count;
    const int columns = std::max(1, m_nColumnCount);
    m_table->setRowCount((count + columns - 1) / columns);
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->setRowHeight(r, m_nRowHeight);
}

CompareUnitWidget *CompareTableWidget::newUnit(int row, int column)
{
    auto *unit = new CompareUnitWidget;
    m_table->setCellWidget(row, column, unit);
    unit->hide();
    return unit;
}

CompareUnitWidget *CompareTableWidget::unitAt(int row, int column) const
{
    return qobject_cast<CompareUnitWidget *>(m_table->cellWidget(row, column));
}

bool CompareTableWidget::getRowAndColumnByIndex(int index, int &row, int &column)
{
    const int columns = m_table->columnCount();
    if (index < 0 || columns <= 0 || index >= m_table->rowCount() * columns)
        return false;
    row = index / columns;
    column = index % columns;
    newUnit(row, column);
    return true;
}

bool CompareTableWidget::setUnitVisible(int row, int column, bool visible)
{
    if (row < 0 || column < 0 || row > m_table->rowCount() - 1 || column > m_table->columnCount() - 1)
        return false;
    QWidget *unit = m_table->cellWidget(row, column);
    if (visible) {
        if (!unit)
            unit = newUnit(row, column);
        if (unit->isHidden())
            unit->show();
    } else if (unit && !unit->isHidden()) {
        unit->hide();
    }
    return true;
}

void CompareTableWidget::setUnitInfo(const CompareUnitInfo &info)
{
    if (!setUnitVisible(info.row, info.column, true))
        return;
    CompareUnitWidget *unit = unitAt(info.row, info.column);
    if (!unit)
        return;
    unit->setCompareInfo(info.similarity, info.timeText);
    unit->setLibInfo(info.libPicPath, info.personText, info.libText, info.libPath);
    unit->setSnapInfo(info.snapPicPath, info.deviceName, info.temperatureText, info.temperatureLevel);
}

void CompareTableWidget::addDataToCache(const CompareUnitInfo &info)
{
    m_listDataCache.append(info);
}

void CompareTableWidget::clearDataCache()
{
    m_listDataCache.clear();
}

void CompareTableWidget::updateDataFromCache()
{
    m_nColumnCount = width() >= kFourColumnsWidth ? 4 : 3;
    m_table->setColumnCount(m_nColumnCount);
    m_table->setRowCount((m_nUnitCount + m_nColumnCount - 1) / m_nColumnCount);
    const int columnWidth = (width() - 3) / m_nColumnCount;
    for (int c = 0; c < m_nColumnCount; ++c)
        m_table->setColumnWidth(c, columnWidth);
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->setRowHeight(r, m_nRowHeight);
    m_table->clearContents();
    const int rows = m_table->rowCount();
    int next = 0;
    for (const CompareUnitInfo &cached : m_listDataCache) {
        while (next < rows * m_nColumnCount && m_table->cellWidget(next / m_nColumnCount, next % m_nColumnCount))
            ++next;
        if (next >= rows * m_nColumnCount) {
            qDebug() << "CompareTableWidget::updateDataFromCache no valid unit widget";
            continue;
        }
        CompareUnitInfo placed = cached;
        placed.row = next / m_nColumnCount;
        placed.column = next % m_nColumnCount;
        newUnit(placed.row, placed.column);
        setUnitInfo(placed);
    }
}

void CompareTableWidget::resizeEvent(QResizeEvent *event)
{
    updateDataFromCache();
    QWidget::resizeEvent(event);
}
