#pragma once

#include <QtCore/QPointer>

class QAbstractButton;

// Holds a button disabled while a handler runs, so a second click cannot
// start the work twice; the button is enabled again when this goes out of scope.
class ButtonStateSwitch
{
public:
    explicit ButtonStateSwitch(QAbstractButton *button);
    ~ButtonStateSwitch();
    ButtonStateSwitch(const ButtonStateSwitch &) = delete;
    ButtonStateSwitch &operator=(const ButtonStateSwitch &) = delete;

private:
    QPointer<QAbstractButton> m_button;
    bool m_wasEnabled = false;
};
