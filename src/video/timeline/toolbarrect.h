#pragma once

// The column of check boxes beside the timeline's rows, used to choose the
// channels of a download. Paints nothing itself; a fixed set of check boxes
// is made once and shown, reused and hidden as rows come and go.

#include <QtCore/QObject>
#include <QtCore/QVector>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsRectItem>

// One check box of the column.
class RecordCheckBoxItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit RecordCheckBoxItem(QGraphicsItem *parent = nullptr);

    QString uid() const { return m_uid; }
    void setUid(const QString &uid) { m_uid = uid; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    void setRowHeight(int height);
    // Only an enabled box reacts to clicks.
    void setBoxEnabled(bool enabled);
    bool isBoxEnabled() const { return m_enabled; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void selectRecordUid(const QString &uid, const bool &selected);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString m_uid;
    bool m_checked = false;
    bool m_enabled = false;
    int m_height = 13;
};

class ToolBarRect : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit ToolBarRect(QGraphicsItem *parent = nullptr);

    void createCheckBoxes(int maxRows);
    // Shows the next free box for the channel below the rows shown; nothing
    // when maxRows rows are shown or no box is free.
    void addRow(const QString &channelUid, bool enabled, int maxRows, int rowHeight);
    void removeRow(const QString &channelUid);
    void clearRows();
    void clearChecks();
    void checkRow(const QString &channelUid);
    void setRowsEnabled(int enabled);
    // Checked rows, top to bottom.
    QVector<QString> checkedUids() const;

    // The boxes shown, top to bottom (tests and the timeline read them).
    const QVector<RecordCheckBoxItem *> &shownRows() const { return m_shown; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void selectRecordUid(const QString &uid, const bool &selected);

private:
    static void resetBox(RecordCheckBoxItem *box);
    void restack();

    QVector<RecordCheckBoxItem *> m_boxes;
    QVector<RecordCheckBoxItem *> m_shown;
    int m_rowHeight = 13;
};
