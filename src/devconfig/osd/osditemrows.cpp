// OSDParamWidget's rows: the fixed and custom labels added and removed, and
// what a row's check box, text and font size change on the picture.

#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/osd/osdcontrols.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/osd/osdmovewidget.h"
#include "devconfig/osd/osdpictureframe.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace osdcontrols;

// ---- items and rows ----

void OSDParamWidget::clearOsdItems()
{
    // qDeleteAll deletes the labels but leaves their pointers in the map, so the map must be
    // emptied straight after.
    qDeleteAll(m_labels);
    m_labels.clear();
    // The maps can also hold the fixed row's check box, edit and button, entered by
    // registerFixedRow. Those three are used again after a clear, so only the widgets made by
    // addCustomRow are deleted.
    for (QWidget *w : m_checks) {
        if (w != m_custom)
            delete w;
    }
    for (QWidget *w : m_edits) {
        if (w != m_baseline)
            delete w;
    }
    for (QWidget *w : m_buttons) {
        if (w != m_add)
            delete w;
    }
    m_checks.clear();
    m_edits.clear();
    m_buttons.clear();
    m_queue.clear();
    m_time->setChecked(false);
    m_name->setEnabled(true);
    m_name->setChecked(false);
    m_custom->setChecked(false);
    // Blocked so that emptying the edit does not send textChanged as if the user had typed.
    m_baseline->blockSignals(true);
    m_baseline->clear();
    m_baseline->blockSignals(false);
    m_add->setEnabled(true);
    // Undoes the enabling above for a device with few items: a count of 3 disables the name box, 4
    // leaves it on.
    if (m_ability.get_maxOsdCount() < 4)
        m_name->setEnabled(false);
}

// Enters the fixed row's widgets in the same maps as the added rows, so the slots can find its
// label by index like any other.
void OSDParamWidget::registerFixedRow(int index)
{
    m_checks.insert(index, m_custom);
    m_edits.insert(index, m_baseline);
    m_buttons.insert(index, m_add);
}

// The three maps must get the same index, as the slots find a row by one widget and reach the
// others through its key. The new box starts unticked, and no label is made until it is clicked.
void OSDParamWidget::addCustomRow(int index, const QString &text)
{
    auto *check = new QCheckBox(AppLanguageTr::translate("TK_Custom"), m_rowsHost);
    auto *edit = new QLineEdit(text, m_rowsHost);
    auto *minus = plusMinus(m_rowsHost, false);
    check->setObjectName(QStringLiteral("customCheck%1").arg(index));
    edit->setObjectName(QStringLiteral("customEdit%1").arg(index));
    minus->setObjectName(QStringLiteral("customRemove%1").arg(index));
    m_checks.insert(index, check);
    m_edits.insert(index, edit);
    m_buttons.insert(index, minus);
    // The index is not the grid row: rowCount does not shrink when widgets go, so a new row lands
    // below all rows used so far.
    const int row = m_rows->rowCount();
    m_rows->addWidget(check, row, 0);
    m_rows->addWidget(edit, row, 1);
    m_rows->addWidget(minus, row, 2);
    connect(minus, &QPushButton::clicked, this, &OSDParamWidget::slot_subOsdItem);
    connect(check, &QCheckBox::clicked, this, &OSDParamWidget::slot_customBase);
    // Connected after the edit got its first text, so that text does not run slot_lineEditChanged.
    connect(edit, &QLineEdit::textChanged, this, &OSDParamWidget::slot_lineEditChanged);
}

void OSDParamWidget::slot_addOsdItem(bool)
{
    // Time and name have labels but no entry in m_checks, and the limit is two below the device's
    // count: with 8 items, 6 rows fit.
    const int limit = m_ability.get_maxOsdCount() - 2;
    if (m_checks.size() >= limit)
        return;
    int k = (m_checks.isEmpty() ? 0 : m_checks.lastKey()) + 1;
    // Index 3 is the key of the name's label in slot_name, so the row after 2 becomes 4.
    if (k == 3)
        k = 4;
    addCustomRow(k, QString());
    if (m_checks.size() >= limit)
        m_add->setEnabled(false);
}

void OSDParamWidget::slot_subOsdItem(bool)
{
    // An unknown sender gives 0. No row has that index, so the takes below return null and
    // deleting null does nothing.
    const int k = m_buttons.key(qobject_cast<QPushButton *>(sender()), 0);
    delete m_labels.take(k);
    // The fixed row loses only its label. In an added row the button sent the signal now being
    // handled, so it is left to deleteLater, while the box and edit can go at once.
    if (m_checks.value(k) != m_custom) {
        delete m_checks.take(k);
        delete m_edits.take(k);
        if (QPushButton *b = m_buttons.take(k))
            b->deleteLater();
    }
    m_add->setEnabled(true);
}

void OSDParamWidget::slot_time(bool checked)
{
    // The label is made on first use and afterwards only shown or hidden, so it keeps the place it
    // was dragged to.
    if (OsdMoveWidget *l = m_labels.value(1)) {
        l->setVisible(checked);
        return;
    }
    auto *l = new OsdMoveWidget(m_labelParent ? m_labelParent : this);
    m_labels.insert(1, l);
    l->setOsdText(AppLanguageTr::translate("TK_Time"));
    // The bounds are asked for at each drag, so a change in the picture's area counts without
    // setting them again.
    l->setMoveBounds([this] { return m_picture->labelBounds(); });
    l->setOsdFontSize(m_font->currentIndex() == 1 ? 32 : m_font->currentIndex() == 2 ? 64 : 16);
    l->move(m_picture->labelBounds().topLeft());
    l->setVisible(checked);
    l->raise();
}

void OSDParamWidget::slot_name(bool checked)
{
    const QString text = m_nameText.isEmpty() ? AppLanguageTr::translate("TK_DevName") : m_nameText;
    if (OsdMoveWidget *l = m_labels.value(3)) {
        // The text is set again on each click, so a device name that changed since the label was
        // made shows up.
        l->setOsdText(text);
        l->setVisible(checked);
        return;
    }
    auto *l = new OsdMoveWidget(m_labelParent ? m_labelParent : this);
    m_labels.insert(3, l);
    l->setOsdText(text);
    l->setOsdFontSize(boxFontSize(false));
    l->move(50, 120);
    l->setMoveBounds([this] { return m_picture->labelBounds(); });
    l->setVisible(checked);
    l->raise();
}

void OSDParamWidget::createCustomLabel(int index, const QString &text)
{
    // An existing label is hidden and keeps its old text. Either way the label ends up hidden, and
    // the caller has to show it.
    if (OsdMoveWidget *l = m_labels.value(index)) {
        l->hide();
        return;
    }
    auto *l = new OsdMoveWidget(m_labelParent ? m_labelParent : this);
    m_labels.insert(index, l);
    l->setOsdText(text);
    l->setOsdFontSize(boxFontSize(false));
    // The height is random, 0 to 299, so labels made in a row seldom start on top of each other.
    l->move(50, int(QRandomGenerator::global()->bounded(300)));
    l->setMoveBounds([this] { return m_picture->labelBounds(); });
    l->hide();
    l->raise();
}

void OSDParamWidget::showEmptyTitleMessage()
{
    if (!m_dialog)
        m_dialog = new ZNMessageDialog(this);
    m_dialog->showDialog(QStringLiteral("OSD"), AppLanguageTr::translate("TK_TitleNotBeEmpty"), 0, QVariant());
}

void OSDParamWidget::slot_customBase(bool checked)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    // With no row registered yet, the click is taken as the fixed row's, which then enters the
    // maps under index 2. An empty text takes the tick back and registers nothing.
    if (m_checks.isEmpty()) {
        if (m_baseline->text().isEmpty()) {
            m_custom->setChecked(false);
            showEmptyTitleMessage();
            return;
        }
        registerFixedRow(2);
        createCustomLabel(2, m_baseline->text());
        m_labels.value(2)->show();
        return;
    }
    const int k = m_checks.key(box, -1);
    if (k < 0)
        return;
    if (OsdMoveWidget *l = m_labels.value(k)) {
        l->setVisible(checked);
        return;
    }
    QLineEdit *edit = m_edits.value(k);
    if (!edit)
        return;
    if (!edit->text().isEmpty()) {
        createCustomLabel(k, edit->text());
        m_labels.value(k)->show();
    } else {
        // setChecked does not send clicked, so taking the tick back does not run this slot again.
        box->setChecked(false);
        showEmptyTitleMessage();
    }
}

void OSDParamWidget::slot_lineEditChanged(const QString &text)
{
    const int k = m_edits.key(qobject_cast<QLineEdit *>(sender()), -1);
    if (k < 0)
        return;
    if (OsdMoveWidget *l = m_labels.value(k)) {
        if (!text.isEmpty()) {
            l->setOsdText(text);
        } else {
            // An emptied text removes the label and, below, the tick. Typing again does not bring
            // the label back; the next tick makes a new one.
            delete m_labels.take(k);
        }
    }
    if (text.isEmpty()) {
        if (QCheckBox *b = m_checks.value(k))
            b->setChecked(false);
    }
}

void OSDParamWidget::slot_fontSizeChanged(int index)
{
    // An index outside 0 to 2, such as -1 for no selection, gives 0, which setOsdFontSize matches
    // to no font, so the labels keep theirs.
    const int size = index >= 0 && index < 3 ? kSizes[index] : 0;
    for (OsdMoveWidget *l : m_labels)
        l->setOsdFontSize(size);
}
