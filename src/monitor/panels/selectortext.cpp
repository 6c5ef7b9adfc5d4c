#include "monitor/panels/selectortext.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QLabel>

namespace monitorpanels {

const char *const kDropDownMarker =
        "<font style = 'font-size:12px; color:#cccccc; font-stretch:ultra-expanded;'> &#9660; </font>";

QString setSelectorText(QLabel *label, const QString &name, int maxWidth)
{
    const QFontMetrics metrics(label->font());
    QString shown = name;
    if (metrics.horizontalAdvance(name) > maxWidth)
        shown = metrics.elidedText(name, Qt::ElideRight, maxWidth);
    label->setToolTip(name.toHtmlEscaped());
    label->setTextFormat(Qt::RichText);
    label->setText(shown.toHtmlEscaped() + QLatin1String(kDropDownMarker));
    return shown;
}

QString selectorName(const QString &labelText)
{
    QString text = labelText;
    text.remove(QLatin1String(kDropDownMarker));
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

void setElidedText(QLabel *label, const QString &whole)
{
    const int width = label->contentsRect().width() - qMax(0, label->indent());
    const QString shown = label->fontMetrics().elidedText(whole, Qt::ElideRight, width);
    label->setText(shown);
    label->setToolTip(shown == whole ? QString() : whole);
}

} // namespace monitorpanels
