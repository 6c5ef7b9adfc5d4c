#include "monitor/panels/snapstatistics.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/monitormessages.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *picture(QWidget *parent, const char *name, const char *image)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("SnapStatistics QLabel#%1{\nbackground-image: url(%2);\n"
                                        "background-position:center;\nbackground-repeat:no-repeat;\n}")
                                 .arg(QLatin1String(name), QLatin1String(image)));
    return label;
}

QLabel *value(QWidget *parent, const char *name, int fixedHeight = 0)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    if (fixedHeight > 0)
        label->setFixedHeight(fixedHeight);
    return label;
}

} // namespace

SnapStatistics::SnapStatistics(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SnapStatistics"));
    resize(260, 245);
    setMinimumSize(260, 245);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(3);
    root->setContentsMargins(0, 0, 0, 20);
    auto *head = panelparts::titleRow(this, m_title, 15);
    head->setSpacing(0);
    m_title->setFixedHeight(30);
    root->addLayout(head);
    panelparts::addLine(this, root);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(picture(this, "labelPerson", ":/images/home/charts/ai/date_face.png"), 0, 0);
    grid->addWidget(picture(this, "labelLicensePlate", ":/images/home/charts/ai/date_numble.png"), 0, 1);
    m_person = value(this, "labelPersonValue", 35);
    m_plate = value(this, "labelLicensePlateValue");
    grid->addWidget(m_person, 1, 0);
    grid->addWidget(m_plate, 1, 1);
    grid->addWidget(picture(this, "labelCar", ":/images/home/charts/ai/date_car.png"), 2, 0);
    grid->addWidget(picture(this, "labelPersonCar", ":/images/home/charts/ai/date_muti.png"), 2, 1);
    m_car = value(this, "labelCarValue");
    m_personCar = value(this, "labelPersonCarValue", 35);
    grid->addWidget(m_car, 3, 0);
    grid->addWidget(m_personCar, 3, 1);
    root->addLayout(grid, 10);
    retranslateUi();
}

void SnapStatistics::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_SnapStatistics"));
}

void SnapStatistics::setStatisticsData(const ST_MSGCenterDetectionDevAndSnapStatistics &statistics)
{
    m_person->setText(QString::number(statistics.person_snaps));
    m_plate->setText(QString::number(statistics.plate_snaps));
    m_car->setText(QString::number(statistics.car_snaps));
    m_personCar->setText(QString::number(statistics.person_car_snaps));
}
