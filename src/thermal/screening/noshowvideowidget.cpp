/*
 * Turns a temperature and its state into two lines of text and a colour, and paints them on a
 * bordered background. The setter works out the lines with the strategy stored before it, keeps
 * them and asks for a repaint; painting reads what was kept. Colours are looked up by key at use,
 * with a fixed fallback.
 */
#include "thermal/screening/noshowvideowidget.h"

#include "clientlib/look/qssformathelper.h"
#include "thermal/screening/screeningrules.h"

#include <QtGui/QPainter>

namespace {

// A style colour, or the default colour file's where the style names none.
QColor colourOf(const QString &key, const char *fallback)
{
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(key);
    return c.isValid() ? c : QColor(QLatin1String(fallback));
}

QColor stateColour(const QString &key)
{
    if (key == QLatin1String("$word_overtemp"))
        return colourOf(key, "#e52e2e");
    if (key == QLatin1String("$word_anormaltemp"))
        return colourOf(key, "#e77a38");
    return colourOf(key, "#38e740");
}

} // namespace

NoshowVideoWidget::NoshowVideoWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NoshowVideoWidget"));
    resize(538, 432);
    m_colour = stateColour(QStringLiteral("$word_normaltemp"));
}

void NoshowVideoWidget::setStrategy(const ST_MSGVoiceBroadcastStrategy &strategy)
{
    m_strategy = strategy;
}

void NoshowVideoWidget::setTemperatureState(const QString &temperature, int state)
{
    m_state = state;
    m_temperature = temperature;
    const screening::PlaceholderLines lines = screening::placeholderLines(m_strategy, temperature, state);
    m_first = lines.first;
    m_second = lines.second;
    // Without a colour key the text keeps the colour it had.
    if (!lines.colourKey.isEmpty())
        m_colour = stateColour(lines.colourKey);
    update();
}

void NoshowVideoWidget::retranslateUi()
{
    // Both lines are empty until a reading gave some text, so there is nothing to translate before
    // that.
    if (!m_first.isEmpty() || !m_second.isEmpty())
        setTemperatureState(m_temperature, m_state);
}

int NoshowVideoWidget::firstPointSize() const
{
    // QFont takes only sizes above 0, which a very low widget might not give.
    return qMax(1, screening::placeholderFirstPointSize(height()));
}

int NoshowVideoWidget::secondPointSize() const
{
    return qMax(1, screening::placeholderSecondPointSize(height()));
}

void NoshowVideoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int w = width(), h = height();
    painter.fillRect(rect(), colourOf(QStringLiteral("$background_color_1"), "#0E0F13"));
    painter.setPen(colourOf(QStringLiteral("$border_color_1"), "#32343C"));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setPen(m_colour);
    QFont font = painter.font();
    font.setPointSize(firstPointSize());
    font.setWeight(75);
    painter.setFont(font);
    // At 500 by 400 the first line starts at y 150 centred on x 200, the second at y 250 centred
    // on x 350: a staggered pair. The rectangles reach past the widget's bottom, which only clips.
    painter.drawText(QRect(0, 3 * h / 8, 4 * w / 5, h), Qt::AlignHCenter | Qt::AlignTop, m_first);
    font.setPointSize(secondPointSize());
    font.setWeight(50);
    painter.setFont(font);
    painter.drawText(QRect(w / 5, 5 * h / 8, w, h), Qt::AlignHCenter | Qt::AlignTop, m_second);
}

void NoshowVideoWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    update();
}
