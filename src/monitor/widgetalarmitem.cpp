#include "monitor/widgetalarmitem.h"

#include <QtCore/QEvent>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>
#include <QtWidgets/qdrawutil.h>

namespace {

constexpr int kMargin = 4;
constexpr int kSpacing = 4;
constexpr int kSmallPixels = 12;
constexpr int kTypePixels = 14;
// The time takes three parts of the first line, the channel seven.
constexpr int kTimeShare = 3;
constexpr int kShares = 10;

QFont sizedFont(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

WidgetAlarmItem::WidgetAlarmItem(QWidget *parent)
    : BaseWidget(parent)
    , m_icon(QStringLiteral(":/images/home/common/sheet/sheet_next.png"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kHeight);
    // A long channel name is cut to the row's width with an ellipsis, never
    // widening the row past the panel (the list then scrolled sideways and
    // hid the rows' arrows).
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_smallFont = sizedFont(font(), kSmallPixels);
    m_typeFont = sizedFont(font(), kTypePixels);
    placeParts();
}

WidgetAlarmItem::~WidgetAlarmItem() = default;

QSize WidgetAlarmItem::sizeHint() const
{
    return {229, kHeight};
}

void WidgetAlarmItem::setText(Text &slot, const QString &text, const QFont &font)
{
    if (slot.text == text && !slot.layout.text().isNull())
        return;
    slot.text = text;
    slot.layout.setText(text);
    slot.layout.setTextFormat(Qt::PlainText);
    slot.layout.prepare(QTransform(), font);
}

void WidgetAlarmItem::setAlarmInfo(const QString &time, const QString &channelName, const QString &alarmName,
                                   const TelvarAlarmMessage &message)
{
    m_message = message;
    const QString oldTime = m_time.text;
    const QString oldChannel = m_channel.text;
    const QString oldType = m_type.text;
    setText(m_time, time, m_smallFont);
    m_channelName = channelName;
    elideChannel();
    setText(m_type, alarmName, m_typeFont);
    // Only the parts whose text changed are painted again.
    if (m_time.text != oldTime)
        update(m_timeRect);
    if (m_channel.text != oldChannel)
        update(m_channelRect);
    if (m_type.text != oldType)
        update(m_typeRect);
}

QString WidgetAlarmItem::shownText(Part part) const
{
    switch (part) {
    case TimePart:
        return m_time.text;
    case ChannelPart:
        return m_channel.text;
    case TypePart:
        return m_type.text;
    }
    return {};
}

QRect WidgetAlarmItem::partRect(Part part) const
{
    switch (part) {
    case TimePart:
        return m_timeRect;
    case ChannelPart:
        return m_channelRect;
    case TypePart:
        return m_typeRect;
    }
    return {};
}

void WidgetAlarmItem::setTextColor(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void WidgetAlarmItem::placeParts()
{
    // Two lines of text and the line under them, as a column of 4 px
    // margins and gaps: the lines share what the line leaves, each at least
    // its text's (or the arrow's) height.
    const int contentWidth = qMax(0, width() - 2 * kMargin);
    const int first = QFontMetrics(m_smallFont).height();
    const int second = qMax(QFontMetrics(m_typeFont).height(), m_icon.height());
    const int extra = qMax(0, kHeight - 2 * kMargin - 2 * kSpacing - 1 - first - second);
    const int firstHeight = first + extra / 2;
    const int secondHeight = second + extra - extra / 2;
    const int timeWidth = qMax(0, contentWidth - kSpacing) * kTimeShare / kShares;
    m_timeRect = QRect(kMargin, kMargin, timeWidth, firstHeight);
    m_channelRect = QRect(kMargin + timeWidth + kSpacing, kMargin, qMax(0, contentWidth - timeWidth - kSpacing),
                          firstHeight);
    const int secondTop = kMargin + firstHeight + kSpacing;
    m_iconRect = QRect(width() - kMargin - m_icon.width(), secondTop + (secondHeight - m_icon.height()) / 2,
                       m_icon.width(), m_icon.height());
    m_typeRect = QRect(kMargin, secondTop, qMax(0, contentWidth - m_icon.width() - kSpacing), secondHeight);
    m_lineY = secondTop + secondHeight + kSpacing;
}

void WidgetAlarmItem::elideChannel()
{
    const QString shown =
            QFontMetrics(m_smallFont).elidedText(m_channelName, Qt::ElideRight, m_channelRect.width());
    setText(m_channel, shown, m_smallFont);
}

void WidgetAlarmItem::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setPen(m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText));
    const auto draw = [&](const Text &text, const QRect &rect) {
        if (text.text.isEmpty() || !event->region().intersects(rect))
            return;
        const QSizeF size = text.layout.size();
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawStaticText(QPointF(rect.left(), rect.top() + (rect.height() - size.height()) / 2), text.layout);
        painter.restore();
    };
    painter.setFont(m_smallFont);
    draw(m_time, m_timeRect);
    draw(m_channel, m_channelRect);
    painter.setFont(m_typeFont);
    draw(m_type, m_typeRect);
    if (event->region().intersects(m_iconRect))
        painter.drawPixmap(m_iconRect.topLeft(), m_icon);
    // The thin sunken line of a framed separator, across the content.
    const QRect line(kMargin, m_lineY, qMax(0, width() - 2 * kMargin), 1);
    if (event->region().intersects(line)) {
        painter.setClipRect(line, Qt::IntersectClip);
        qDrawShadeLine(&painter, QPoint(line.left(), line.top()), QPoint(line.right() + 1, line.top()), palette(),
                       true, 1, 0);
    }
}

void WidgetAlarmItem::resizeEvent(QResizeEvent *event)
{
    placeParts();
    elideChannel();
    BaseWidget::resizeEvent(event);
}

void WidgetAlarmItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_smallFont = sizedFont(font(), kSmallPixels);
        m_typeFont = sizedFont(font(), kTypePixels);
        const QString time = m_time.text;
        const QString type = m_type.text;
        m_time = Text();
        m_type = Text();
        m_channel = Text();
        setText(m_time, time, m_smallFont);
        setText(m_type, type, m_typeFont);
        placeParts();
        elideChannel();
        update();
    }
    BaseWidget::changeEvent(event);
}

bool WidgetAlarmItem::event(QEvent *event)
{
    // The whole channel name shows over a cut one.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (m_channelRect.contains(help->pos()) && m_channel.text != m_channelName)
            QToolTip::showText(help->globalPos(), m_channelName, this, m_channelRect);
        else
            QToolTip::hideText();
        return true;
    }
    return BaseWidget::event(event);
}

void WidgetAlarmItem::mousePressEvent(QMouseEvent *event)
{
    emit sig_AlarmMessageClicked(m_message);
    BaseWidget::mousePressEvent(event);
}
