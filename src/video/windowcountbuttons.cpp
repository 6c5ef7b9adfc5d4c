/*
 * Builds a row of checkable buttons from one table and ties each to a layout mode. A click moves
 * the check to the clicked button's mode and then emits that mode, while setCurrentMode lets the
 * owner move the check without any signal. Table and button list run in parallel, so every lookup
 * walks both by one index.
 */
#include "video/windowcountbuttons.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace {

struct CountChoice
{
    const char *name;
    int mode; // the player's layout mode of that many windows
    int windows;
    const char *tipKey;
};
// The constructor appends one button per row, so m_buttons[i] belongs to kChoices[i]. Modes are
// not consecutive (9 windows is mode 5), which is why lookups scan for the mode instead of using
// it as an index.
const CountChoice kChoices[] = {{"pushButtonLayout1", 0, 1, "TK_OneLayout"},
                                {"pushButtonLayout4", 1, 4, "TK_FourLayout"},
                                {"pushButtonLayout9", 5, 9, "TK_NineLayout"},
                                {"pushButtonLayout16", 6, 16, "TK_SixteenLayout"}};

} // namespace

WindowCountButtons::WindowCountButtons(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetLayoutButtons"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const CountChoice &choice : kChoices) {
        auto *button = new QPushButton(QString::number(choice.windows), this);
        button->setObjectName(QString::fromLatin1(choice.name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(28);
        button->setCheckable(true);
        row->addWidget(button);
        m_buttons.append(button);
        const int mode = choice.mode;
        // Qt has already toggled the checkable button when clicked arrives. Setting the mode again
        // keeps a second click on the checked button from leaving the row with none checked.
        connect(button, &QPushButton::clicked, this, [this, mode] {
            // The check follows the player's mode, which setCurrentMode reports.
            setCurrentMode(mode);
            Q_EMIT selectedLayoutMode(mode);
        });
    }
    retranslateUi();
}

QPushButton *WindowCountButtons::buttonOfMode(int mode) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (kChoices[i].mode == mode)
            return m_buttons.at(i);
    }
    return nullptr;
}

void WindowCountButtons::setCurrentMode(int mode)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(kChoices[i].mode == mode);
}

int WindowCountButtons::currentMode() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return kChoices[i].mode;
    }
    return -1;
}

void WindowCountButtons::retranslateUi()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setToolTip(AppLanguageTr::translate(kChoices[i].tipKey));
}

void WindowCountButtons::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
