#include "thermal/screening/carouselcard.h"

#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/imageprocesshelper.h"

#include <QtGui/QPainter>

namespace screening {

namespace {

constexpr int kUnset = -99999;

struct Look
{
    QString background;
    QString border;
    QColor text;
    QString frameKey;
};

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

} // namespace

CarouselLines carouselLines(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &first,
                            const QString &deviceName, const QString &groupName, const QString &parentGroupName)
{
    const TelvarSnapTargetSource &s = info.snapTarget.get_source();
    CarouselLines lines;
    if (s.get_temperature_flag() == 1) {
        lines.temperature = s.get_temperature() < 0
                ? QStringLiteral("...")
                : DAXClientScreeningManager::convertNumberToTemperature(float(s.get_temperature()), true, true);
    } else {
        lines.temperature = QString::fromStdString(s.get_snap_time()).right(8);
    }
    lines.device = deviceName;
    const bool matched = info.compareInfo.get_archive_id() != kUnset;
    if (matched) {
        lines.name = QString::fromStdString(info.compareInfo.get_archive().get_name());
        if (first.get_show_archive() == 2)
            lines.name = QStringLiteral("...");
        else if (first.get_show_archive() == 3)
            lines.name = AppLanguageTr::translate(QString::fromStdString(first.get_archive_show_name()));
        lines.group = parentGroupName.isEmpty() || parentGroupName == groupName
                ? groupName
                : parentGroupName + QLatin1Char('/') + groupName;
    } else {
        lines.name = first.get_stranger_show_name().empty()
                ? AppLanguageTr::translate("TK_Stranger")
                : AppLanguageTr::translate(QString::fromStdString(first.get_stranger_show_name()));
        lines.group = QStringLiteral("...");
    }
    return lines;
}

QImage paintCarouselCard(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &first,
                         const CarouselLines &lines)
{
    const TelvarSnapTargetSource &s = info.snapTarget.get_source();
    const bool privateMode = first.get_image_display_mode() == 2;
    QString picturePath = QString::fromStdString(s.get_snap_url());
    if (privateMode && first.get_snap_image_handle() == 1)
        picturePath = placeholderPicture(s.get_temperature_state());
    QImage picture;
    if (!FileDataCacheHelper::tryLoadImageData(picturePath, picture))
        return {};
    if (privateMode && first.get_snap_image_handle() == 2)
        ImageProcessHelper::tryFullImageMosaic(picture, qMax(1, picture.height() / 32));
    const Look look = lookOf(s);
    QImage card;
    if (!FileDataCacheHelper::tryLoadImageData(look.background, card))
        return {};
    card = card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString temperature = lines.temperature;
    {
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect pictureRect(83, 31, 258, 311);
        p.drawImage(pictureRect, picture.scaled(pictureRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        if (first.get_thermometry_result() == 3 && privateMode) {
            p.setPen(QPen(QssFormatHelper::getInstance()->findColorByKey(look.frameKey), 8));
            p.drawRect(pictureRect);
            if (s.get_temperature_flag() == 1)
                temperature = AppLanguageTr::translate(screening::judgementKey(s.get_temperature_state()));
        }
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(look.text);
        QFont font = p.font();
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(QRect(0, 365, card.width(), card.height()), Qt::AlignHCenter | Qt::AlignTop, lines.name);
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(QPoint(83, 446), temperature);
        p.drawText(QPoint(83, 496), lines.group);
        p.drawText(QPoint(83, 539), lines.device);
    }
    QImage bordered;
    if (FileDataCacheHelper::tryLoadImageData(look.border, bordered)) {
        bordered = bordered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bordered);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(23, 23, card);
    } else {
        bordered = card;
    }
    bordered.setText(QStringLiteral("bordeImage"), look.border);
    return bordered;
}

void pushCarouselSlide(PictureFlow &flow, const QImage &card)
{
    if (flow.slideCount() == kCarouselSlides) {
        for (int i = kCarouselSlides - 1; i > 0; --i)
            flow.setSlide(i, flow.slide(i - 1));
        flow.setSlide(0, card);
    } else {
        flow.addSlide(card);
    }
}

} // namespace screening
