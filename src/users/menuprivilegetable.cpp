#include "users/menuprivilegetable.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/pagetable.h"
#include "users/privilegerules.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

#include <algorithm>

using namespace privilegerules;

MenuPrivilegeTable::MenuPrivilegeTable(QTableWidget *table, QCheckBox *selectAll, QObject *parent)
    : QObject(parent), m_table(table), m_selectAll(selectAll)
{
}

QStringList MenuPrivilegeTable::categoryNames()
{
    QStringList names;
    for (const QString &key : categoryKeys())
        names << AppLanguageTr::translate(key);
    return names;
}

void MenuPrivilegeTable::clear()
{
    m_boxes.clear();
    m_table->clearContents();
    m_table->setRowCount(0);
    m_table->clearSpans();
    m_checked = 0;
    m_total = 0;
}

void MenuPrivilegeTable::show(const std::vector<TelvarMenuPrivilege> &grantable, bool userEditor, bool startsEmpty,
                              const std::vector<TelvarMenuPrivilege> *edited)
{
    clear();
    QTableWidget *table = m_table;
    // A page served under two ids (the same class and title) is one box:
    // the lower id stands for both, and its tick grants both.
    const auto twinOf = [&grantable](int pageId) {
        const PageFacts *page = PageTable::find(pageId);
        int twin = -1;
        for (const TelvarMenuPrivilege &m : grantable) {
            const int other = m.get_menu_privilege_id();
            const PageFacts *facts = other != pageId ? PageTable::find(other) : nullptr;
            if (page && facts && qstrcmp(facts->className, page->className) == 0
                && qstrcmp(facts->titleKey, page->titleKey) == 0 && (twin < 0 || other < twin))
                twin = other;
        }
        return twin;
    };
    m_twins.clear();
    for (const TelvarMenuPrivilege &m : grantable) {
        const int id = m.get_menu_privilege_id();
        const int twin = twinOf(id);
        if (twin >= 0 && twin < id)
            m_twins[twin].append(id);
    }
    const MenuGrid grid = layoutMenuGrid(grantable, userEditor, [this](int pageId) {
        for (auto it = m_twins.cbegin(); it != m_twins.cend(); ++it) {
            if (it.value().contains(pageId))
                return kNoCategory;
        }
        const PageFacts *page = PageTable::find(pageId);
        return page ? page->cardCategory : kNoCategory;
    });
    table->setColumnCount(kMenuColumns);
    table->setRowCount(grid.rowCount);
    // A section title spans the row, in the text colour with a rule under
    // it: in one cell, dimmed and followed by dashes, it was cut and hard to read.
    QssFormatHelper *colors = QssFormatHelper::getInstance();
    const QString border = colors->findColorStrByKey(QStringLiteral("$border_color_2"));
    const QString word = colors->findColorStrByKey(QStringLiteral("$word_color_1"));
    const QStringList names = categoryNames();
    for (const auto &header : grid.headers) {
        auto *label = new QLabel(names.value(header.second), table);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; border: none;"
                                            " border-bottom: 1px solid %2; padding-left: 4px; }")
                                     .arg(word, border));
        label->setObjectName(QStringLiteral("menuCategory_%1").arg(header.second));
        table->setSpan(header.first, 0, 1, kMenuColumns);
        table->setCellWidget(header.first, 0, label);
    }
    for (const MenuBox &b : grid.boxes) {
        const int id = b.privilege.get_menu_privilege_id();
        auto *box = new QCheckBox(AppTranslationHelper::getStringAfterTranslation(b.privilege.get_menu_privilege_name()),
                                  table);
        box->setObjectName(QStringLiteral("menuPrivilege_%1").arg(id));
        box->setProperty("privilegeId", id);
        bool checked = !startsEmpty;
        if (edited) {
            const QVector<int> ids = QVector<int>{id} + m_twins.value(id);
            checked = std::any_of(edited->begin(), edited->end(), [&](const TelvarMenuPrivilege &m) {
                return ids.contains(m.get_menu_privilege_id()) && (!userEditor || m.get_menu_privilege_type() != 3);
            });
        }
        box->setChecked(checked);
        m_checked += checked;
        connect(box, &QCheckBox::clicked, this, &MenuPrivilegeTable::boxClicked);
        m_boxes << box;
        table->setCellWidget(b.row, b.column, box);
    }
    // The columns share the table's width: it is made wide enough for the
    // longest name, so no name is cut (the dialog grows with it).
    int widest = 0;
    for (const QCheckBox *box : qAsConst(m_boxes))
        widest = qMax(widest, box->sizeHint().width());
    table->setMinimumWidth(widest * kMenuColumns + table->verticalScrollBar()->sizeHint().width()
                           + 2 * table->frameWidth());
    m_total = grid.total;
    const QSignalBlocker quiet(m_selectAll);
    m_selectAll->setChecked(m_checked == m_total);
}

void MenuPrivilegeTable::boxClicked(bool checked)
{
    m_checked += checked ? 1 : -1;
    {
        const QSignalBlocker quiet(m_selectAll);
        m_selectAll->setChecked(checked && m_checked == m_total);
    }
    Q_EMIT checkedChanged();
}

void MenuPrivilegeTable::selectAll(int state)
{
    for (QCheckBox *box : qAsConst(m_boxes))
        box->setChecked(state != 0);
    m_checked = state != 0 ? m_total : 0;
    Q_EMIT checkedChanged();
}

QVector<int> MenuPrivilegeTable::checkedIds() const
{
    QVector<int> ids;
    for (const QCheckBox *box : m_boxes) {
        if (box->isChecked()) {
            const int id = box->property("privilegeId").toInt();
            ids << id << m_twins.value(id);
        }
    }
    return ids;
}
