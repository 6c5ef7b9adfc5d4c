/*
 * Builds a pane of caption and value labels in code and fills it from one recognised plate. Texts
 * that do not depend on the language are set once when a plate arrives; the library and validity
 * texts are derived from a kept copy of the record, so that they can be made again after a
 * language change. The constructor creates the widgets before it calls initForm, which styles and
 * captions them and would otherwise use unset pointers. Before the first plate there is no copy,
 * and a language change touches the captions alone.
 */
#include "plate/licenseplatedetails.h"
#include "common/named.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/platevalidity.h"

#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
// The form snapshot times are parsed with; it is also what DateTimeFormat::chosen is given to find
// the form shown.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

} // namespace

// Plain pointers to widgets that are children of the pane, so Qt deletes them with it and Form
// frees nothing. They have no initial value: the constructor must set each one before initForm
// runs.
struct LicensePlateDetails::Form
{
    QLabel *labelAssociatedLicensePlate, *minImage;
    QLabel *labelVideoCamera, *labelCamera, *labelTimeStr, *labelTime, *labelLicensePlateText, *labelLicensePlate,
            *labelLicensePlateLibText, *labelLicensePlateLib, *labelCountryText, *labelCountry,
            *labelValidTimeText, *labelValidTime;
    QFrame *line, *line_2, *line_3, *line_4, *line_5;
};

LicensePlateDetails::LicensePlateDetails(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("LicensePlateDetails"));
    resize(324, 352);
    auto *outer = named(new QVBoxLayout(this), "verticalLayout_2");
    auto *head = named(new QVBoxLayout, "verticalLayout");
    ui->labelAssociatedLicensePlate = named(new QLabel(this), "labelAssociatedLicensePlate");
    ui->minImage = named(new QLabel(this), "minImage");
    ui->minImage->setMinimumSize(200, 50);
    ui->minImage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    head->addWidget(ui->labelAssociatedLicensePlate);
    head->addWidget(ui->minImage);
    outer->addLayout(head);
    auto *grid = named(new QGridLayout, "gridLayout");
    grid->setVerticalSpacing(10);
    // Makes a separator one pixel high. The lambda shares its name with the field ui->line, but
    // the calls below mean the lambda.
    const auto line = [this](const char *name) {
        auto *f = named(new QFrame(this), name);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        f->setMaximumHeight(1);
        return f;
    };
    // Creates a caption and its value and stores them through the pointer references, so the Form
    // fields are set by the same call that places them. The caption takes column 0, a stretching
    // gap column 1 and the value columns 2 to 4, which makes the five columns the separators span.
    const auto row = [&](int r, QLabel *&caption, const char *captionName, QLabel *&value, const char *valueName) {
        caption = named(new QLabel(this), captionName);
        value = named(new QLabel(this), valueName);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Camera, plate and library names come from outside; as plain text, a name holding markup
        // is shown letter by letter instead of being rendered.
        value->setTextFormat(Qt::PlainText);
        // The caption keeps its width; a long value (a range) wraps.
        caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        value->setWordWrap(true);
        grid->addWidget(caption, r, 0);
        grid->addItem(new QSpacerItem(10, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), r, 1);
        grid->addWidget(value, r, 2, 1, 3);
    };
    // Fields sit on even grid rows and the separator after each on the odd row below: the camera
    // on 2, its line on 3, the time on 4. A new field needs both.
    row(2, ui->labelVideoCamera, "labelVideoCamera", ui->labelCamera, "labelCamera");
    grid->addWidget(ui->line = line("line"), 3, 0, 1, 5);
    row(4, ui->labelTimeStr, "labelTimeStr", ui->labelTime, "labelTime");
    grid->addWidget(ui->line_3 = line("line_3"), 5, 0, 1, 5);
    row(6, ui->labelLicensePlateText, "labelLicensePlateText", ui->labelLicensePlate, "labelLicensePlate");
    grid->addWidget(ui->line_4 = line("line_4"), 7, 0, 1, 5);
    row(8, ui->labelLicensePlateLibText, "labelLicensePlateLibText", ui->labelLicensePlateLib, "labelLicensePlateLib");
    grid->addWidget(ui->line_2 = line("line_2"), 9, 0, 1, 5);
    row(10, ui->labelCountryText, "labelCountryText", ui->labelCountry, "labelCountry");
    grid->addWidget(ui->line_5 = line("line_5"), 11, 0, 1, 5);
    row(12, ui->labelValidTimeText, "labelValidTimeText", ui->labelValidTime, "labelValidTime");
    outer->addLayout(grid);
    outer->addStretch();
    initForm();
}

// Defined here because Form is incomplete in the header, and unique_ptr needs the full type to
// delete it.
LicensePlateDetails::~LicensePlateDetails() = default;

void LicensePlateDetails::initForm()
{
    // The country is hidden with its separator; were line_5 left visible, two lines would follow
    // each other between library and validity. The label still gets its value in setPlateDetails.
    ui->labelCountryText->hide();
    ui->labelCountry->hide();
    ui->line_5->hide();
    // The application's pixmap cache is the table's too: it is left as it is.
    for (QFrame *f : {ui->line, ui->line_3, ui->line_4, ui->line_5})
        AppStyleHelper::updateWidgetStyle(f, 14);
    AppStyleHelper::updateWidgetStyle(ui->labelAssociatedLicensePlate, 7);
    retranslateUi();
}

void LicensePlateDetails::retranslateUi()
{
    ui->labelAssociatedLicensePlate->setText(AppLanguageTr::translate("TK_AssociatedLicensePlate"));
    ui->labelVideoCamera->setText(AppLanguageTr::translate("TK_VideoCamera"));
    ui->labelTimeStr->setText(AppLanguageTr::translate("TK_Time"));
    ui->labelLicensePlateText->setText(AppLanguageTr::translate("TK_LicensePlate"));
    ui->labelLicensePlateLibText->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    ui->labelCountryText->setText(AppLanguageTr::translate("TK_Country"));
    ui->labelValidTimeText->setText(AppLanguageTr::translate("TK_ValidTime"));
    // Without a plate there is no record to read, and showTexts does not check for that.
    if (m_shown)
        showTexts();
}

// The snapshot URL must already be a local path or a resource, since the picture is loaded from it
// directly.
void LicensePlateDetails::setPlateDetails(const PlateRecognition &record, const QString &cameraName)
{
    const TelvarSnapTargetSource &source = record.target.get_source();
    QImage picture;
    // The picture is stretched to the pane's width less 20 by 50, without keeping its proportions:
    // a width of 324 gives 304 by 50. qMax keeps the width at 1 or more when the pane is narrower
    // than that. If loading fails the label is cleared, so the previous plate's picture does not
    // stay beside the new texts.
    if (ImageFile::tryLoad(QString::fromStdString(source.get_snap_url()), picture) && !picture.isNull())
        ui->minImage->setPixmap(QPixmap::fromImage(
                picture.scaled(qMax(1, width() - 20), 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        ui->minImage->setPixmap(QPixmap());
    ui->labelCamera->setText(cameraName);
    // A snapshot time that does not parse gives an invalid QDateTime, whose text is empty, so the
    // label goes blank.
    ui->labelTime->setText(QDateTime::fromString(QString::fromStdString(source.get_snap_time()), QLatin1String(kTimeFormat))
                                   .toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat))));
    ui->labelLicensePlate->setText(QString::fromStdString(record.vehicle.get_plate()));
    ui->labelCountry->setText(QString::number(record.vehicle.get_country()));
    // The copy must be in place before showTexts, which reads the record from m_shown and not from
    // the argument.
    m_shown.reset(new PlateRecognition(record));
    showTexts();
}

// Sets the two texts that change with the language. m_shown must be set.
void LicensePlateDetails::showTexts()
{
    const PlateRecognition &record = *m_shown;
    // Without a match the archive holds no library record, so fixed texts are shown and its fields
    // are not read.
    if (!record.matched()) {
        ui->labelValidTime->setText(AppLanguageTr::translate("---"));
        ui->labelLicensePlateLib->setText(AppLanguageTr::translate("TK_NoEnterLib"));
        return;
    }
    const TelvarArchive &archive = record.compare.get_archive();
    // Any name stands for "in a library": the rule's "---" is for no match.
    ui->labelValidTime->setText(PlateValidity::text(QStringLiteral("-"), QString::fromStdString(archive.get_valid_time_begin()),
                                                    QString::fromStdString(archive.get_valid_time_end())));
    ui->labelLicensePlateLib->setText(record.libraryName);
}
