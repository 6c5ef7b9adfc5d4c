/*
 * Decides the four text lines of a snapshot's card and paints the card. carouselLines works on
 * texts alone; paintCarouselCard takes its result, loads the picture and the background, and draws
 * the lines over both. The strategy passed to both decides what is hidden or replaced, so a card
 * needs the same one in both calls.
 */
#include "thermal/screening/carouselcard.h"

#include "ai/kit/snapcard.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/imageprocesshelper.h"

#include <QtGui/QPainter>

namespace screening {

namespace {

// The archive id of a snapshot that matched nobody; the caller tests for the same value before it
// looks up the groups.
constexpr int kUnset = -99999;

} // namespace

CarouselLines carouselLines(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &first,
                            const QString &deviceName, const QString &groupName, const QString &parentGroupName)
{
    const TelvarSnapTargetSource &s = info.snapTarget.get_source();
    CarouselLines lines;
    // Without a measured temperature the line shows the time of day instead: the last 8 characters
    // of "2024-05-01 10:20:30" are "10:20:30". A negative temperature is shown as dots.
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
        // 2 masks the matched name and 3 puts the configured text in its place; with other values
        // the archive's name stays.
        if (first.get_show_archive() == 2)
            lines.name = QStringLiteral("...");
        else if (first.get_show_archive() == 3)
            lines.name = AppLanguageTr::translate(QString::fromStdString(first.get_archive_show_name()));
        // Group "Staff" under "Site" reads "Site/Staff"; without a parent, or with one of the same
        // name, it reads "Staff".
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
    // In private mode, handling 1 loads the placeholder in place of the snapshot and 2 loads the
    // snapshot and blurs it below; other values leave the picture unchanged.
    if (privateMode && first.get_snap_image_handle() == 1)
        picturePath = placeholderPicture(s.get_temperature_state());
    QImage picture;
    if (!FileDataCacheHelper::tryLoadImageData(picturePath, picture))
        return {};
    // The value follows the height, 1080 rows giving 33; qMax keeps it at 1 for pictures under 32
    // rows.
    if (privateMode && first.get_snap_image_handle() == 2)
        ImageProcessHelper::tryFullImageMosaic(picture, qMax(1, picture.height() / 32));
    const snapcard::Look look = snapcard::lookOf(s);
    QImage card;
    if (!FileDataCacheHelper::tryLoadImageData(look.background, card))
        return {};
    card = card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString temperature = lines.temperature;
    {
        // The painter lives in its own block so that it has finished with the card before framed
        // takes it.
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect pictureRect(83, 31, 258, 311);
        p.drawImage(pictureRect, picture.scaled(pictureRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        if (first.get_thermometry_result() == 3 && privateMode) {
            p.setPen(QPen(QssFormatHelper::getInstance()->findColorByKey(look.frameKey), 8));
            p.drawRect(pictureRect);
            // The judgement replaces a temperature, not the time of day that stands there when
            // none was measured.
            if (s.get_temperature_flag() == 1)
                temperature = AppLanguageTr::translate(screening::judgementKey(s.get_temperature_state()));
        }
        snapcard::drawLines(p, card.size(), look.text, lines.name, temperature, lines.group, lines.device);
    }
    return snapcard::framed(card, look.border);
}

} // namespace screening
