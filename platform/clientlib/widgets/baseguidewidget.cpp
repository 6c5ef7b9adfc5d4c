#include "clientlib/widgets/baseguidewidget.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QSet>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QSet<QString> &closedTips()
{
    static QSet<QString> closed;
    return closed;
}

QString keyOf(const GuideTipsParam &param)
{
    return param.texts.join(QLatin1Char('\n'));
}

} // namespace

BaseGuideWidget::BaseGuideWidget(QWidget *parent) : BaseWidget(parent) {}

void BaseGuideWidget::resetClosedTips()
{
    closedTips().clear();
}

QString BaseGuideWidget::guideText() const
{
    return m_text && m_bubble && !m_bubble->isHidden() ? m_text->text() : QString();
}

void BaseGuideWidget::updateGuideParam(const QVector<GuideTipsParam> &params)
{
    m_params = params;
    const GuideTipsParam *tip = nullptr;
    for (const GuideTipsParam &p : m_params) {
        if (!p.texts.isEmpty() && p.rect.isValid() && !closedTips().contains(keyOf(p))) {
            tip = &p;
            break;
        }
    }
    if (!tip) {
        if (m_bubble)
            m_bubble->hide();
        m_shownKey.clear();
        return;
    }
    if (!m_bubble) {
        m_bubble = new QFrame(this);
        m_bubble->setObjectName(QStringLiteral("GuideTipBubble"));
        m_bubble->setFrameShape(QFrame::StyledPanel);
        m_bubble->setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(m_bubble);
        layout->setContentsMargins(8, 4, 4, 4);
        m_text = new QLabel(m_bubble);
        m_text->setObjectName(QStringLiteral("GuideTipText"));
        m_text->setTextFormat(Qt::PlainText);
        auto *close = new QPushButton(m_bubble);
        close->setObjectName(QStringLiteral("GuideTipClose"));
        close->setFlat(true);
        close->setFixedSize(13, 13);
        close->setIcon(QIcon(QStringLiteral(":/images/home/common/close_13.png")));
        layout->addWidget(m_text);
        layout->addWidget(close, 0, Qt::AlignTop);
        connect(close, &QPushButton::clicked, this, &BaseGuideWidget::closeTip);
        m_bubble->installEventFilter(this);
        m_text->installEventFilter(this);
    }
    m_shownKey = keyOf(*tip);
    QStringList lines;
    for (const QString &key : tip->texts)
        lines << AppLanguageTr::translate(key);
    m_text->setText(lines.join(QLatin1Char('\n')));
    m_bubble->adjustSize();
    const QRect &r = tip->rect;
    QPoint at = tip->position == 5 ? QPoint(r.right() - m_bubble->width(), r.bottom() + 4)
                                   : QPoint(r.left(), r.bottom() + 4);
    if (tip->keepClear.isValid() && QRect(at, m_bubble->size()).intersects(tip->keepClear))
        at.setX(tip->keepClear.left() - m_bubble->width() - 4);
    at.setX(qBound(0, at.x(), qMax(0, width() - m_bubble->width())));
    at.setY(qBound(0, at.y(), qMax(0, height() - m_bubble->height())));
    m_bubble->move(at);
    m_bubble->show();
    m_bubble->raise();
}

void BaseGuideWidget::retranslateGuide()
{
    if (m_bubble && !m_bubble->isHidden())
        updateGuideParam(m_params);
}

bool BaseGuideWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_bubble || watched == m_text) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        closeTip();
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void BaseGuideWidget::closeTip()
{
    if (!m_shownKey.isEmpty())
        closedTips().insert(m_shownKey);
    updateGuideParam(m_params);
}
