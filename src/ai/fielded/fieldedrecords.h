#pragma once

// The attribute search without widgets: the condition sliders as a table
// (ranges, default spans, scales, the request fields they fill), the check
// box texts, the date rule, the page count, the detail panel's and the
// export's texts, and the box of a face drawn over a scaled scene.

#include <QtCore/QDateTime>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ST_MSGQueryCategoricalPropertyFaceNotify;
class ST_MSGQueryCategoricalPropertyFaceReq;

// Placeholder pictures of a card whose face did not come.
inline constexpr char kFieldedNoPhoto[] = ":/images/home/charts/ai/faceImage_nophoto.png";
inline constexpr char kFieldedUnloaded[] = ":/images/home/charts/ai/faceImage_unload.png";
// Only the first results can be paged to.
constexpr int kFieldedMaxPaged = 6000;

// One condition slider, in the order of the page's conditions.
struct FieldedSlider
{
    const char *name;    // "Similarity": checkBoxSimilarity, horizontalSliderSimilarity
    const char *textKey; // the check box's text before "(lower - upper)"
    int minimum, maximum, low, high;
    double scale;        // shown value = slider value * scale
    int precision;
    const char *suffix;  // after the bounds: "PX", a degree sign
};

enum FieldedSliderId {
    FieldedSimilarity,
    FieldedTemperature,
    FieldedMassFraction,
    FieldedConfidence,
    FieldedPixWidth,
    FieldedPixHeight,
    FieldedIPD,
    FieldedDriftAngle,
    FieldedElevation,
    FieldedRollAngle,
    FieldedSliderCount
};

// The slider's row; the temperature's range and span by the unit.
FieldedSlider fieldedSlider(int id, bool fahrenheit);
// "<translated key>(<lower> - <upper>)<suffix>", the bounds as shown.
QString fieldedSliderText(int id, int lower, int upper, bool fahrenheit);
// Writes the slider's bounds into the conditions (unset both when not
// checked); the temperature always in Celsius.
void fillFieldedBounds(ST_MSGQueryCategoricalPropertyFaceReq &q, int id, bool checked, int lower, int upper,
                       bool fahrenheit);

// The date rule: a range of more than 28 days (an end before the begin
// counts as more) moves the other edit a month from the one changed. The
// other edit's new value, or an invalid date-time when nothing moves.
QDateTime fieldedAdjustedOther(const QDateTime &begin, const QDateTime &end, bool beginChanged);

// Pages of a total, only the first kFieldedMaxPaged reachable; 0 for a page
// size of 0 or less.
int fieldedPageCount(int total, int pageSize);

// "x-y-w-h" in the scene's pixels; false unless four integers.
bool fieldedParseBox(const QString &text, QRect *box);
// The box over a scene of size picture drawn stretched into label.
QRect fieldedScaledBox(const QRect &box, const QSize &picture, const QSize &label);

// The panel's values in order: time, device, similarity, temperature,
// quality, confidence, size, pupil distance, drift, elevation, roll, mask,
// filter reason (empty when none). Unset values are "--". time is the
// capture time as shown, temperature the converted text of a set one.
enum FieldedPanelColumn {
    FieldedTime, FieldedDevice, FieldedSimilarityText, FieldedTemperatureText, FieldedQuality, FieldedConfidenceText,
    FieldedSize, FieldedIpdText, FieldedDrift, FieldedElevationText, FieldedRoll, FieldedMask, FieldedFilterReason,
    FieldedPanelCount
};
QStringList fieldedPanelTexts(const ST_MSGQueryCategoricalPropertyFaceNotify &r, const QString &deviceName,
                              const QString &temperatureText);
// The capture time in the configured format.
QString fieldedTimeText(const QString &snapTime);
bool fieldedTemperatureSet(float celsius);

// The export's header (picture column in modes 1 and 2) and one row of the
// panel's first twelve texts (up to the mask), then picture: a path
// relative to the workbook's folder, or why it is missing.
QStringList fieldedExportHeader(int pictureMode);
QStringList fieldedExportRow(const QStringList &panelTexts, int pictureMode, const QString &picture);
// Workbook file n of a split export: the path itself for the first, else
// "<path without its extension>_<n>.xlsx".
QString fieldedWorkbookFile(const QString &path, int fileNumber);
