#include "basehelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

void BaseHelper::adjustShowCheckboxText(QCheckBox *checkBox, const QString &text)
{
    if (!checkBox)
        return;
    const int maxWidth = checkBox->maximumWidth();
    if (maxWidth >= QWIDGETSIZE_MAX) {
        checkBox->setText(text);
        checkBox->setToolTip(QString());
        return;
    }
    QStyleOptionButton option;
    option.initFrom(checkBox);
    QStyle *style = checkBox->style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, checkBox)
            + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, checkBox);
    const int room = qMax(0, maxWidth - indicator - 2);
    const QString shown = checkBox->fontMetrics().elidedText(text, Qt::ElideRight, room);
    checkBox->setText(shown);
    checkBox->setToolTip(shown == text ? QString() : text);
}
