/*
 * Shows a vehicle picture large, with the plate's picture and data beside it and a red box where
 * the server located the target. setCarInfo() loads the local files, fills the panel and asks for
 * the position; the answer goes through placeBox() to m_targetBox, and eventFilter() paints
 * picture and box on the label. showPicture() instead gives the label a pixmap and empties
 * m_picturePath, which switches that painting off. Both use the same label, so each clears what
 * the other left there.
 */
#include "common/carbigimagewidget.h"
#include "common/named.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/airecords.h"
#include "message/platemessages.h"
#include "message/snapmessages.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Reads the record's snap time and is also the pattern given to DateTimeFormat::chosen() for the
// display.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// The frame drawn around the plate, in picture pixels.
constexpr int kFrame = 3;

// One opener shared by every dialog of this class, empty until it is set. As a local static it is
// built on first use, so it can be set at any point of the start-up.
PlateEditorOpener &editorOpener()
{
    static PlateEditorOpener opener;
    return opener;
}

} // namespace

// The widgets of the dialog. The pointers have no value until buildForm() sets them, so nothing
// may use ui before that. The widgets belong to their Qt parents, not to this struct.
struct CarBigImageWidget::Form
{
    QLabel *label;
    QLabel *labelViewBigImage;
    QPushButton *pushButtonClose;
    QLabel *bigImage;
    QWidget *widget;
    QLabel *labelAssociatedLicensePlate;
    QLabel *minImage;
    QLabel *labelVideoCamera, *labelCamera;
    QLabel *labelTimeTitle, *labelTime;
    QLabel *labelLicensePlateTitle, *labelLicensePlate;
    QLabel *labelLicensePlateLibTitle, *labelLicensePlateLib;
    QLabel *labelValidTimeTitle, *labelValidTime;
    QList<QFrame *> lines;
    QPushButton *pushButtonAddToLib;
};

CarBigImageWidget::CarBigImageWidget(QWidget *parent)
    : ZNDialog(parent), ui(new Form), m_record(new TelvarSnapRetrieval)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    // The order matters: initForm() sizes, styles and connects the widgets that buildForm()
    // creates.
    buildForm();
    initForm();
}

CarBigImageWidget::~CarBigImageWidget()
{
    // A check still on its way is dropped, since its callbacks use this dialog.
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
}

// setCarInfo() decides whether the add button shows, so a dialog already filled keeps its button
// as it is until the next record.
void CarBigImageWidget::setPlateEditorOpener(PlateEditorOpener opener)
{
    editorOpener() = std::move(opener);
}

void CarBigImageWidget::buildForm()
{
    setObjectName(QStringLiteral("CarBigImageWidget"));
    resize(856, 466);
    auto *column = named(new QVBoxLayout(this), "verticalLayout");
    auto *title = named(new QHBoxLayout, "horizontalLayout");
    ui->label = named(new QLabel(this), "label");
    ui->labelViewBigImage = named(new QLabel(this), "labelViewBigImage");
    ui->pushButtonClose = named(new QPushButton(this), "pushButtonClose");
    ui->pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    ui->pushButtonClose->setFocusPolicy(Qt::NoFocus);
    title->addWidget(ui->label);
    title->addWidget(ui->labelViewBigImage);
    title->addStretch();
    title->addWidget(ui->pushButtonClose);
    column->addLayout(title);

    auto *content = named(new QHBoxLayout, "horizontalLayout_2");
    ui->bigImage = named(new QLabel(this), "bigImage");
    ui->bigImage->setAlignment(Qt::AlignCenter);
    ui->widget = named(new QWidget(this), "widget");
    // Stretch 3 to 1, the same shares initForm() later fixes in pixels.
    content->addWidget(ui->bigImage, 3);
    content->addWidget(ui->widget, 1);
    column->addLayout(content, 1);

    auto *panel = named(new QVBoxLayout(ui->widget), "verticalLayout_2");
    panel->setSpacing(10);
    // -1 leaves the top and bottom margins to the style. The left margin of 10 is taken off again
    // when setCarInfo() sizes the plate picture.
    panel->setContentsMargins(10, -1, 0, -1);
    ui->labelAssociatedLicensePlate = named(new QLabel(ui->widget), "labelAssociatedLicensePlate");
    ui->minImage = named(new QLabel(ui->widget), "minImage");
    ui->minImage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->addWidget(ui->labelAssociatedLicensePlate);
    panel->addWidget(ui->minImage);
    // One caption and value line of the panel. The double pointers are the addresses of Form's
    // members, so the loop below can create the labels and store them there.
    struct Row
    {
        QLabel **caption;
        const char *captionName;
        QLabel **value;
        const char *valueName;
        const char *layoutName;
        const char *lineName;
    };
    const Row rows[] = {
        {&ui->labelVideoCamera, "labelVideoCamera", &ui->labelCamera, "labelCamera", "horizontalLayout_4", "line"},
        {&ui->labelTimeTitle, "labelTimeTitle", &ui->labelTime, "labelTime", "horizontalLayout_5", "line_3"},
        {&ui->labelLicensePlateTitle, "labelLicensePlateTitle", &ui->labelLicensePlate, "labelLicensePlate",
         "horizontalLayout_6", "line_4"},
        {&ui->labelLicensePlateLibTitle, "labelLicensePlateLibTitle", &ui->labelLicensePlateLib,
         "labelLicensePlateLib", "horizontalLayout_7", "line_5"},
        {&ui->labelValidTimeTitle, "labelValidTimeTitle", &ui->labelValidTime, "labelValidTime",
         "horizontalLayout_8", "line_6"},
    };
    for (const Row &r : rows) {
        auto *row = named(new QHBoxLayout, r.layoutName);
        *r.caption = named(new QLabel(ui->widget), r.captionName);
        *r.value = named(new QLabel(ui->widget), r.valueName);
        (*r.value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Names and plates are shown as they are, never as markup.
        (*r.value)->setTextFormat(Qt::PlainText);
        row->addWidget(*r.caption);
        row->addStretch();
        row->addWidget(*r.value);
        panel->addLayout(row);
        auto *line = named(new QFrame(ui->widget), r.lineName);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setMaximumHeight(1);
        panel->addWidget(line);
        // Kept so that initForm() can style the separators.
        ui->lines.append(line);
    }
    panel->addSpacing(78);
    panel->addStretch();
    auto *buttons = named(new QHBoxLayout, "horizontalLayout_3");
    ui->pushButtonAddToLib = named(new QPushButton(ui->widget), "pushButtonAddToLib");
    ui->pushButtonAddToLib->setMinimumSize(80, 28);
    buttons->addStretch();
    buttons->addWidget(ui->pushButtonAddToLib);
    buttons->addStretch();
    panel->addLayout(buttons);
}

// Sets the sizes, styles and connections, then the texts. The add button starts hidden, because
// only a record can tell whether it applies.
void CarBigImageWidget::initForm()
{
    m_targetBox = QRect();
    ui->bigImage->installEventFilter(this);
    // A picture shown whole fills the label, which is smaller than the
    // picture on most screens (three quarters of the dialog's width).
    ui->bigImage->setScaledContents(true);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButtonAddToLib, &QPushButton::clicked, this, &CarBigImageWidget::slot_AddToLib);
    // screenAt() gives null when the dialog's centre lies on no screen; the primary screen is used
    // then.
    QScreen *screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        // Dividing first rounds down: a 1920 x 1080 screen gives a dialog of 1440 x 810, a picture
        // of 1080 and a panel of 360 wide, while a width of 1366 gives 341 * 3 = 1023. The two
        // widths below are taken from the dialog's new width, so this has to come first.
        setFixedSize((s.width() / 4) * 3, (s.height() / 4) * 3);
        ui->bigImage->setFixedWidth((width() / 4) * 3);
        ui->widget->setFixedWidth(width() / 4);
    }
    for (QFrame *line : ui->lines)
        AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(ui->labelViewBigImage, 7);
    AppStyleHelper::updateWidgetStyle(ui->labelAssociatedLicensePlate, 8);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAddToLib, 1);
    ui->pushButtonAddToLib->setVisible(false);
    retranslateUi();
}

void CarBigImageWidget::retranslateUi()
{
    ui->labelViewBigImage->setText(AppLanguageTr::translate("TK_LookBigPictrue"));
    ui->labelAssociatedLicensePlate->setText(AppLanguageTr::translate("TK_AssociatedLicensePlate"));
    ui->labelVideoCamera->setText(AppLanguageTr::translate("TK_VideoCamera"));
    ui->labelTimeTitle->setText(AppLanguageTr::translate("TK_Time"));
    ui->labelLicensePlateTitle->setText(AppLanguageTr::translate("TK_LicensePlate"));
    ui->labelLicensePlateLibTitle->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    ui->labelValidTimeTitle->setText(AppLanguageTr::translate("TK_ValidTime"));
    ui->pushButtonAddToLib->setText(AppLanguageTr::translate("TK_AddToPlateLib"));
}

// Shows record and, unless handle is -1, asks the server on that connection where the target is in
// the picture. Everything from the local files and the record is shown at once; the box appears
// when the answer comes. positionAnswered() tells how the request ended and is not emitted when
// none was sent. The dialog can be filled again for another record at any time.
void CarBigImageWidget::setCarInfo(const TelvarSnapRetrieval &record, int handle)
{
    m_targetBox = QRect();
    // A late answer for the previous record would put its box on the new picture.
    if (m_ticket) {
        ClientRequest::cancel(m_ticket);
        m_ticket = 0;
    }
    const int panelWidth = ui->widget->width();
    *m_record = record;
    m_picturePath = QString::fromStdString(record.get_scene_url());
    // A failed load leaves a null image, which eventFilter() does not paint, so the previous car's
    // picture cannot stay.
    if (!ImageFile::tryLoad(m_picturePath, m_picture))
        m_picture = QImage();
    // eventFilter() paints this picture; a pixmap left by showPicture() would be drawn by the
    // label as well.
    ui->bigImage->setPixmap(QPixmap());

    QImage plate;
    // Stretched to the panel's width less its left margin, without keeping the proportions: a
    // panel of 360 gives 350 x 50. qMax() keeps the width at 1 or more for a very narrow panel.
    if (ImageFile::tryLoad(QString::fromStdString(record.get_card_url()), plate) && !plate.isNull())
        ui->minImage->setPixmap(QPixmap::fromImage(
                plate.scaled(qMax(1, panelWidth - 10), 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        ui->minImage->setPixmap(QPixmap());

    const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
    ui->labelCamera->setText(QString::fromStdString(record.get_channel_name()));
    // A snap time in another format gives an invalid QDateTime, whose text is empty, so the label
    // stays blank.
    ui->labelTime->setText(QDateTime::fromString(QString::fromStdString(record.get_snap_time()),
                                                 QLatin1String(kTimeFormat))
                                   .toString(format));
    ui->labelLicensePlate->setText(QString::fromStdString(record.get_vehicle().get_plate()));
    // The untranslated name is what the validity text and the add button's test work on; only the
    // label gets the translation.
    const QString library = QString::fromStdString(record.get_lib_name());
    ui->labelValidTime->setText(PlateValidity::text(library, QString::fromStdString(record.get_valid_time_begin()),
                                                    QString::fromStdString(record.get_valid_time_end())));
    ui->labelLicensePlateLib->setText(AppTranslationHelper::getStringAfterTranslation(library));
    // Offered only for a plate whose record names no library, and only when there is an editor to
    // open.
    ui->pushButtonAddToLib->setVisible(library.isEmpty() && editorOpener());
    ui->bigImage->update();

    m_requestedRawUrl.clear();
    if (handle == -1)
        return;
    TelvarGetDetailImageInfoRequestMessage request;
    request.requestType = 2;
    // The server is given its own path of the picture, not the local one. Without such a path the
    // field is left unset and the request still goes out.
    m_requestedRawUrl = serverPathOf(m_picturePath);
    if (!m_requestedRawUrl.isEmpty())
        request.setRawImageURL(m_requestedRawUrl.toStdString());
    m_ticket = ClientRequest::send<TelvarGetDetailImageInfoResponseMessage>(
            request, this,
            [this](TelvarGetDetailImageInfoResponseMessage &response) {
                m_ticket = 0;
                placeBox(response);
                Q_EMIT positionAnswered(true);
            },
            [this](const ClientRequestError &error) {
                // The picture and the panel stay as they are after a failure; only the box is
                // missing.
                m_ticket = 0;
                setTips(error.text(), 2);
                Q_EMIT positionAnswered(false);
            },
            handle);
}

// The part of a local path after "pic/", which is the server's path of the picture:
// "D:/data/pic/cam1/a.jpg" gives "cam1/a.jpg". The match is case-sensitive, and a path without
// "pic/" gives an empty string.
QString CarBigImageWidget::serverPathOf(const QString &localPath)
{
    const QStringList parts = localPath.split(QStringLiteral("pic/"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    return parts.size() >= 2 ? parts.at(1) : QString();
}

// Reads an entry of the form "x-y-w-h" in picture pixels, such as "200-100-60-30". Any other
// number of parts returns false and leaves box untouched. A minus sign counts as a separator, so
// "-5-10-60-30" has five parts and is refused.
bool CarBigImageWidget::boxOfEntry(const QString &entry, QRect *box)
{
    const QStringList parts = entry.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    // Not a number: 0, as the server's own readers take it.
    const int x = parts.at(0).toInt(), y = parts.at(1).toInt(), w = parts.at(2).toInt(), h = parts.at(3).toInt();
    *box = QRect(x - kFrame, y - kFrame, w + kFrame, h + kFrame);
    return true;
}

// Takes the box from the answer's entries. Entries that cannot be read are passed over; of several
// good ones the last wins, and with none the box stays empty, as setCarInfo() left it, and is not
// drawn.
void CarBigImageWidget::placeBox(const TelvarGetDetailImageInfoResponseMessage &response)
{
    for (const TelvarDetailImageFace &entry : response.get_detectedFaces()) {
        QRect box;
        if (boxOfEntry(QString::fromStdString(entry.get_second()), &box))
            m_targetBox = box;
    }
    ui->bigImage->update();
}

// Shows a picture file alone, without a box or a request. The panel keeps its contents; a caller
// that does not want it uses hideInfoWidget(). A file that cannot be loaded leaves the label
// empty.
void CarBigImageWidget::showPicture(const QString &path)
{
    m_picturePath.clear();
    m_picture = QImage();
    m_targetBox = QRect();
    QImage image;
    if (!ImageFile::tryLoad(path, image) || image.isNull()) {
        ui->bigImage->setPixmap(QPixmap());
        return;
    }
    // The size here only sets the pixmap's resolution; the label stretches it to its own size
    // because its contents are scaled.
    ui->bigImage->setPixmap(
            QPixmap::fromImage(image.scaled(1080, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void CarBigImageWidget::hideInfoWidget()
{
    ui->widget->hide();
}

// Converts a box from picture pixels to label pixels, each axis with its own factor because the
// picture is stretched to fill the label. With a picture of 1920 x 1080 in a label of 960 x 540,
// the box 200, 100, 60 x 30 becomes 100, 50, 30 x 15. Fractions are cut off.
QRect CarBigImageWidget::scaledBox(const QRect &box, const QSize &picture, const QSize &labelSize)
{
    // Keeps the divisions below from dividing by zero.
    if (picture.isEmpty())
        return QRect();
    const double fx = double(labelSize.width()) / picture.width();
    const double fy = double(labelSize.height()) / picture.height();
    return QRect(int(box.x() * fx), int(box.y() * fy), int(box.width() * fx), int(box.height() * fy));
}

// Paints the picture and its box on the label during the label's own paint event, the time when Qt
// allows painting on a widget. The picture is scaled anew at each paint, so m_targetBox can stay
// in picture pixels and fits any label size.
bool CarBigImageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->bigImage && event->type() == QEvent::Paint && !m_picturePath.isEmpty()
        && !m_picture.isNull()) {
        QPainter painter(ui->bigImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect area(0, 0, ui->bigImage->width(), ui->bigImage->height());
        painter.drawImage(area, m_picture);
        if (!m_targetBox.isEmpty()) {
            painter.setPen(QPen(QColor(255, 0, 0, 255), 3));
            painter.drawRect(scaledBox(m_targetBox, m_picture.size(), area.size()));
        }
    }
    // The base class decides whether the event goes on to the label, which has no pixmap of its
    // own in this mode.
    return ZNDialog::eventFilter(watched, event);
}

ValidType CarBigImageWidget::isLicensePlateValid(const QString &beginTime, const QString &endTime)
{
    return PlateValidity::classify(beginTime, endTime);
}

// Opens the plate editor with the plate and validity times of the record last given to
// setCarInfo(), read from the copy in m_record because the caller's record may be gone by now.
void CarBigImageWidget::slot_AddToLib(bool)
{
    const PlateEditorOpener &open = editorOpener();
    if (!open)
        return;
    TelvarArchive plate;
    plate.set_name(m_record->get_vehicle().get_plate());
    plate.set_valid_time_begin(m_record->get_valid_time_begin());
    plate.set_valid_time_end(m_record->get_valid_time_end());
    // The dialog from the previous click is handed in and the returned one kept for the next, so
    // the opener can tell whether one exists already. The callback shows the success message over
    // this dialog.
    m_addDialog = open(this, m_addDialog, plate, [this] { slot_addToLibSuccess(); });
}

void CarBigImageWidget::slot_addToLibSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_AddSuccess"), this, 1, 0);
}
