#include "alarm/searchbuttonsrow.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

SearchButtonsRow::SearchButtonsRow(QWidget *page, QHBoxLayout *conditions, QBoxLayout *column, QWidget *buttons)
    : QObject(page), m_page(page), m_conditions(conditions), m_ownRow(new QHBoxLayout), m_buttons(buttons)
{
    // The buttons keep their texts whole; the conditions give way first.
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    conditions->addWidget(buttons);
    m_ownRow->addStretch(1);
    column->addLayout(m_ownRow);
    page->installEventFilter(this);
}

bool SearchButtonsRow::onOwnRow() const
{
    return m_ownRow->indexOf(m_buttons) >= 0;
}

bool SearchButtonsRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QObject::eventFilter(watched, event);
}

void SearchButtonsRow::place()
{
    const bool own = onOwnRow();
    const int buttons = m_buttons->sizeHint().width() + m_conditions->spacing();
    const int conditions = m_conditions->minimumSize().width() - (own ? 0 : buttons);
    const QMargins margins = m_page->layout() ? m_page->layout()->contentsMargins() : QMargins();
    const bool fits = conditions + buttons <= m_page->width() - margins.left() - margins.right();
    if (fits != own)
        return;
    if (fits) {
        m_ownRow->removeWidget(m_buttons);
        m_conditions->addWidget(m_buttons);
    } else {
        m_conditions->removeWidget(m_buttons);
        m_ownRow->addWidget(m_buttons);
    }
}
