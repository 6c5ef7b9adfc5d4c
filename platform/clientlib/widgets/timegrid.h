#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

// The cells of a week schedule: 7 rows (week days, 0 Sunday to 6 Saturday)
// of 48 half-hour cells; cell s of row r is number r * 48 + s. The operator
// marks cells by dragging over them; a drag that starts on a marked cell
// unmarks the rectangle it covers instead. The grid fills its parent widget
// and follows its size, so the owner puts it in no layout.
class TimeGrid : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kSlots = 48;
    static constexpr int kSlotSeconds = 1800;

    explicit TimeGrid(QWidget *parent = nullptr);

    void initForm() override;

    // The numbers of all marked cells, ascending; the vector is replaced.
    void getColoredCellVec(QVector<int> &cells) const;
    // Marks the cells of row weekDay that overlap [start, end) seconds after
    // midnight (a range off the half-hour marks the cells it touches); a day
    // outside 0..6 or an empty range marks nothing.
    void DrawColor(int weekDay, int start, int end);
    void clearAllSelection();
    // The clear-all button: unmarks every cell and ends a drag in progress.
    void resetAllSelection();
    // Unmarks one row, named as row * 24 (0, 24, ... 144).
    void clearLineSelection(int rowTimes24);

    bool isMarked(int row, int slot) const;
    // Where a cell is drawn, in the grid's coordinates.
    QRect cellRect(int row, int slot) const;

Q_SIGNALS:
    // After every change the operator makes with the mouse.
    void cellsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int cellAt(const QPoint &pos) const; //< -1 outside the cells
    void applyDrag(int toCell);

    QVector<bool> m_cells;
    QVector<bool> m_beforeDrag; //< the cells as they were when the drag began
    int m_dragFrom = -1;
    bool m_dragMarks = true;
};
