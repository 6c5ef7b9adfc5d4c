#pragma once

// The comparison grid: one page of results as cells in 3 columns, or 4 from
// 1300 pixels wide. It keeps a copy of every result added since the last
// clear and lays them out again, in the same order, whenever its size
// changes; the cells are made afresh then (they hold no decoded pictures
// between passes).

#include "ai/compare/compareunitinfo.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class CompareUnitWidget;
class QTableWidget;

class CompareTableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CompareTableWidget(QWidget *parent = nullptr);

    void initGrid(int unitCount, int columnCount, int rowHeight);
    // Clears the cells; a new count also sets the rows it needs.
    void setUnitCount(int count);
    // The cell of the index-th result, with a fresh hidden cell put there;
    // false for an index outside the table (before the first layout pass the
    // table has no columns).
    bool getRowAndColumnByIndex(int index, int &row, int &column);
    void setUnitInfo(const CompareUnitInfo &info);
    void addDataToCache(const CompareUnitInfo &info);
    // Frees the records; the cells on screen stay.
    void clearDataCache();
    void updateDataFromCache();
    bool setUnitVisible(int row, int column, bool visible);

    QTableWidget *table() const { return m_table; }
    int columnCount() const { return m_nColumnCount; }
    int unitCount() const { return m_nUnitCount; }
    const QList<CompareUnitInfo> &cache() const { return m_listDataCache; }
    CompareUnitWidget *unitAt(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CompareUnitWidget *newUnit(int row, int column);

    QTableWidget *m_table;
    int m_nColumnCount = 4;
    int m_nRowHeight = 220;
    int m_nUnitCount = 0;
    QList<CompareUnitInfo> m_listDataCache;
};
