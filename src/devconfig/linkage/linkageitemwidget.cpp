/*
 * Shows a strategy's name beside a status dot that the label does not draw itself: this widget
 * filters the label's events and paints the dot on Paint, and setEnableState asks for the repaint.
 */
#include "devconfig/linkage/linkageitemwidget.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

LinkageItemWidget::LinkageItemWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(294, 35);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(9, 0, 20, 0);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("labelName"));
    // Names are the operator's text, never markup.
    m_name->setTextFormat(Qt::PlainText);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelEnableStatus"));
    m_status->setFixedSize(6, 6);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_status);
    m_status->installEventFilter(this);
}

void LinkageItemWidget::setStrategyName(const QString &name)
{
    m_name->setText(name);
}

QString LinkageItemWidget::strategyName() const
{
    return m_name->text();
}

void LinkageItemWidget::setEnableState(bool enabled)
{
    m_enabled = enabled;
    m_status->update();
}

bool LinkageItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The dot fills the fixed 6 by 6 label, green when enabled and grey otherwise. The event then
    // goes on to the label as well, which has no text to draw over the dot.
    if (watched == m_status && event->type() == QEvent::Paint) {
        QPainter painter(m_status);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkGray, 0.3));
        painter.setBrush(m_enabled ? QColor(34, 177, 76) : QColor(98, 98, 98));
        painter.drawEllipse(0, 0, 6, 6);
    }
    return QWidget::eventFilter(watched, event);
}
