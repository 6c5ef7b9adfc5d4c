#include "ai/kit/snapcard.h"

#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/pictureflow.h"
#include "dm/alarmrecords.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>

namespace snapcard {

Look lookOf(const TelvarSnapTargetSource &s)
{
    Look look{QStringLiteral(":/images/home/charts/ai/card_bg.png"), QStringLiteral(":/images/home/charts/ai/card_border.png"),
              QColor(25, 246, 255), QStringLiteral("$word_normaltemp")};
    if (s.get_temperature_flag() != 1)
        return look;
    switch (s.get_temperature_state()) {
    case 0:
        look.background = QStringLiteral(":/images/home/charts/ai/card_temp_bg.png");
        break;
    case 1:
    case 2:
        look.background = QStringLiteral(":/images/home/charts/ai/card_temp_alarm_bg.png");
        look.border = QStringLiteral(":/images/home/charts/ai/card_alarm_border.png");
        look.text = QColor(210, 74, 74);
        look.frameKey = QLatin1String(s.get_temperature_state() == 1 ? "$word_overtemp" : "$word_anormaltemp");
        break;
    case 3:
        look.background = QStringLiteral(":/images/home/charts/ai/card_temp_unnsual_bg.png");
        look.border = QStringLiteral(":/images/home/charts/ai/card_temp_unnsual_border.png");
        look.text = QColor(231, 122, 56);
        look.frameKey = QStringLiteral("$word_anormaltemp");
        break;
    default:
        break;
    }
    return look;
}

void drawLines(QPainter &painter, const QSize &card, const QColor &colour, const QString &name,
               const QString &first, const QString &group, const QString &device)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(colour);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(QRect(0, 365, card.width(), card.height()), Qt::AlignHCenter | Qt::AlignTop, name);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QPoint(83, 446), first);
    painter.drawText(QPoint(83, 496), group);
    painter.drawText(QPoint(83, 539), device);
}

QImage framed(const QImage &card, const QString &borderPath)
{
    QImage bordered;
    if (FileDataCacheHelper::tryLoadImageData(borderPath, bordered)) {
        bordered = bordered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bordered);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(23, 23, card);
    } else {
        bordered = card;
    }
    bordered.setText(QStringLiteral("bordeImage"), borderPath);
    return bordered;
}

void pushSlide(PictureFlow &flow, const QImage &card)
{
    if (flow.slideCount() == kSlides) {
        for (int i = kSlides - 1; i > 0; --i)
            flow.setSlide(i, flow.slide(i - 1));
        flow.setSlide(0, card);
    } else {
        flow.addSlide(card);
    }
}

} // namespace snapcard
