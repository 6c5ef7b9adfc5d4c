#include "ai/compare/aicomparesearchwidget.h"
#include "common/search/searchpageshell.h"
#include "common/named.h"

#include "ai/compare/aicomparesearchexport.h"
#include "ai/compare/compareexportjob.h"
#include "ai/compare/comparetablewidget.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/thermal/thermalchannels.h"
#include "clientlib/core/resendingrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The comparison record search's form, built in code.

void AICompareSearchWidget::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = named(new QVBoxLayout(this), "verticalLayout_2");
    auto *column = named(new QVBoxLayout, "verticalLayout");
    outer->addLayout(column);
    auto *row = named(new QHBoxLayout, "horizontalLayout_3");
    row->setSpacing(18);
    row->setContentsMargins(12, 6, row->contentsMargins().right(), 6);
    auto *modes = named(new QHBoxLayout, "horizontalLayout_4");
    modes->setSpacing(0);
    m_platform = named(new QPushButton(this), "pushButtonPlatform");
    m_nvr = named(new QPushButton(this), "pushButtonAiNvr");
    for (QPushButton *b : {m_platform, m_nvr}) {
        b->setMinimumWidth(70);
        b->setMaximumHeight(28);
        modes->addWidget(b);
    }
    row->addLayout(modes);
    auto *searchType = named(new QHBoxLayout, "horizontalLayout");
    m_searchTypeLabel = named(new QLabel(this), "labelSearchType");
    m_searchTypeLabel->setMaximumWidth(50);
    m_searchType = named(new QComboBox(this), "comboBoxSearchType");
    m_searchType->setMaximumWidth(100);
    searchType->addWidget(m_searchTypeLabel);
    searchType->addWidget(m_searchType);
    row->addLayout(searchType, 2);
    auto *recorder = named(new QHBoxLayout, "horizontalLayout_5");
    recorder->setSpacing(2);
    m_nvrLabel = named(new QLabel(this), "labelNvrSearchType");
    m_nvrLabel->setMinimumWidth(20);
    // Wide enough for the longer languages' word for a recorder.
    m_nvrLabel->setMaximumWidth(180);
    m_nvrDevices = named(new QComboBox(this), "comboBoxNvrSearchType");
    m_nvrDevices->setMinimumWidth(150);
    m_nvrDevices->setMaximumWidth(200);
    m_nvrChannels = named(new ZNCheckboxComboBox(this), "comboBoxNvrChannel");
    m_nvrChannels->setMinimumWidth(150);
    m_nvrChannels->setMaximumWidth(200);
    recorder->addWidget(m_nvrLabel);
    recorder->addWidget(m_nvrDevices);
    recorder->addWidget(m_nvrChannels);
    row->addLayout(recorder, 2);
    m_channels = named(new ZNCheckboxComboBox(this), "comboBoxChannel");
    m_channels->setMinimumWidth(120);
    m_channels->setMaximumWidth(250);
    row->addWidget(m_channels, 2);
    m_org = named(new ZNComboBoxWithTree(this), "comboBoxOrg");
    m_org->setMinimumWidth(200);
    m_org->setMaximumWidth(250);
    row->addWidget(m_org, 2);
    m_time = named(new QLineEdit(this), "lineEditTime");
    // Two whole times with their separator, in any date order.
    m_time->setMinimumWidth(340);
    row->addWidget(m_time, 1);
    m_type = named(new QComboBox(this), "comboBoxType");
    m_type->setMinimumWidth(80);
    row->addWidget(m_type);
    m_temperature = named(new QComboBox(this), "comboBoxTemperature");
    m_temperature->setMinimumWidth(120);
    m_temperature->setMaximumWidth(140);
    row->addWidget(m_temperature, 2);
    m_id = named(new QLineEdit(this), "lineEditId");
    m_id->setMinimumWidth(160);
    row->addWidget(m_id, 2);
    row->addStretch();
    auto *buttons = named(new QHBoxLayout, "horizontalLayout_2");
    m_search = named(new QPushButton(this), "pushButtonSearch");
    m_export = named(new QPushButton(this), "pushButtonExport");
    for (QPushButton *b : {m_search, m_export}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    row->addLayout(buttons);
    column->addLayout(row);
    m_grid = named(new CompareTableWidget(this), "widgetTableStudent");
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_grid, 1);
    m_pageTool = named(new ZNPageToolView(this), "widgetPageTool");
    column->addWidget(m_pageTool);
    m_shell = new SearchPageShell(this, {nullptr, nullptr, nullptr, m_pageTool});
    connect(m_shell, &SearchPageShell::pageAsked, this, &AICompareSearchWidget::slotGoToPage);
    // The by-name slots (on_<object>_<signal>) are connected here.
    QMetaObject::connectSlotsByName(this);
}

