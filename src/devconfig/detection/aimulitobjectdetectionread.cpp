// AIMulitObjectDetectionParamWidget's read-back: the record the form shows,
// with the areas drawn on the picture, and the checks of its fields.

#include "devconfig/detection/aimulitobjectdetectionparamwidget.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "devconfig/detection/detectionrules.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "devconfig/devconfighost.h"
#include "devconfig/kit/configvideowin.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

int textInt(const QLineEdit *edit)
{
    bool ok = false;
    const int v = edit->text().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int AIMulitObjectDetectionParamWidget::getParam(ST_AIMultilObjectParam &out) const
{
    out = *m_kept;
    const auto text = [this](const char *name) { return textInt(findChild<QLineEdit *>(QString::fromLatin1(name))); };
    const auto check = [this](const char *name) { return findChild<QCheckBox *>(QString::fromLatin1(name))->isChecked(); };
    const auto data = [this](const char *name) {
        const auto *box = findChild<QComboBox *>(QString::fromLatin1(name));
        return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
    };
    out.faceEnable = check("FaceDetectionBox");
    out.upbodyEnable = check("UpbodyBox");
    out.fullbodyEnable = check("FullbodyBox");
    out.plateEnable = check("PlateBox");
    out.vehicleEnable = check("VehicleBox");
    out.showArea = check("ShowAreaBox");
    out.targetAttribute = check("TargetAttrBox") ? 1 : 0;
    out.ftpUploadImage = check("FTPUploadImageBox");
    out.ftpUploadWholeImage = check("FTPUploadWholeImageBox");
    out.osdOverlaySnapshot = check("ShowOSDBox") ? 1 : 0;
    for (const auto &[name, field] : numberEdits())
        out.*field = text(name);
    out.snapshotMode = data("SnapshotModeBox");
    out.confidence = data("ConfidenceCoefficientBox");
    out.mattingQuality = data("ImageMattingQualityBox");
    out.traceMode = findChild<QComboBox *>(QStringLiteral("TraceInfoComboBox"))->isHidden()
            ? (check("TraceInfoBox") ? 1 : 0)
            : data("TraceInfoComboBox");
    out.schedules = detectionrules::convertTimeListToSchedules(m_schedule.getScheduleTimeList());
    int result = 0;
    if (areaListShown()) {
        // Every area edited since the load, the one shown with what it shows now.
        std::map<int, AreaEdit> areas = m_areaEdits;
        const int current = m_areaBox->currentData().toInt();
        if (current >= 1) {
            AreaEdit &now = areas[current];
            now.minText = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMinPixelEdit"))->text();
            now.maxText = findChild<QLineEdit *>(QStringLiteral("FaceRecognitionMaxPixelEdit"))->text();
            now.drawn = drawn();
        }
        for (const auto &[id, edit] : areas) {
            std::vector<ST_DetectRegion> regions;
            detectionrules::convertPolygonsToRegions(edit.drawn, regions);
            ST_DetectAreaLimit *entry = nullptr;
            for (ST_DetectAreaLimit &limit : out.areaLimits) {
                if (limit.areaId == id) {
                    entry = &limit;
                    break;
                }
            }
            bool ok = false;
            const int minPixel = edit.minText.toInt(&ok);
            const int maxPixel = edit.maxText.toInt();
            if (entry) {
                entry->minPixel = ok ? minPixel : 0;
                entry->maxPixel = maxPixel;
                entry->region = ST_DetectRegion();
                if (!regions.empty())
                    entry->region = regions.front();
            } else if (!regions.empty() || m_noArea) {
                ST_DetectAreaLimit added;
                added.areaId = id;
                added.minPixel = ok ? minPixel : 0;
                added.maxPixel = maxPixel;
                if (!regions.empty())
                    added.region = regions.front();
                out.areaLimits.push_back(added);
            }
            if (regions.empty() && !m_noArea)
                result = -1;
        }
    } else {
        const std::vector<QPolygonF> polygons = drawn();
        if (polygons.empty() && !m_noArea)
            return -1;
        detectionrules::convertPolygonsToRegions(polygons, out.regions);
    }
    return result;
}

void AIMulitObjectDetectionParamWidget::getOriginalParam(const ST_AIMultilObjectParam &param)
{
    *m_kept = param;
    // What was kept per area is the record's now.
    m_areaEdits.clear();
}

bool AIMulitObjectDetectionParamWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (!edit || edit->isHidden())
        return true;
    const QString name = edit->objectName();
    const bool interval = name == QLatin1String("UploadImageMattingIntervalEdit");
    if (interval && !edit->isEnabled())
        return true;
    if (edit->text().isEmpty()) {
        errorText += AppLanguageTr::translate("TK_Empty");
        return false;
    }
    const auto range = m_ranges.find(name);
    if (range != m_ranges.end())
        return APPTextValidator::isNumberInRand(range->second.first, range->second.second, edit->text(), errorText);
    if (name == QLatin1String("YawDegreeEdit") || name == QLatin1String("TiltDegreeEdit")
        || name == QLatin1String("PitchDegreeEdit"))
        return APPTextValidator::isNumberInRand(0, 90, edit->text(), errorText);
    if (interval)
        return APPTextValidator::isStringLengthValid(edit->text(), errorText, 1, 2)
                && APPTextValidator::isNumberInRand(1, 10, edit->text(), errorText);
    return true;
}

bool AIMulitObjectDetectionParamWidget::verifyParam() const
{
    auto *self = const_cast<AIMulitObjectDetectionParamWidget *>(this);
    bool ok = true;
    for (const char *name : {"FaceRecognitionMinPixelEdit", "FullbodyMaxPixelEdit", "FullbodyMinPixelEdit",
                             "PlateMaxPixelEdit", "PlateMinPixelEdit", "VehicleMaxPixelEdit", "VehicleMinPixelEdit",
                             "FaceRecognitionMaxPixelEdit", "YawDegreeEdit", "TiltDegreeEdit", "PitchDegreeEdit",
                             "UploadImageMattingIntervalEdit"}) {
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(name));
        if (name == QByteArray("UploadImageMattingIntervalEdit") && !edit->isEnabled())
            continue;
        ok = self->verifyLineEditText(edit) && ok;
    }
    for (const char *name : {"ConfidenceCoefficientBox", "ImageMattingQualityBox", "SnapshotModeBox"}) {
        if (findChild<QComboBox *>(QString::fromLatin1(name))->currentIndex() < 0)
            ok = false;
    }
    return ok;
}
