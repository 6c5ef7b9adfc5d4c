// FormRecordResultList's time ruler over the bars and the tip of the time
// under the mouse.

#include "video/timeline/formrecordresultlist.h"
#include "ui_formrecordresultlist.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/devicerecords.h"
#include "message/videoerrors.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"
#include "video/timeline/toolbarrect.h"
#include "video/widgetctrlplay.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

constexpr int kStripHeight = 20;
// Divisions are the gaps between ticks, so there are 25 ticks, and number 12 sits in the middle.
constexpr int kDivisions = 24;

} // namespace

// ---- ruler and hover tip ----

void FormRecordResultList::createTimeRuler()
{
    for (int i = 0; i <= kDivisions; ++i) {
        // The ticks start hidden and without size; layoutTimeRuler() places them and
        // showTimeRuler() shows them. Layout indexes this list up to kDivisions, so the ruler must
        // be created before it is laid out.
        auto *tick = new QWidget(ui->m_pRecordResultFrame, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        tick->setObjectName(QStringLiteral("TimeTick%1").arg(i));
        tick->setFocusPolicy(Qt::NoFocus);
        tick->setFocusProxy(this);
        tick->setAttribute(Qt::WA_StyledBackground, true);
        tick->setGeometry(0, 0, 0, 0);
        tick->hide();
        m_ticks.append(tick);
    }
    m_horizontalRule = new QLabel(ui->m_pRecordResultFrame);
    m_horizontalRule->setObjectName(QStringLiteral("TimeHLine"));
}

void FormRecordResultList::layoutTimeRuler()
{
    const int w = width();
    const int h = kStripHeight;
    const QString lineColor = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_4"));
    for (int i = 0; i <= kDivisions; ++i) {
        QWidget *tick = m_ticks.at(i);
        // Dividing as double spreads the rounding over the ruler instead of adding it up: a width
        // of 1200 gives steps of 50 pixels, while 1000 puts the first ticks at 41, 83 and 125.
        const int x = int(i * w / double(kDivisions));
        if (i == kDivisions / 2) {
            // The middle tick marks the current time and runs down across the bars. With a height
            // of 200 it starts at y 12 and is 187 tall, ending one pixel short of the bottom.
            tick->setGeometry(x, h - 8, 1, height() - h + 7);
            tick->setStyleSheet(QStringLiteral("QWidget{border: 0; background-color: ") + lineColor
                                + QStringLiteral("}"));
            continue;
        }
        QRect geometry(x, h - 8, 1, 8);
        if (i == kDivisions)
            geometry.setLeft(w - 1);
        tick->setGeometry(geometry);
        tick->setStyleSheet(QStringLiteral("QWidget{border: 0; background-color: #77787a;}"));
    }
    m_horizontalRule->setGeometry(0, h, int(w / double(kDivisions) * kDivisions + 1), 1);
}

void FormRecordResultList::showTimeRuler()
{
    for (QWidget *tick : qAsConst(m_ticks))
        tick->show();
    m_horizontalRule->show();
}

void FormRecordResultList::initLabelTips()
{
    m_tipLabel = new QLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("labelTips"));
    m_tipLabel->resize(0, 0);
    QssFormatHelper *colors = QssFormatHelper::getInstance();
    QString background = colors->findColorByKey(QStringLiteral("$password_tips_color")).name();
    // name() gives "#rrggbb"; inserting after the "#" turns it into Qt's "#aarrggbb" form, so
    // #102030 becomes #F2102030, about 95 percent opaque.
    background.insert(1, QStringLiteral("F2"));
    const QString border = colors->findColorByKey(QStringLiteral("$border_color_3")).name();
    m_tipLabel->setStyleSheet(QStringLiteral("background-color:%1; border:1px solid %2; border-radius:0px;")
                                      .arg(background, border));
    m_tipLabel->hide();
    // The effect is created here but put on the label when the first fade begins, in
    // slot_labelTipsTimeOut().
    m_tipEffect = new QGraphicsOpacityEffect(m_tipLabel);
    m_tipAnimation = new QPropertyAnimation(m_tipEffect, "opacity", this);
    m_tipAnimation->setEasingCurve(QEasingCurve::Linear);
    m_tipAnimation->setDuration(500);
    connect(m_tipAnimation, &QPropertyAnimation::finished, this, [this] {
        m_tipLabel->hide();
        m_tipAnimation->stop();
    });
    m_tipDurationTimer = new QTimer(this);
    connect(m_tipDurationTimer, &QTimer::timeout, this, &FormRecordResultList::slot_labelTipsTimeOut);
    m_tipDelayTimer = new QTimer(this);
    connect(m_tipDelayTimer, &QTimer::timeout, this, [this] {
        // The timers repeat by default, so each handler stops its own timer to make it fire once.
        m_tipDelayTimer->stop();
        // A finished fade leaves the effect at opacity 0 and still on the label; without this
        // reset the next tip would be shown invisible.
        m_tipEffect->setOpacity(1);
        m_tipLabel->show();
        m_tipLabel->raise();
        m_tipDurationTimer->start(2000);
    });
}

void FormRecordResultList::showLabelTips(quint32 time, const QPoint &pos)
{
    const int tw = m_tipLabel->width();
    const int th = m_tipLabel->height();
    // The tip goes right of the mouse unless it would cross the edge, then left. With width 800, a
    // tip 130 wide and the mouse at 700, 842 is too far, so x becomes 565. The vertical placement
    // works the same way.
    const int x = width() < tw + pos.x() + 12 ? pos.x() - tw - 5 : pos.x() + 12;
    const int y = height() < pos.y() + th + 12 ? pos.y() - th - 5 : pos.y() + 12;
    m_tipLabel->move(x, y);
    m_tipLabel->setText(
            recordtime::toDateTime(time).toString(DateTimeFormat::chosen(recordtime::kFormat)));
    m_tipLabel->adjustSize();
    // Each call restarts the delay, so the tip appears once the mouse has rested for a second.
    m_tipDelayTimer->start(1000);
}

void FormRecordResultList::hideLabelTips()
{
    // The label is hidden directly because stopping the animation does not emit finished. Both
    // timers stop as well, or a pending delay would bring the tip back.
    m_tipLabel->hide();
    m_tipDelayTimer->stop();
    m_tipDurationTimer->stop();
    m_tipAnimation->stop();
}

void FormRecordResultList::slot_labelTipsTimeOut()
{
    m_tipDurationTimer->stop();
    m_tipLabel->setGraphicsEffect(m_tipEffect);
    m_tipAnimation->setStartValue(1.0);
    m_tipAnimation->setEndValue(0.0);
    m_tipAnimation->start();
}
