/*
 * Lays two small buttons and a sliding label on a strip of fixed size and turns clicks and pointer
 * moves into signals. A click does not move the indicator by itself; that takes a call of
 * moveIndicator, which sets new key frames on the one animation and restarts it.
 */
#include "monitor/panels/labeldynamicswitch.h"

#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

LabelDynamicSwitch::LabelDynamicSwitch(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LabelDynamicSwitch"));
    setFixedSize(250, 20);
    const auto dot = [this](const char *name, int x) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, 5, 10, 10);
        button->setFixedSize(10, 10);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_left = dot("pushButton", 102);
    m_right = dot("pushButton_2", 138);
    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("pushButtonDynamic"));
    m_indicator->setGeometry(102, 5, 24, 10);
    // Clicks go to the dot under the indicator.
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The slots are found by the names given to the dots above.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

// The constructor calls this, so moveIndicator can rely on the animation; later calls change
// nothing.
void LabelDynamicSwitch::initForm()
{
    if (m_animation)
        return;
    m_animation = new QPropertyAnimation(m_indicator, "geometry", this);
    m_animation->setDuration(500);
}

void LabelDynamicSwitch::moveIndicator(bool toRight)
{
    // A running animation ignores start(), so it is stopped first; the slide then begins at its
    // first key frame, wherever the indicator was.
    m_animation->stop();
    if (toRight) {
        m_animation->setKeyValueAt(0, QRect(102, 5, 24, 10));
        // 46 px from x 102 reaches 148, the right dot's edge (138 + 10).
        m_animation->setKeyValueAt(0.5, QRect(102, 5, 46, 10));
        m_animation->setKeyValueAt(1, QRect(124, 5, 24, 10));
    } else {
        m_animation->setKeyValueAt(0, QRect(127, 5, 24, 10));
        m_animation->setKeyValueAt(0.5, QRect(102, 5, 46, 10));
        m_animation->setKeyValueAt(1, QRect(102, 5, 24, 10));
    }
    m_animation->start();
}

void LabelDynamicSwitch::on_pushButton_clicked()
{
    Q_EMIT sig_buttonClicked(true);
}

void LabelDynamicSwitch::on_pushButton_2_clicked()
{
    Q_EMIT sig_buttonClicked(false);
}

void LabelDynamicSwitch::enterEvent(QEvent *event)
{
    Q_EMIT sig_switchDynamic(false);
    BaseWidget::enterEvent(event);
}

void LabelDynamicSwitch::leaveEvent(QEvent *event)
{
    Q_EMIT sig_switchDynamic(true);
    BaseWidget::leaveEvent(event);
}
