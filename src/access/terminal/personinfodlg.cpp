/*
 * Shows one punch as two pictures side by side above five captioned values. The constructor builds
 * the widgets once and has retranslateUi() fill in the captions; each setInfo() call then clears
 * and refills the values and pictures.
 */
#include "access/terminal/personinfodlg.h"

#include "access/terminal/terminalrows.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/alarmmessages.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// This array and the two below share one index with m_captions, m_values and the grid's rows:
// index 2 is the punch time in all of them. A new entry needs a place in each, in both loops that
// count to 5 and in setInfo().
const char *const kCaptionKeys[] = {"TK_Name", "TK_CardNumber", "TK_PunchTime", "TK_Device", "TK_cardtype"};
const char *const kCaptionNames[] = {"labelNameText", "labelCardNumberText", "labelPunchTimeText", "labelDeviceText",
                                     "labelcardtypeText"};
const char *const kValueNames[] = {"labelName", "labelCardNumber", "labelPunchTime", "labelDevice", "labelcardtype"};

QLabel *picture(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Holds the picture's place while the label is empty.
    label->setMinimumSize(100, 140);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

PersonInfoDlg::PersonInfoDlg(QWidget *parent) : ZNDialog(parent)
{
    // Replaces the window flags set before, rather than adding to them.
    setWindowFlags(Qt::Dialog);
    setObjectName(QStringLiteral("PersonInfoDlg"));
    resize(400, 427);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelPersonView"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);
    auto *pictures = new QHBoxLayout;
    pictures->setContentsMargins(30, 0, 30, 0);
    m_srcPic = picture(this, "labelSrcPic");
    m_currPic = picture(this, "labelCurrPic");
    pictures->addWidget(m_srcPic);
    pictures->addWidget(m_currPic);
    layout->addLayout(pictures);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        m_captions[i] = new QLabel(this);
        m_captions[i]->setObjectName(QLatin1String(kCaptionNames[i]));
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QLatin1String(kValueNames[i]));
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_captions[i], i, 0);
        grid->addWidget(m_values[i], i, 1);
    }
    // The stretch gives the grid the spare height, so the pictures keep to the top.
    layout->addLayout(grid, 1);
    connect(m_close, &QPushButton::clicked, this, &PersonInfoDlg::slot_close);
    // Has to come after the labels are made, since it writes to them.
    retranslateUi();
}

QString PersonInfoDlg::getPunchTypeText(int code)
{
    return terminalrows::punchTypeText(code);
}

void PersonInfoDlg::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_personView"));
    for (int i = 0; i < 5; ++i)
        m_captions[i]->setText(AppLanguageTr::translate(kCaptionKeys[i]));
}

void PersonInfoDlg::slot_close()
{
    close();
}

void PersonInfoDlg::clearInfo()
{
    for (QLabel *v : m_values)
        v->clear();
    m_srcPic->clear();
    m_currPic->clear();
}

void PersonInfoDlg::setInfo(const TelvarCompareNotifyMessage &event, const QString &registeredPath,
                            const QString &snapshotPath)
{
    // A picture that fails to load leaves its label untouched, so without this the previous
    // person's face would stay beside the new name.
    clearInfo();
    // Only the first archive is shown. An event without one gets a default-constructed archive,
    // because front() on an empty list is undefined.
    const TelvarArchiveCompareInfo first =
            event.get_list_archive().empty() ? TelvarArchiveCompareInfo() : event.get_list_archive().front();
    const TelvarSnapTargetSource &source = event.get_snap_target();
    m_values[0]->setText(QString::fromStdString(first.get_archive().get_name()));
    // The card number row shows the archive's certificate number; the device row below takes the
    // snapshot's extra text, and the punch type its attr6 code.
    m_values[1]->setText(QString::fromStdString(first.get_archive().get_certificate_no()));
    m_values[2]->setText(QString::fromStdString(source.get_snap_time()));
    m_values[3]->setText(QString::fromStdString(source.get_extra_text()));
    m_values[4]->setText(getPunchTypeText(source.get_attr6()));
    QPixmap registered;
    // Fits the picture inside the label without distortion: at 100 by 140, a 400 by 400 picture
    // becomes 100 by 100.
    if (ImageFile::tryLoad(registeredPath, registered))
        m_srcPic->setPixmap(registered.scaled(m_srcPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmap snapshot;
    if (ImageFile::tryLoad(snapshotPath, snapshot)) {
        // Must come before the scaling, which reads the label's size: a 320 by 240 snapshot
        // becomes 160 by 120. The label keeps this size for later events, also for those without a
        // snapshot.
        m_currPic->setFixedSize(160, 180);
        m_currPic->setPixmap(snapshot.scaled(m_currPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}
