#pragma once

// One window of the layout grid editor: the channels placed in it as rows
// ("n:name"), centred, scrolled by bars when they do not fit; a row can be
// dragged to another place and deleted by the button beside it while the
// cell is editable.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtCore/QVariant>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;

class LayoutSubWin : public BaseWidget
{
    Q_OBJECT
public:
    explicit LayoutSubWin(QWidget *parent = nullptr);

    void createChildren();
    void setWindowId(int id) { m_windowId = id; }
    int windowId() const { return m_windowId; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    int rowCount() const;
    // Returns the new row's index.
    int insertRow(int position, const QString &text);
    void setRowData(int row, const QVariant &data);
    QVariant rowData(int row) const;
    QString rowText(int row) const;
    // The row's item, now the caller's.
    QListWidgetItem *takeRow(int row);
    void clearRows();
    // The valid data of all rows, in order.
    QVector<QVariant> rowDataList() const;
    void renumberRows();

    QScrollBar *verticalBar() const { return m_vBar; }
    QScrollBar *horizontalBar() const { return m_hBar; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    int hoveredRow() const { return m_hoveredRow; }
    // Where row i's text is drawn now (shifted by the scroll values).
    QRect shownTextRect(int row) const;

Q_SIGNALS:
    void removeChannel(QVariant data);
    void subWinClicked(int windId);

public Q_SLOTS:
    void DeleteButtonClicked();
    void VScrollValueChanged(int pos);
    void HScrollValueChanged(int pos);

protected:
    void initForm() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void markDirty();
    void relayout();
    void placeDeleteButton(int row);
    // The row whose (scrolled) rectangle holds the point, -1 for none.
    int rowUnder(const QPoint &pos) const;
    // True when the point also lies on that row's text.
    bool hitText(const QPoint &pos, int *row) const;
    void moveRow(int from, int to);

    QPushButton *m_deleteButton = nullptr;
    QListWidget *m_rows = nullptr;
    QScrollBar *m_hBar = nullptr;
    QScrollBar *m_vBar = nullptr;
    QMap<int, QRect> m_textRects;
    QMap<int, QRect> m_rowRects;
    QRect m_rowsArea;
    bool m_dirty = false;
    int m_rowHeight = 25;
    int m_hoveredRow = -1;
    int m_hScroll = 0;
    int m_vScroll = 0;
    int m_hBase = 0;
    bool m_needHBar = false;
    bool m_needVBar = false;
    bool m_draggingRow = false;
    bool m_editable = true;
    int m_windowId = 0;
    bool m_selected = false;
};
