#include "common/search/searchfilterchips.h"

#include "common/filtertipslab.h"

#include <QtWidgets/QLabel>

SearchFilterChips::SearchFilterChips(QWidget *anchor, QWidget *host) : QObject(host), m_anchor(anchor), m_host(host) {}

void SearchFilterChips::clear()
{
    for (FilterTipsLab *chip : m_chips) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
}

void SearchFilterChips::show(const QStringList &texts, const QStringList &types)
{
    clear();
    const QPoint origin = m_anchor->mapTo(m_host, QPoint(0, 0));
    int x = origin.x() + m_anchor->width() + 25;
    for (int i = 0; i < texts.size(); ++i) {
        auto *chip = new FilterTipsLab(texts.at(i), m_host);
        if (i < types.size())
            chip->setTipType(types.at(i));
        if (QLabel *label = chip->findChild<QLabel *>())
            label->setTextFormat(Qt::PlainText);
        chip->adjustSize();
        chip->move(x, origin.y() + (m_anchor->height() - chip->height()) / 2 + 1);
        chip->show();
        chip->raise();
        x += chip->width() + 8;
        connect(chip, &FilterTipsLab::delbuttonclicked, this, &SearchFilterChips::closed);
        connect(chip, &FilterTipsLab::sig_delTip, this, &SearchFilterChips::closedType);
        m_chips << chip;
    }
}
