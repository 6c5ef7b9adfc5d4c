/*
 * Keeps the entries in a QStandardItemModel whose check states are the record of what is ticked:
 * the box text, checkedData() and checkedTexts() are computed from them on demand. showPopup()
 * notes the ticks as the list opens; the event filter then turns clicks in the list into ticks and
 * puts the noted ones back on Escape. A changed item repaints the box and emits
 * signalCheckedChanged(), whether the operator or the program changed it.
 */
#include "clientlib/widgets/zncheckboxcombobox.h"

#include "clientlib/widgets/treenode.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStylePainter>

ZNCheckboxComboBox::ZNCheckboxComboBox(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // Key presses reach the view and mouse events its viewport, so eventFilter() has to watch
    // both.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        update();
        Q_EMIT signalCheckedChanged();
    });
}

void ZNCheckboxComboBox::addCheckItem(const QString &text, const QVariant &data, bool checked)
{
    // The item is filled before it joins the model, so adding an entry, even a ticked one, does
    // not emit signalCheckedChanged().
    auto *item = new QStandardItem(text);
    item->setData(data, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    m_model->appendRow(item);
}

void ZNCheckboxComboBox::appendItems(const QVector<NODE> &items)
{
    QList<QStandardItem *> column;
    column.reserve(items.size());
    for (const NODE &node : items) {
        auto *item = new QStandardItem(node.name);
        item->setData(node.id, Qt::UserRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(node.checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        column.append(item);
    }
    if (column.isEmpty())
        return;
    // One insertion: a row per call would signal per row.
    m_model->invisibleRootItem()->appendRows(column);
    update();
}

void ZNCheckboxComboBox::clearItems()
{
    // The model is reset without itemChanged, so no signalCheckedChanged() follows even when
    // ticked entries go.
    m_model->clear();
    update();
}

void ZNCheckboxComboBox::setItemChecked(int index, bool checked)
{
    // An index out of range gives a null item and is ignored. Setting the state the entry already
    // has signals nothing.
    if (QStandardItem *item = m_model->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool ZNCheckboxComboBox::isItemChecked(int index) const
{
    const QStandardItem *item = m_model->item(index);
    return item && item->checkState() == Qt::Checked;
}

QVariantList ZNCheckboxComboBox::checkedData() const
{
    QVariantList out;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isItemChecked(i))
            out << m_model->item(i)->data(Qt::UserRole);
    }
    return out;
}

QStringList ZNCheckboxComboBox::checkedTexts() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isItemChecked(i))
            out << m_model->item(i)->text();
    }
    return out;
}

void ZNCheckboxComboBox::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

QString ZNCheckboxComboBox::shownText() const
{
    int checkable = 0;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->item(i)->isCheckable())
            ++checkable;
    }
    // No check boxes at all, which includes an empty list: the box behaves as a plain combo box.
    if (checkable == 0)
        return currentText();
    const QStringList texts = checkedTexts();
    if (texts.isEmpty())
        return m_emptyText.isEmpty() ? AppLanguageTr::translate("TK_NoneTicked") : m_emptyText;
    // A lone entry shows its own text when ticked, not the text for all. With A, B and C, ticking
    // A and C gives "A,C"; ticking all three gives TK_ALL.
    if (checkable > 1 && texts.size() == checkable)
        return AppLanguageTr::translate("TK_ALL");
    return texts.join(QLatin1Char(','));
}

void ZNCheckboxComboBox::showPopup()
{
    m_pressedInList = false;
    m_ticksAtOpen.clear();
    // One state per row, entries without a check box included, so that position i is still row i
    // when Escape restores them.
    for (int i = 0; i < m_model->rowCount(); ++i)
        m_ticksAtOpen.append(m_model->item(i)->checkState());
    QComboBox::showPopup();
}

bool ZNCheckboxComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Escape cancels: the entries get back the ticks they had when the list
    // opened (unless the entries were replaced meanwhile), then it closes.
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)
        && m_ticksAtOpen.size() == m_model->rowCount()) {
        // Each entry that gets its old tick back emits signalCheckedChanged() in turn. The key
        // press is not consumed here, so it goes on to close the list.
        for (int i = 0; i < m_ticksAtOpen.size(); ++i) {
            QStandardItem *item = m_model->item(i);
            if (item->isCheckable() && item->checkState() != m_ticksAtOpen.at(i))
                item->setCheckState(Qt::CheckState(m_ticksAtOpen.at(i)));
        }
    }
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressedInList = true;
    // A click ticks or unticks the entry instead of closing the drop-down.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = view()->indexAt(mouse->pos());
        QStandardItem *item = m_model->itemFromIndex(index);
        // An entry without a check box is chosen as in any combo box.
        if (!item || !item->isCheckable())
            return QComboBox::eventFilter(watched, event);
        // The release of the press that opened the list lands on the
        // entry the list shows under the pointer: it ticks nothing.
        if (!m_pressedInList)
            return true;
        // One press allows one tick; the next release needs a press of its own.
        m_pressedInList = false;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ZNCheckboxComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The stock option holds the current entry's text. Only that is replaced, so the style still
    // draws the frame and arrow as usual.
    option.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
