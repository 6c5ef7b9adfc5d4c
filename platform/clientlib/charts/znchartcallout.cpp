#include "clientlib/charts/znchartcallout.h"

#include <QtWidgets/QLabel>

ZNChartCallout::ZNChartCallout(QWidget *host, bool richText)
    : m_host(host)
    , m_richText(richText)
{
}

QLabel *ZNChartCallout::showAt(const QString &text, const QPoint &globalPos)
{
    if (!m_label) {
        m_label = new QLabel(m_host);
        m_label->setObjectName(QStringLiteral("LabelCallout"));
        m_label->setMinimumSize(200, 70);
        m_label->setTextFormat(m_richText ? Qt::RichText : Qt::PlainText);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_label->setText(text);
    m_label->adjustSize();
    place(globalPos);
    m_label->raise();
    m_label->show();
    return m_label;
}

void ZNChartCallout::follow(const QPoint &globalPos)
{
    if (m_label && m_label->isVisible())
        place(globalPos);
}

void ZNChartCallout::hide()
{
    if (m_label && m_label->isVisible())
        m_label->hide();
}

QLabel *ZNChartCallout::label() const
{
    return m_label;
}

void ZNChartCallout::place(const QPoint &globalPos)
{
    const QPoint p = m_host->mapFromGlobal(globalPos);
    if (p.x() + 10 + m_label->width() < m_host->width())
        m_label->move(p.x() + 15, p.y() - 15);
    else
        m_label->move(p.x() - m_label->width() - 15, p.y() - 15);
}
