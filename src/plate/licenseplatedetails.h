#pragma once

// The detail pane of the real-time plate recognition page: the plate read
// last, its picture, camera, time, plate, plate library and validity there.

#include "clientlib/widgets/basewidget.h"
#include "dm/ailiverecords.h"
#include "message/platemessages.h"

#include <memory>

// One recognised plate as the page lists it: the snapshot (its picture URL
// the local file once downloaded), the plate as read, the library record it
// matched (archive id unset: none) and that library's name.
struct PlateRecognition
{
    TelvarSnapTargetInfo target;
    TelvarRetrievalVehicle vehicle;
    TelvarArchiveCompareInfo compare;
    QString libraryName;

    bool matched() const { return compare.get_archive_id() != telvar::kUnsetInt; }
};

class LicensePlateDetails : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateDetails(QWidget *parent = nullptr);
    ~LicensePlateDetails() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override {}

    void setPlateDetails(const PlateRecognition &record, const QString &cameraName);

private:
    void showTexts();

    struct Form;
    std::unique_ptr<Form> ui;
    // The plate shown, so that a language change relabels it.
    std::unique_ptr<PlateRecognition> m_shown;
};
