/*
 * Builds a row of three icon buttons from one table and passes each button's click on as a
 * separate signal of the bar. The bar starts hidden, and its user shows it and picks the visible
 * buttons with setButtonsShown.
 */
#include "clientlib/widgets/piclablivebar.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/cachedicon.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

PiclabLiveBar::PiclabLiveBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetLiveBar"));
    setStyleSheet(QStringLiteral("#widgetLiveBar{background-color:rgba(0,0,0,140);}"));
    // An explicit hide keeps the bar from appearing together with its parent.
    hide();
    auto *live = new QHBoxLayout(this);
    live->setContentsMargins(2, 1, 2, 1);
    live->setSpacing(2);
    // Each row holds the address of the member to fill, so the loop both makes and stores the
    // button. Row order is the order from left to right.
    const struct
    {
        QToolButton **button;
        const char *name, *icon, *tip;
        void (PiclabLiveBar::*signal)();
    } liveButtons[] = {
            {&m_add, "toolButtonLiveAdd", ":/images/home/common/common_16/add_16.png", "TK_AddToLibBtn",
             &PiclabLiveBar::addClicked},
            {&m_temperature, "toolButtonLiveTemperature", ":/images/home/common/common_16/alarmProcessing_16.png",
             "TK_AlarmProcess", &PiclabLiveBar::temperatureClicked},
            {&m_search, "toolButtonLiveSearch", ":/images/home/common/sheet/sheet_filter.png", "TK_FaceSearch",
             &PiclabLiveBar::searchClicked},
    };
    for (const auto &b : liveButtons) {
        auto *button = new QToolButton(this);
        *b.button = button;
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(cachedIcon(QLatin1String(b.icon)));
        button->setToolTip(AppLanguageTr::translate(QLatin1String(b.tip)));
        button->setAutoRaise(true);
        live->addWidget(button);
        connect(button, &QToolButton::clicked, this, b.signal);
    }
    live->addStretch();
}

// Hidden buttons take no room in the layout: with (true, false, true) the search button moves up
// beside the add button.
void PiclabLiveBar::setButtonsShown(bool add, bool temperature, bool search)
{
    m_add->setVisible(add);
    m_temperature->setVisible(temperature);
    m_search->setVisible(search);
}
