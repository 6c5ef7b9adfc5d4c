#include "users/editorfields.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace editorfields {

void addRow(QWidget *parent, QGridLayout *grid, int row, int pair, const char *labelName, QWidget *input)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(labelName));
    input->setFixedWidth(180);
    grid->addWidget(label, row, pair * 2);
    grid->addWidget(input, row, pair * 2 + 1);
}

QLineEdit *addField(QWidget *parent, QGridLayout *grid, int row, int pair, const char *labelName,
                    const char *editName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(editName));
    addRow(parent, grid, row, pair, labelName, edit);
    return edit;
}

void setLabel(QWidget *parent, const char *labelName, const char *key)
{
    if (auto *label = parent->findChild<QLabel *>(QLatin1String(labelName)))
        label->setText(AppLanguageTr::translate(key));
}

bool startsWithBlank(const QString &text, QString &message)
{
    if (text.isEmpty() || !text.at(0).isSpace())
        return false;
    message = AppLanguageTr::translate("TK_SpaceInHeader");
    return true;
}

QString storedText(const QString &shown, const QString &stored)
{
    if (!stored.isEmpty() && shown == AppTranslationHelper::getStringAfterTranslation(stored))
        return stored;
    return shown;
}


ListPageForm buildListPage(QWidget *page, const char *tableName)
{
    ListPageForm f;
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    f.search = new QPushButton(page);
    f.search->setObjectName(QStringLiteral("pushButtonSearch"));
    f.search->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    f.search->hide();
    f.add = new QPushButton(page);
    f.add->setObjectName(QStringLiteral("pushButtonAdd"));
    f.add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    f.remove = new QPushButton(page);
    f.remove->setObjectName(QStringLiteral("pushButtonDelete"));
    f.remove->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    for (QPushButton *b : {f.search, f.add, f.remove}) {
        b->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(b, 4);
    }
    row->addWidget(f.search);
    row->addStretch(1);
    row->addWidget(f.add);
    row->addWidget(f.remove);
    layout->addLayout(row);
    f.table = new ZNTableView(page);
    f.table->setObjectName(QLatin1String(tableName));
    layout->addWidget(f.table, 1);
    f.pageTool = new ZNPageToolView(page);
    f.pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(f.pageTool);
    return f;
}

bool mayEditLists()
{
    TelvarUser me;
    return ClientSession::getCurUserInfo(me) && me.get_authentication_type() == 0;
}

} // namespace editorfields

QHash<int, QString> editorfields::orgaNames()
{
    QHash<int, QString> names;
    for (const TelvarGroup &g : SessionDevices::getOrgaList())
        names.insert(g.get_id(), AppTranslationHelper::getStringAfterTranslation(g.get_group_name()));
    return names;
}
