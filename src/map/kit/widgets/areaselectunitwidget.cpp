#include "map/kit/widgets/areaselectunitwidget.h"

#include "clientlib/device/devicetreenodes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

AreaSelectUnitWidget::AreaSelectUnitWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_number(new QCheckBox(this))
    , m_icon(new QLabel(this))
    , m_name(new QLabel(this))
    , m_recordState(new QLabel(this))
{
    setObjectName(QStringLiteral("AreaSelectUnitWidget"));
    resize(352, 44);
    m_number->setObjectName(QStringLiteral("checkBoxNum"));
    m_icon->setObjectName(QStringLiteral("labelPic"));
    m_name->setObjectName(QStringLiteral("labelDevName"));
    m_recordState->setObjectName(QStringLiteral("labelDevRecorderStatus"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(m_number);
    row->addWidget(m_icon);
    row->addWidget(m_name);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_recordState);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(row);
    initForm();
}

void AreaSelectUnitWidget::initForm()
{
    m_number->setChecked(true);
    connect(m_number, &QCheckBox::stateChanged, this, &AreaSelectUnitWidget::stateChanged);
    retranslateUi();
}

void AreaSelectUnitWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("AreaSelectUnitWidget", "Form"));
    // The row's texts come from its record alone.
    m_number->setText(QString());
    m_icon->setText(QString());
    m_name->setText(QString());
    m_recordState->setText(QString());
    if (m_param.number > 0)
        setParam(m_param);
}

void AreaSelectUnitWidget::setParam(const Param &param)
{
    m_param = param;
    m_icon->setPixmap(QPixmap(DeviceTreeNodes::getIconPath(param.typeId, 1)));
    m_name->setText(param.name);
    m_recordState->setText(param.recordState);
    m_number->setText(QString::number(param.number));
}

bool AreaSelectUnitWidget::isChecked() const
{
    return m_number->checkState() == Qt::Checked;
}

void AreaSelectUnitWidget::setChecked(bool on)
{
    m_number->setChecked(on);
}
