#include "users/privilegetabs.h"
#include "common/named.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

PrivilegeTabs buildPrivilegeTabs(QWidget *dialog, const QString &deviceTreeName, const QString &personSelectAllName,
                                 bool withDefaultAdd)
{
    PrivilegeTabs t;
    t.tabWidget = named(new QTabWidget(dialog), "tabWidget");
    AppStyleHelper::updateWidgetStyle(t.tabWidget, 23);

    auto *menuTab = named(new QWidget, "tab");
    auto *menuLayout = new QVBoxLayout(menuTab);
    t.widgets.menuSelectAll = named(new QCheckBox(menuTab), "checkBoxSelectAll");
    t.widgets.menuTable = named(new QTableWidget(menuTab), "menuTableWidget");
    t.widgets.menuTable->setFrameShape(QFrame::NoFrame);
    t.widgets.menuTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t.widgets.menuTable->setShowGrid(false);
    t.widgets.menuTable->horizontalHeader()->hide();
    t.widgets.menuTable->verticalHeader()->hide();
    t.widgets.menuTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t.widgets.menuTable->verticalHeader()->setDefaultSectionSize(30);
    t.widgets.menuTable->setSelectionMode(QAbstractItemView::NoSelection);
    menuLayout->addWidget(t.widgets.menuSelectAll);
    menuLayout->addWidget(t.widgets.menuTable, 1);

    auto *channelTab = named(new QWidget, "tab1");
    auto *grid = new QGridLayout(channelTab);
    t.labelFunction = named(new QLabel(channelTab), "labelFunction");
    t.labelFunction->setIndent(4);
    t.labelCamera = named(new QLabel(channelTab), "labelCamera");
    t.labelCamera->setIndent(6);
    t.widgets.channelList = named(new QListWidget(channelTab), "listWidgetChannelPrivilege");
    t.widgets.channelList->setFixedWidth(150);
    t.widgets.deviceTree = new ZNTreeView(channelTab);
    t.widgets.deviceTree->setObjectName(deviceTreeName);
    t.widgets.deviceTree->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(t.labelFunction, 0, 0);
    grid->addWidget(t.labelCamera, 0, 1);
    grid->addWidget(t.widgets.channelList, 1, 0);
    grid->addWidget(t.widgets.deviceTree, 1, 1);
    if (withDefaultAdd) {
        t.checkBoxDefaultAdd = named(new QCheckBox(channelTab), "checkBoxDefaultAdd");
        grid->addWidget(t.checkBoxDefaultAdd, 2, 1);
    }

    auto *personTab = named(new QWidget, "tab2");
    auto *personLayout = new QVBoxLayout(personTab);
    t.widgets.personSelectAll = new QCheckBox(personTab);
    t.widgets.personSelectAll->setObjectName(personSelectAllName);
    t.widgets.personTree = named(new QTreeWidget(personTab), "treeWidgetPersonGroup");
    t.widgets.personTree->setColumnCount(5);
    t.widgets.personTree->setHeaderHidden(true);
    personLayout->addWidget(t.widgets.personSelectAll);
    personLayout->addWidget(t.widgets.personTree, 1);

    t.tabWidget->addTab(menuTab, QString());
    t.tabWidget->addTab(channelTab, QString());
    t.tabWidget->addTab(personTab, QString());
    t.tabWidget->setCurrentIndex(1);
    t.widgets.host = dialog;
    return t;
}

void setEditorTitleIcon(const EditorFrame &frame, bool add)
{
    frame.labelIcon->setPixmap(QPixmap(add ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                                           : QStringLiteral(":/images/home/common/common_16/edit_16.png")));
}

EditorFrame buildTitleRow(QWidget *dialog, QBoxLayout *layout)
{
    EditorFrame f;
    auto *row = new QHBoxLayout;
    f.labelIcon = named(new QLabel(dialog), "label_6");
    setEditorTitleIcon(f, true);
    f.labelTitle = named(new QLabel(dialog), "labelTitle");
    AppStyleHelper::updateWidgetStyle(f.labelTitle, 7);
    f.pushButtonClose = named(new QPushButton(dialog), "pushButtonClose");
    f.pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    f.pushButtonClose->setFocusPolicy(Qt::NoFocus);
    f.pushButtonClose->setFlat(true);
    row->addWidget(f.labelIcon);
    row->addWidget(f.labelTitle);
    row->addStretch(1);
    row->addWidget(f.pushButtonClose);
    layout->addLayout(row);
    return f;
}

void buildButtonRow(QWidget *dialog, QBoxLayout *layout, EditorFrame &f)
{
    auto *line = named(new QFrame(dialog), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AppStyleHelper::updateWidgetStyle(line, 14);
    layout->addWidget(line);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    f.pushButtonContinue = named(new QPushButton(dialog), "pushButtonContinue");
    f.pushButtonAdd = named(new QPushButton(dialog), "pushButtonAdd");
    f.pushButtonCancel = named(new QPushButton(dialog), "pushButtonCancel");
    for (QPushButton *b : {f.pushButtonContinue, f.pushButtonAdd, f.pushButtonCancel}) {
        b->setMinimumSize(80, 28);
        b->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(b, 1);
        row->addWidget(b);
    }
    layout->addLayout(row);
}

void retranslatePrivilegeTabs(const PrivilegeTabs &t, const EditorFrame &f)
{
    t.tabWidget->setTabText(0, AppLanguageTr::translate("TK_MenuPrivilege"));
    t.tabWidget->setTabText(1, AppLanguageTr::translate("TK_ChannelPrivilege"));
    t.tabWidget->setTabText(2, AppLanguageTr::translate("TK_PersonPrivilege"));
    t.labelFunction->setText(AppLanguageTr::translate("TK_Function"));
    t.labelCamera->setText(AppLanguageTr::translate("TK_VideoCamera"));
    t.widgets.menuSelectAll->setText(AppLanguageTr::translate("TK_SelectAll"));
    t.widgets.personSelectAll->setText(AppLanguageTr::translate("TK_SelectAll"));
    if (t.checkBoxDefaultAdd)
        t.checkBoxDefaultAdd->setText(AppLanguageTr::translate("TK_DefaultAddChannel"));
    f.pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    f.pushButtonContinue->setText(AppLanguageTr::translate("TK_SaveAndNew"));
}
