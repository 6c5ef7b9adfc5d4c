/*
 * Samples CPU and memory load once a second and paints the larger of the two as a disc filled from
 * the bottom, with the figure on top. A timer drives getSystemInfo, which stores the result in
 * m_value and asks for a repaint only on a change; paintEvent takes the load from m_value alone.
 * The constructor and destructor bracket the sampling with System's init and unInit.
 */
#include "shell/titlebar/customsystemwidget.h"
#include "ui_customsystemwidget.h"

#include "clientlib/look/qssformathelper.h"
#include "util/system.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace {
constexpr int kRefreshMs = 1000;
// Above this load the level turns to the warning colour.
constexpr int kHighLoad = 60;
const QColor kHighLoadColor(255, 122, 67);
} // namespace

CustomSystemWidget::CustomSystemWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CustomSystemWidget), m_timer(new QTimer(this))
{
    ui->setupUi(this);
    m_value = 0;
    m_timer->setObjectName(QStringLiteral("timerSystemInfo"));
    connect(m_timer, &QTimer::timeout, this, &CustomSystemWidget::getSystemInfo);
    // The first timeout comes from the event loop, after the constructor has returned, so init has
    // run by then. Until that first reading the gauge shows 0.
    m_timer->start(kRefreshMs);
    System::getInstance()->init();
}

CustomSystemWidget::~CustomSystemWidget()
{
    System::getInstance()->unInit();
    delete ui;
}

void CustomSystemWidget::getSystemInfo()
{
    System *system = System::getInstance();
    unsigned int cpuUsage = 0, cpuCount = 0;
    system->getSystemCpuInfo(cpuUsage, cpuCount, 0);
    unsigned int totalKiB = 0, usedKiB = 0, availableKiB = 0;
    system->getSystemMemoryInfo(totalKiB, usedKiB, availableKiB, 0);
    if (totalKiB == 0)
        return;
    // 64 bits: used × 100 overflows 32 bits above 40 GiB.
    const unsigned int memoryUsage = static_cast<unsigned int>(quint64(usedKiB) * 100 / totalKiB);
    // CPU 35 with 12,000,000 of 16,000,000 KiB used gives max(35, 75) = 75. The cap keeps the
    // level inside the disc.
    const int value = static_cast<int>(std::min(std::max(cpuUsage, memoryUsage), 100u));
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void CustomSystemWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit signalEnterSystemWidget();
}

void CustomSystemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit signalLeaveSystemWidget();
}

void CustomSystemWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QColor accent = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const int side = std::min(width(), height());
    const int outer = side * 8 / 10;
    const QRect outerRect((width() - outer) / 2, (height() - outer) / 2, outer, outer);
    painter.setBrush(accent);
    painter.drawEllipse(outerRect);

    // The accent ring is what the smaller disc leaves uncovered: a side of 40 gives outer 32 and
    // inner 28, a ring 2 pixels wide.
    const int inner = outer * 9 / 10;
    const QRect innerRect((width() - inner) / 2, (height() - inner) / 2, inner, inner);
    painter.setBrush(QColor(Qt::gray));
    painter.drawEllipse(innerRect);

    // The lower m_value percent of the inner disc.
    if (m_value > 0) {
        QPainterPath disc;
        disc.addEllipse(innerRect);
        QPainterPath level;
        // The percentage is of height, not area: inner 28 at 75 gives a level 21 pixels tall.
        const qreal levelHeight = inner * m_value / 100.0;
        level.addRect(QRectF(innerRect.x(), innerRect.y() + inner - levelHeight, inner, levelHeight));
        painter.setBrush(m_value <= kHighLoad ? accent : kHighLoadColor);
        painter.drawPath(disc.intersected(level));
    }

    painter.setPen(Qt::white);
    QFont font = painter.font();
    const QString text = QString::number(m_value);
    // Half the height, unless the figure ("100") is then wider than the disc.
    int pixels = std::max(1, height() / 2);
    font.setPixelSize(pixels);
    // The size stops shrinking at 6 pixels, even if the text is still too wide.
    while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text) > outer * 85 / 100)
        font.setPixelSize(--pixels);
    painter.setFont(font);
    painter.drawText(outerRect, Qt::AlignCenter, text);
}
