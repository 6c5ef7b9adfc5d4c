/*
 * Turns slider positions, capture results and file names into the numbers and texts that the
 * attribute search shows, requests and exports. The functions keep no state. The slider table
 * gives the ranges and check box texts, while fillFieldedBounds does its own scaling and must
 * agree with the table's scales. For an export, fieldedPanelTexts builds a result's texts,
 * fieldedExportRow cuts them to the exported columns and fieldedExportHeader names these in the
 * same order.
 */
#include "ai/fielded/fieldedrecords.h"
#include "common/search/searchperiod.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/snapfieldedmessages.h"

#include <cmath>

namespace {

const char kFieldedDegree[] = "\u00b0";

// Indexed by FieldedSliderId, so rows and enum values must keep the same order. Positions are
// whole numbers: the temperature's 350 to 420 at scale 0.1 reads 35.0 to 42.0, the width's 10 to
// 50 at scale 10 reads 100 to 500.
const FieldedSlider kFieldedSliders[FieldedSliderCount] = {
    {"Similarity", "TK_Similarity", 0, 100, 0, 80, 1, 0, ""},
    {"Temperature", "TK_BodyTemperature", 350, 420, 350, 420, 0.1, 1, "\u00b0C"},
    {"MassFraction", "TK_MassFraction", 0, 10, 0, 7, 0.1, 1, ""},
    {"Confidence", "TK_Confidence", 0, 10, 0, 8, 0.1, 1, ""},
    {"PixWidth", "TK_FaceWidth", 0, 192, 10, 50, 10, 0, "PX"},
    {"PixHeight", "TK_FaceHeight", 0, 192, 10, 50, 10, 0, "PX"},
    {"IPD", "TK_IPD", 0, 192, 10, 50, 10, 0, "PX"},
    {"DriftAngle", "TK_DriftAngle", 0, 90, 0, 90, 1, 0, kFieldedDegree},
    {"Elevation", "TK_ElevationAngle", 0, 90, 0, 90, 1, 0, kFieldedDegree},
    {"RollAngle", "TK_RollAngle", 0, 90, 0, 90, 1, 0, kFieldedDegree},
};

constexpr float kFieldedUnset = -99999.0f;

QString fieldedOneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// The margin of one avoids an exact float comparison with kFieldedUnset.
bool fieldedUnset(float v)
{
    return v < -99998.0f;
}

} // namespace

FieldedSlider fieldedSlider(int id, bool fahrenheit)
{
    // An id outside the table gets the nearest row instead of reading past the array.
    FieldedSlider s = kFieldedSliders[std::clamp(id, 0, FieldedSliderCount - 1)];
    if (id == FieldedTemperature && fahrenheit) {
        // The same span in tenths of a Fahrenheit degree: 95.0 is 35.0 Celsius and 107.6 is 42.0.
        s.minimum = s.low = 950;
        s.maximum = s.high = 1076;
        s.suffix = "\u00b0F";
    }
    return s;
}

QString fieldedSliderText(int id, int lower, int upper, bool fahrenheit)
{
    const FieldedSlider s = fieldedSlider(id, fahrenheit);
    const auto shown = [&](int v) {
        return s.precision > 0 ? QString::number(v * s.scale, 'f', s.precision) : QString::number(qRound(v * s.scale));
    };
    // Positions 365 and 380 of the Celsius temperature slider end the text with "(36.5 - 38.0)"
    // and the unit.
    return AppLanguageTr::translate(s.textKey) + QStringLiteral("(%1 - %2)").arg(shown(lower), shown(upper))
           + QString::fromUtf8(s.suffix);
}

// Both bounds are written either way: an unchecked condition must overwrite whatever an earlier
// fill left in q. Other fields stay untouched, and an unknown id changes nothing.
void fillFieldedBounds(ST_MSGQueryCategoricalPropertyFaceReq &q, int id, bool checked, int lower, int upper,
                       bool fahrenheit)
{
    const int iLow = checked ? lower : telvar::kUnsetInt, iHigh = checked ? upper : telvar::kUnsetInt;
    const auto tenths = [&](int v) { return checked ? float(v) / 10.0f : kFieldedUnset; };
    const auto tens = [&](int v) { return checked ? v * 10 : telvar::kUnsetInt; };
    const auto degrees = [&](int v) { return checked ? float(v) : kFieldedUnset; };
    switch (id) {
    case FieldedSimilarity: q.similarityMin = iLow; q.similarityMax = iHigh; break;
    case FieldedTemperature: {
        // Tenths of the operator's unit; the request is always Celsius.
        const auto celsius = [&](int v) {
            if (!checked)
                return kFieldedUnset;
            // Position 1004 in Fahrenheit is 100.4 degrees, and (100.4 - 32) / 1.8 gives 38.0
            // Celsius.
            const double t = v / 10.0;
            return float(fahrenheit ? (t - 32.0) / 1.8 : t);
        };
        q.temperatureMin = celsius(lower);
        q.temperatureMax = celsius(upper);
        break;
    }
    case FieldedMassFraction: q.massFractionMin = tenths(lower); q.massFractionMax = tenths(upper); break;
    case FieldedConfidence: q.confidenceMin = tenths(lower); q.confidenceMax = tenths(upper); break;
    case FieldedPixWidth: q.faceWidthMin = tens(lower); q.faceWidthMax = tens(upper); break;
    case FieldedPixHeight: q.faceHeightMin = tens(lower); q.faceHeightMax = tens(upper); break;
    case FieldedIPD:
        q.ipdMin = checked ? float(lower * 10) : kFieldedUnset;
        q.ipdMax = checked ? float(upper * 10) : kFieldedUnset;
        break;
    case FieldedDriftAngle: q.driftAngleMin = degrees(lower); q.driftAngleMax = degrees(upper); break;
    case FieldedElevation: q.elevationAngleMin = degrees(lower); q.elevationAngleMax = degrees(upper); break;
    case FieldedRollAngle: q.rollAngleMin = degrees(lower); q.rollAngleMax = degrees(upper); break;
    default: break;
    }
}

QDateTime fieldedAdjustedOther(const QDateTime &begin, const QDateTime &end, bool beginChanged)
{
    QDateTime other = beginChanged ? end : begin;
    return SearchPeriod::follow(beginChanged ? begin : end, beginChanged, other) ? other : QDateTime();
}

int fieldedPageCount(int total, int pageSize)
{
    if (pageSize <= 0 || total <= 0)
        return 0;
    const int reachable = std::min(total, kFieldedMaxPaged);
    // Rounds up, so a last partial page counts: 101 results at 50 a page give 3 pages, while 7000
    // are cut to 6000 and give 120.
    return (reachable + pageSize - 1) / pageSize;
}

bool fieldedParseBox(const QString &text, QRect *box)
{
    // The minus sign is the separator, so a negative number adds a part and is refused. The box is
    // written only after all four numbers parsed.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    *box = QRect(v[0], v[1], v[2], v[3]);
    return true;
}

QRect fieldedScaledBox(const QRect &box, const QSize &picture, const QSize &label)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QRect();
    // Width and height scale apart, as the picture is stretched: a 1920x1080 scene in a 960x1080
    // label halves x and width only. The int casts drop fractions.
    const double sx = double(label.width()) / picture.width();
    const double sy = double(label.height()) / picture.height();
    return QRect(int(box.x() * sx), int(box.y() * sy), int(box.width() * sx), int(box.height() * sy));
}

bool fieldedTemperatureSet(float celsius)
{
    // isfinite comes first because converting NaN or infinity to int is undefined.
    return std::isfinite(celsius) && int(celsius) != -99999 && celsius > -1000.0f;
}

QString fieldedTimeText(const QString &snapTime)
{
    const QDateTime t = QDateTime::fromString(snapTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A text that does not parse is shown as it came instead of being lost.
    return t.isValid() ? t.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                       : snapTime;
}

QStringList fieldedPanelTexts(const ST_MSGQueryCategoricalPropertyFaceNotify &r, const QString &deviceName,
                              const QString &temperatureText)
{
    const QString none = QStringLiteral("--");
    const auto decimal = [&](float v, const char *suffix) {
        return fieldedUnset(v) ? none : fieldedOneDecimal(v) + QString::fromUtf8(suffix);
    };
    // The order and number of these entries must match FieldedPanelColumn, because
    // fieldedExportRow cuts the list by that enum.
    QStringList t;
    t << fieldedTimeText(QString::fromStdString(r.get_snapTime()));
    t << deviceName;
    t << (r.get_similarity() == telvar::kUnsetInt ? none : QString::number(r.get_similarity()) + QLatin1Char('%'));
    t << (fieldedTemperatureSet(r.get_temperature()) ? temperatureText : none);
    t << decimal(r.get_massFraction(), "");
    t << decimal(r.get_confidence(), "");
    t << (r.get_faceWidth() == telvar::kUnsetInt || r.get_faceHeight() == telvar::kUnsetInt
                  ? none
                  : QStringLiteral("%1x%2PX").arg(r.get_faceWidth()).arg(r.get_faceHeight()));
    t << decimal(r.get_ipd(), "PX");
    t << decimal(r.get_driftAngle(), kFieldedDegree);
    t << decimal(r.get_elevationAngle(), kFieldedDegree);
    t << decimal(r.get_rollAngle(), kFieldedDegree);
    t << AppLanguageTr::translate(r.get_mask() == 1 ? "TK_DevYes" : r.get_mask() == 2 ? "TK_DevNo" : "TK_Undetected");
    const int reason = r.get_filterReason();
    t << (reason == 2   ? AppLanguageTr::translate("TK_QualityProblem")
          : reason == 3 ? AppLanguageTr::translate("TK_SizeProblem")
          : reason == 4 ? AppLanguageTr::translate("TK_AbnormalTemperature")
                        : QString());
    return t;
}

QStringList fieldedExportHeader(int pictureMode)
{
    // One key per column up to FieldedMask, in that order; a column added here needs its text in
    // fieldedPanelTexts at the same place.
    static const char *const keys[] = {"TK_SnapTime", "TK_Device", "TK_Similarity", "TK_BodyTemperature",
                                       "TK_MassFraction", "TK_ConfidenceCoefficient", "TK_FaceSize", "TK_IPD",
                                       "TK_DriftAngle", "TK_ElevationAngle", "TK_RollAngle", "TK_IsWearMask"};
    QStringList header;
    for (const char *key : keys)
        header << AppLanguageTr::translate(key);
    if (pictureMode == 1 || pictureMode == 2)
        header << AppLanguageTr::translate("TK_picPath");
    return header;
}

QStringList fieldedExportRow(const QStringList &panelTexts, int pictureMode, const QString &picture)
{
    // FieldedMask + 1 is 12 entries, which leaves the filter reason out.
    QStringList row = panelTexts.mid(0, FieldedMask + 1);
    if (pictureMode == 1 || pictureMode == 2)
        row << picture;
    return row;
}

QString fieldedWorkbookFile(const QString &path, int fileNumber)
{
    if (fileNumber <= 0)
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension: "/a.b/out" keeps its whole path and becomes
    // "/a.b/out_1.xlsx", while "/a/out.xlsx" becomes "/a/out_1.xlsx".
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral("_%1.xlsx").arg(fileNumber);
}
