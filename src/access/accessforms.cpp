#include "access/accessforms.h"

#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtWidgets/QPushButton>

namespace accessform {

void showBusy(bool busy, std::initializer_list<QPushButton *> buttons, ZNLoaddingWidget *cover)
{
    for (QPushButton *b : buttons)
        b->setEnabled(!busy);
    if (busy)
        cover->start(0);
    else
        cover->stop();
}

void warn(QWidget *over, const char *key, int code)
{
    QString text = tr_(key);
    if (code != 0)
        text += QLatin1Char('(') + QString::number(code) + QLatin1Char(')');
    ZNMessageBoxFlowDownWidget::showMessage(text, over, 2, 0);
}

} // namespace accessform
