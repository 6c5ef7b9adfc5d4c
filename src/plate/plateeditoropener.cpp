#include "plate/plateeditoropener.h"

#include "plate/addlicenseplateinfo.h"

#include "common/carbigimagewidget.h"
#include "dm/airecords.h"

void installPlateEditorOpener()
{
    CarBigImageWidget::setPlateEditorOpener([](QWidget *parent, ZNDialog *editor, const TelvarArchive &plate,
                                               const std::function<void()> &added) {
        auto *dialog = qobject_cast<AddLicensePlateInfo *>(editor);
        if (!dialog) {
            // The editor keeps its own title; Save adds.
            dialog = new AddLicensePlateInfo(parent, 0, false);
            dialog->setWindowModality(Qt::ApplicationModal);
            QObject::connect(dialog, &AddLicensePlateInfo::signalAddLicensePlateInfo, parent, added);
        }
        dialog->setLicensePlateInfo(plate);
        dialog->show();
        return static_cast<ZNDialog *>(dialog);
    });
}
