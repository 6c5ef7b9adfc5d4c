#include "home/homepages.h"

#include "home/cardwidget.h"
#include "shell/pageapi/pagelinks.h"

void registerHomePages(const PageRegistrar &registrar)
{
    PageDescriptor home;
    home.id = FunctionHomePage;
    home.create = [] { return new CardWidget; };
    // A click on a card asks the window for the card's page.
    home.link = [](BaseWidget *page, PageLinks *links) {
        QObject::connect(static_cast<CardWidget *>(page), &CardWidget::clickedItem, links, &PageLinks::clickedItem);
    };
    registrar(std::move(home));
}
