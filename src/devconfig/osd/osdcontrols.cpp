#include "devconfig/osd/osdcontrols.h"

#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>

namespace osdcontrols {

QPushButton *plusMinus(QWidget *parent, bool plus)
{
    auto *b = new QPushButton(parent);
    b->setFixedWidth(30);
    b->setIcon(QIcon(plus ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                          : QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    return b;
}

} // namespace osdcontrols
