/*
 * Builds a column of checkable buttons whose ids live in an exclusive button group, which does the
 * unchecking and the lookup by id. A click goes from the group straight out as sendItemIndex(),
 * while setCurrentIndex() only changes the check mark. Buttons and spacers share one layout and
 * appear in the order of the calls that add them.
 */
#include "common/sidebarwidget.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

SidebarWidget::SidebarWidget(QWidget *parent) : BaseWidget(parent), m_group(new QButtonGroup(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_layout = new QVBoxLayout;
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(m_layout);
    initForm();
}

void SidebarWidget::initForm()
{
    m_group->setExclusive(true);
    // The signal is tied to clicks and not to check changes, which keeps setCurrentIndex() silent.
    // The unique connection lets initForm() run again without each click being sent twice.
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &SidebarWidget::sendItemIndex,
            Qt::UniqueConnection);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void SidebarWidget::addItem(int id, int stretch, const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    if (id == 0)
        button->setChecked(true);
    m_group->addButton(button, id);
    m_layout->addWidget(button);
    // The item just added is the last one, so its stretch goes to count() - 1.
    m_layout->setStretch(m_layout->count() - 1, stretch);
}

void SidebarWidget::addSpacer(int position, int stretch, QSpacerItem *spacer)
{
    Q_UNUSED(position)
    if (!spacer)
        return;
    // The layout takes ownership of the spacer, so the caller must not delete it.
    m_layout->addItem(spacer);
    m_layout->setStretch(m_layout->count() - 1, stretch);
}

void SidebarWidget::setCurrentIndex(int id)
{
    if (QAbstractButton *button = m_group->button(id))
        button->setChecked(true);
}

void SidebarWidget::setItemLook(int id, const QString &icon, const QString &tip)
{
    QAbstractButton *button = m_group->button(id);
    if (!button)
        return;
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
}

int SidebarWidget::currentIndex() const
{
    // The group gives -1 while no button is checked, as before the button of id 0 is added.
    return m_group->checkedId();
}
