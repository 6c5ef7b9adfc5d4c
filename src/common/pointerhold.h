#pragma once

// A list whose rows hold still while the pointer is over them, so that a
// press lands on the row the operator aims at: the page keeps what comes
// meanwhile while holding() is true and shows it when released is called,
// once the pointer has left the area or the area was hidden. The page owns
// it as a member (std::unique_ptr), so it is gone before the page's base
// destructor hides the area: released must never run on a page half
// destroyed.

#include <QtCore/QObject>

#include <functional>

class QWidget;

class PointerHold : public QObject
{
public:
    // area: the list's viewport; released runs in the GUI thread.
    PointerHold(QWidget *area, std::function<void()> released);

    bool holding() const { return m_holding; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_area = nullptr;
    std::function<void()> m_released;
    bool m_holding = false;
};
