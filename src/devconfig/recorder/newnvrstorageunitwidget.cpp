#include "devconfig/recorder/newnvrstorageunitwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/recorder/recorderrules.h"
#include "dm/recorderparamrecords.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

NewNvrStorageUnitWidget::NewNvrStorageUnitWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NewNvrStorageUnitWidget"));
    auto *row = new QHBoxLayout(this);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("labelImgIcon"));
    row->addWidget(m_icon);
    auto *column = new QVBoxLayout;
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("labelDiskName"));
    m_used = new QProgressBar(this);
    m_used->setObjectName(QStringLiteral("progressBarUsed"));
    m_used->setRange(0, 100);
    m_used->setTextVisible(false);
    m_used->setFixedHeight(18);
    m_used->setValue(0);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("labelTotalSize"));
    column->addWidget(m_name);
    column->addWidget(m_used);
    column->addWidget(m_total);
    row->addLayout(column, 1);
}

void NewNvrStorageUnitWidget::setDiskReport(const ST_MSGDiskReport &disk)
{
    m_icon->setPixmap(QPixmap(recorder::diskIcon(disk.get_status())));
    m_icon->setProperty("iconPath", recorder::diskIcon(disk.get_status()));
    m_name->setText(AppLanguageTr::translate("TK_Disk") + QString::number(disk.get_diskNo()));
    m_total->setText(recorder::diskTotalText(disk));
    m_used->setValue(recorder::diskUsedPercent(disk));
}
