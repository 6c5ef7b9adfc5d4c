#pragma once

// A combo box of check-box entries: the box shows the ticked entries' texts
// joined by ",", "All" when every entry is ticked and the empty text (by
// default "None") when none is, and the drop-down stays open while entries
// are ticked. Escape closes the drop-down with the ticks it opened with;
// any other way of closing it keeps what was ticked in it. Entries added
// without a check box (addItem) make it a plain combo box: it shows the
// current entry and a click chooses one.

#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtWidgets/QComboBox>

class QStandardItemModel;
struct NODE; // clientlib/widgets/treenode.h

class ZNCheckboxComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZNCheckboxComboBox(QWidget *parent = nullptr);

    void addCheckItem(const QString &text, const QVariant &data = QVariant(), bool checked = false);
    // One check entry per node, in order, added in one go: text the node's
    // name, data its id, ticked as its checked flag.
    void appendItems(const QVector<NODE> &items);
    void clearItems();
    void setItemChecked(int index, bool checked);
    bool isItemChecked(int index) const;
    QVariantList checkedData() const;
    QStringList checkedTexts() const;
    // Text shown when nothing is ticked.
    void setEmptyText(const QString &text);
    // The text the box shows.
    QString shownText() const;

    void showPopup() override;

Q_SIGNALS:
    void signalCheckedChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItemModel *m_model;
    QString m_emptyText;
    // Whether the button went down in the open list: only such a click
    // ticks an entry.
    bool m_pressedInList = false;
    // The entries' ticks when the drop-down opened, for Escape.
    QVector<int> m_ticksAtOpen;
};
