/*
 * Shows one temperature measurement as a list row and, on a press of the row's arrow, as a dialog.
 * Both build the same grid of labels through factGrid and fill it through fillFacts, so an index
 * into the captions or values means the same fact in either. The row keeps its item and passes a
 * copy to the dialog at every press, and the dialog refills its labels before it shows. Each
 * constructor creates its widgets first and runs initForm after them, because the styling and the
 * texts need them.
 */
#include "thermal/healthdynamicpic.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/titlerow.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace health {

// The built-in picture stands in when tryLoad fails, so a bad path still shows something. If that
// one cannot be loaded either, the null pixmap is returned unscaled. The sides keep their ratio:
// 640 x 480 comes out as 100 x 75, not as 100 x 200.
QPixmap scaledPicture(const QString &path)
{
    QPixmap p;
    if (!ImageFile::tryLoad(path, p))
        p.load(QStringLiteral(":/images/home/charts/ai/image_nodate.png"));
    return p.isNull() ? p : p.scaled(100, 200, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// Hands the two widgets back through references to the caller's fields. It has to run before the
// caller's initForm, which already writes the title, and the caller must add the returned row to
// its own layout.
QHBoxLayout *dialogTitleRow(QWidget *owner, QLabel *&title, QPushButton *&close)
{
    const TitleRow parts = makeTitleRow(owner, nullptr, "labelTitle");
    QObject::connect(parts.close, &QPushButton::clicked, owner, &QWidget::close);
    title = parts.title;
    close = parts.close;
    return parts.row;
}

} // namespace health

namespace {

// Captions and values go by one index: 0 temperature, 1 reason, 2 handler. Value 3, the time, has
// no caption and takes a grid row of its own, hence three captions against four values.
const char *const kCaptionKeys[3] = {"TK_Temperature", "TK_IllnessReason", "TK_HandlerPerson"};
const char *const kCaptionNames[3] = {"labelTemp", "labelIllnessReason", "labelProcess"};
const char *const kValueNames[4] = {"labelTempValue", "labelIllnessReasonValue", "labelProcessValue", "labelTimeValue"};

// The seven labels of a measurement in their grid.
QGridLayout *factGrid(QWidget *owner, QLabel *captions[3], QLabel *values[4])
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < 3; ++i) {
        captions[i] = new QLabel(owner);
        captions[i]->setObjectName(QLatin1String(kCaptionNames[i]));
    }
    for (int i = 0; i < 4; ++i) {
        values[i] = new QLabel(owner);
        values[i]->setObjectName(QLatin1String(kValueNames[i]));
        // Reason and handler are data, so anything in them that looks like markup is shown
        // literally.
        values[i]->setTextFormat(Qt::PlainText);
    }
    grid->addWidget(captions[0], 0, 0);
    grid->addWidget(values[0], 0, 1);
    grid->addWidget(captions[1], 0, 2);
    grid->addWidget(values[1], 0, 3);
    grid->addWidget(captions[2], 1, 0);
    grid->addWidget(values[2], 1, 1);
    grid->addWidget(values[3], 2, 0, 1, 4);
    return grid;
}

void fillFacts(QLabel *values[4], const HealthDynamicItem &item, const QString &temperature)
{
    values[0]->setText(temperature);
    values[1]->setText(item.reason);
    values[2]->setText(item.handler);
    values[3]->setText(item.time);
}

} // namespace

HealthDynamicDlg::HealthDynamicDlg(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("HealthDynamicDlg"));
    resize(410, 221);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(health::dialogTitleRow(this, m_title, m_close));
    auto *content = new QHBoxLayout;
    content->setSpacing(18);
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("labelImg"));
    content->addWidget(m_img);
    content->addLayout(factGrid(this, m_captions, m_values), 1);
    layout->addLayout(content, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_ok->setMinimumWidth(80);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    initForm();
    hide();
}

void HealthDynamicDlg::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    retranslateUi();
}

void HealthDynamicDlg::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_AlarmConfim") + QStringLiteral(": "));
    for (int i = 0; i < 3; ++i)
        m_captions[i]->setText(AppLanguageTr::translate(kCaptionKeys[i]));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_close->setText(QString());
}

void HealthDynamicDlg::showInfo(HealthDynamicItem item)
{
    m_img->setPixmap(health::scaledPicture(item.pic_path));
    // Up to six significant digits without trailing zeros, which also hides the tail a float
    // leaves in a double: 36.58 gives "36.58" and 38 gives "38". The list row uses one fixed
    // decimal instead and shows 36.6 and 38.0.
    fillFacts(m_values, item, QString::number(double(item.temperature), 'g', 6));
    showZNDialog();
}

// The parameter is moved from before the body starts, so everything after that, initForm included,
// has to read m_item.
HealthDynamicPic::HealthDynamicPic(HealthDynamicItem item, QWidget *parent) : QWidget(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("HealthDynamicPic"));
    resize(429, 230);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("labelImg"));
    row->addWidget(m_img);
    row->addLayout(factGrid(this, m_captions, m_values));
    row->addStretch(1);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("pushButtonNext"));
    m_next->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/right_16.png")));
    row->addWidget(m_next);
    outer->addLayout(row);
    connect(m_next, &QPushButton::clicked, this, &HealthDynamicPic::on_pushButtonNext_clicked);
    initForm();
}

// Meant to run once, from the constructor: each call creates another dialog. The dialog is a child
// of the row and is destroyed with it.
void HealthDynamicPic::initForm()
{
    m_img->setPixmap(health::scaledPicture(m_item.pic_path));
    fillFacts(m_values, m_item, QString::number(double(m_item.temperature), 'f', 1));
    AppStyleHelper::updateWidgetStyle(m_next, 4);
    m_dialog = new HealthDynamicDlg(this);
    retranslateUi();
}

void HealthDynamicPic::retranslateUi()
{
    for (int i = 0; i < 3; ++i)
        m_captions[i]->setText(AppLanguageTr::translate(kCaptionKeys[i]));
    m_next->setText(QString());
}

void HealthDynamicPic::on_pushButtonNext_clicked()
{
    m_dialog->showInfo(m_item);
}
