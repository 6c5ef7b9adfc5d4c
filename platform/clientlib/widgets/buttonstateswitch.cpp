#include "clientlib/widgets/buttonstateswitch.h"

#include <QtWidgets/QAbstractButton>

ButtonStateSwitch::ButtonStateSwitch(QAbstractButton *button) : m_button(button)
{
    if (m_button) {
        m_wasEnabled = m_button->isEnabled();
        m_button->setEnabled(false);
    }
}

ButtonStateSwitch::~ButtonStateSwitch()
{
    if (m_button)
        m_button->setEnabled(m_wasEnabled);
}
