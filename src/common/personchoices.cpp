#include "common/personchoices.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace personchoices {

QLabel *addRow(QGridLayout *grid, QWidget *owner, int row, const char *labelName, QWidget *field,
               QList<QLabel *> &labels)
{
    auto *label = new QLabel(owner);
    label->setObjectName(QString::fromLatin1(labelName));
    labels << label;
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

quint64 askLibraries(QObject *context, std::function<void(const std::vector<NODE> &)> done)
{
    const char *who = context->metaObject()->className();
    return ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), context,
            [done](TelvarGetPersonGroupListResponseMessage &answer) {
                done(DAXClientPersonLibManager::instance()->setPersonGroups(std::move(answer.person_groups)));
            },
            [done, who](const ClientRequestError &error) {
                qDebug() << who << ": the libraries could not be read" << error.code();
                done({});
            });
}

ZNTreeView *showLibraries(ZNComboBoxWithTree *box, const std::vector<NODE> &nodes, const QStringList &uids)
{
    if (nodes.empty())
        return nullptr;
    auto *tree = new ZNTreeView;
    tree->clearItemData();
    tree->appendItemData(nodes, true);
    tree->expandThree();
    box->setTreeView(tree);
    // The drop-down shows the library the tree holds, so a save uses what
    // the operator sees.
    for (const QString &uid : uids)
        if (!uid.isEmpty() && tree->setCurrentItemTo(uid)) {
            box->showTreeCurrent();
            break;
        }
    return tree;
}

void showTypes(QComboBox *box, const std::vector<TelvarPersonType> &types, const QVariant &wanted)
{
    const QVariant current = wanted.isValid() ? wanted : box->currentData();
    box->clear();
    for (const TelvarPersonType &t : types)
        box->addItem(AppTranslationHelper::getStringAfterTranslation(t.get_type_name()), t.get_type_code());
    const int index = box->findData(current);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace personchoices
