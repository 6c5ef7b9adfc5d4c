#include "access/terminal/previewhistpersondlg.h"
#include "access/accessforms.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/accessterminalrecords.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::named;

namespace {

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMinimumHeight(30);
    edit->setEnabled(false);
    return edit;
}

} // namespace

PreviewHistPersonDlg::PreviewHistPersonDlg(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog);
    setObjectName(QStringLiteral("PreviewHistPersonDlg"));
    resize(451, 465);
    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *logo = named(new QLabel(this), "logoLabel");
    logo->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/autoSearch_16.png")));
    m_title = named(new QLabel(this), "titleLabel");
    m_close = named(new QPushButton(this), "pushButtonClose");
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    titleRow->addWidget(logo);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);
    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(30, 15, 30, 15);
    m_cardCaption = named(new QLabel(this), "CardIdlabel");
    m_timeCaption = named(new QLabel(this), "labelPunchTime");
    m_typeCaption = named(new QLabel(this), "labelPunchType");
    m_picCaption = named(new QLabel(this), "picLabel");
    m_card = field(this, "idcardLineEdit");
    m_time = field(this, "lineEditPunchTime");
    m_type = field(this, "lineEditPunchType");
    m_type->setMinimumWidth(280);
    m_picture = named(new QLabel(this), "picshowLabel");
    m_picture->setMinimumSize(200, 250);
    m_picture->setMaximumWidth(200);
    grid->addWidget(m_cardCaption, 0, 0);
    grid->addWidget(m_card, 0, 1, 1, 3);
    grid->addWidget(m_timeCaption, 1, 0);
    grid->addWidget(m_time, 1, 1, 1, 3);
    grid->addWidget(m_typeCaption, 2, 0);
    grid->addWidget(m_type, 2, 1, 1, 3);
    grid->addWidget(m_picCaption, 4, 0);
    grid->addWidget(m_picture, 4, 1, 2, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 3, 2, 1);
    layout->addLayout(grid, 1);
    connect(m_close, &QPushButton::clicked, this, &PreviewHistPersonDlg::slot_closePushButton_clicked);
    retranslateUi();
}

void PreviewHistPersonDlg::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_personView"));
    m_cardCaption->setText(AppLanguageTr::translate("TK_CardNumber"));
    m_timeCaption->setText(AppLanguageTr::translate("TK_PunchTime"));
    m_typeCaption->setText(AppLanguageTr::translate("TK_PunchType"));
    m_picCaption->setText(AppLanguageTr::translate("TK_pic"));
}

void PreviewHistPersonDlg::slot_closePushButton_clicked()
{
    close();
}

void PreviewHistPersonDlg::setInfo(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath)
{
    m_card->setText(QString::fromStdString(record.get_card_no()));
    m_time->setText(QString::fromStdString(record.get_punch_time()));
    m_type->setText(QString::number(record.get_punch_type()));
    m_picture->clear();
    QPixmap pixmap;
    if (ImageFile::tryLoad(picturePath, pixmap))
        m_picture->setPixmap(pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
