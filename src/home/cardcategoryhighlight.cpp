/*
 * Lays three labels over a section title and its line, keeps them at full opacity for a while and
 * then lets them fade out. show() places them and starts a single-shot timer, whose timeout runs
 * fade(). The overlays are children of the scroll content, while the animations and the timer
 * belong to the owner, so both have to exist while a highlight runs.
 */
#include "home/cardcategoryhighlight.h"

#include "clientlib/look/qssformathelper.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>

namespace {
constexpr int kHoldMs = 1000;
constexpr int kFadeMs = 500;
const char *const kNames[] = {"m_labelDot", "m_coverLabel", "m_coverLine"};
} // namespace

CardCategoryHighlight::CardCategoryHighlight(QWidget *content, QObject *owner) : QObject(owner), m_content(content) {}

void CardCategoryHighlight::show(QLabel *title, QFrame *line)
{
    if (!title || !line || !m_content)
        return;
    if (!m_overlays[0]) {
        for (int i = 0; i < 3; ++i) {
            m_overlays[i] = new QLabel(m_content);
            m_overlays[i]->setObjectName(QLatin1String(kNames[i]));
            m_overlays[i]->hide();
            m_effects[i] = new QGraphicsOpacityEffect(m_overlays[i]);
            m_animations[i] = new QPropertyAnimation(m_effects[i], "opacity", parent());
            m_animations[i]->setEasingCurve(QEasingCurve::Linear);
            m_animations[i]->setDuration(kFadeMs);
            QLabel *overlay = m_overlays[i];
            QPropertyAnimation *animation = m_animations[i];
            connect(animation, &QPropertyAnimation::finished, overlay, [overlay, animation] {
                overlay->hide();
                animation->stop();
            });
        }
        m_overlays[0]->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/card_navdot.png")));
    }
    // A second click may come during a fade. stop() does not emit finished(), so the overlays are
    // not hidden by the handler above, and no later step lowers the opacity set below.
    for (QPropertyAnimation *animation : m_animations)
        animation->stop();
    const QString accent = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_4"));
    // Title and overlays share the content's coordinates: a title at (120, 40) gets its dot at
    // (100, 35).
    m_overlays[0]->move(title->x() - 20, title->y() - 5);
    m_overlays[1]->setGeometry(title->geometry());
    m_overlays[1]->setText(title->text());
    m_overlays[1]->setStyleSheet(
            QStringLiteral("color: %1; font-size: 14px; background-color: transparent;").arg(accent));
    m_overlays[2]->setGeometry(line->geometry());
    m_overlays[2]->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(accent));
    for (int i = 0; i < 3; ++i) {
        // A finished fade leaves the effect at 0.0 and still installed, so without this the next
        // highlight would be invisible.
        m_effects[i]->setOpacity(1.0);
        m_overlays[i]->show();
        m_overlays[i]->raise();
    }
    if (!m_styleTimer) {
        m_styleTimer = new QTimer(parent());
        m_styleTimer->setSingleShot(true);
        connect(m_styleTimer, &QTimer::timeout, this, &CardCategoryHighlight::fade);
    }
    // Starting a running timer restarts it: a click 600 ms after another gets its full hold time.
    m_styleTimer->start(kHoldMs);
}

void CardCategoryHighlight::fade()
{
    for (int i = 0; i < 3; ++i) {
        if (!m_overlays[i])
            continue;
        m_overlays[i]->setGraphicsEffect(m_effects[i]);
        m_animations[i]->setStartValue(1.0);
        m_animations[i]->setEndValue(0.0);
        m_animations[i]->start();
    }
}
