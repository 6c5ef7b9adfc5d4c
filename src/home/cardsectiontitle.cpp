/*
 * Builds the row from a fixed spacer, the name, the line and a second spacer, and returns pointers
 * to the parts the caller needs later.
 */
#include "home/cardsectiontitle.h"

#include "clientlib/look/qssformathelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>

namespace {
QString colour(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}
} // namespace

CardSectionTitle CardSectionTitle::make(QWidget *parent, const QString &text, int leftSpace, int rightSpace)
{
    CardSectionTitle title;
    // The row has no parent yet: the caller must add it to a layout, which then owns it. Label and
    // line belong to the parent at once.
    title.row = new QHBoxLayout;
    title.row->setSpacing(20);
    title.row->setContentsMargins(0, 0, 0, 0);
    title.row->addSpacerItem(new QSpacerItem(leftSpace, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    title.label = new QLabel(text, parent);
    // With the name fixed to its own width, the line takes the rest of the row.
    title.label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // CardCategoryHighlight lays its own label over this one with the same font size; a change
    // here has to be made there too.
    title.label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; background-color: transparent;")
                                       .arg(colour("$word_color_2")));
    title.line = new QFrame(parent);
    title.line->setFrameShape(QFrame::HLine);
    title.line->setFrameShadow(QFrame::Sunken);
    title.line->setMaximumHeight(1);
    title.line->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(colour("$border_color_4")));
    title.row->addWidget(title.label);
    title.row->addWidget(title.line);
    title.row->addSpacerItem(new QSpacerItem(rightSpace, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    return title;
}
