/*
 * Turns the option tables of the header into what the controls show, a colour into an icon and a
 * transparency into its translated name, and makes the small row buttons.
 */
#include "devconfig/osd/osdcontrols.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

namespace osdcontrols {

QIcon swatch(const ColorEntry &c)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(c.r, c.g, c.b));
    return QIcon(pixmap);
}

QString transparencyText(int alpha)
{
    // The cases must stay in step with kAlphas: a value added there without a case here would show
    // no name.
    switch (alpha) {
    case 0:
        return AppLanguageTr::translate("TK_Lucency");
    case 16:
        return AppLanguageTr::translate("TK_Translucency");
    case 32:
        return AppLanguageTr::translate("TK_SubTranslucency");
    case 48:
        return AppLanguageTr::translate("TK_Opaque");
    default:
        return {};
    }
}

QPushButton *plusMinus(QWidget *parent, bool plus)
{
    auto *b = new QPushButton(parent);
    b->setFixedWidth(30);
    b->setIcon(QIcon(plus ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                          : QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    return b;
}

} // namespace osdcontrols
