#include "ai/strategy/cellwidget.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

CellWidget::CellWidget(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("CellWidget"));
    setFixedSize(20, 20);
    m_label->setObjectName(QStringLiteral("labelTitle"));
    m_label->setGeometry(0, 0, 20, 20);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(6);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    // Presses on the label are the cell's.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CellWidget::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void CellWidget::setText(const QString &text)
{
    m_label->setText(text);
}

void CellWidget::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    // A double click's second click reaches this too (QWidget's default
    // double-click handling), so it leaves the state as it was.
    m_checked = !m_checked;
    update();
}

void CellWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_checked) {
        m_color = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_cell"));
        if (!m_color.isValid())
            m_color = QColor(55, 121, 196);
    } else {
        m_color = QColor(89, 92, 102);
    }
    QPainter painter(this);
    painter.setBrush(m_color);
    painter.setPen(m_color);
    painter.drawRect(1, 1, width() - 1, height() - 1);
}
