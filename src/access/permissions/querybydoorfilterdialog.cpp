/*
 * Edits a door filter in its fields while m_applied holds the last confirmed one. Confirm builds a
 * new filter from the fields, stores it and emits it; Cancel writes the stored one back; Reset
 * changes the fields alone, so a Cancel after it still restores. The group box keeps the entry for
 * all groups, with data -1, at index 0 and the real groups after it, and several methods rely on
 * that position.
 */
#include "access/permissions/querybydoorfilterdialog.h"
#include "access/accessforms.h"

#include "access/permissions/filterform.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/accessgrouprecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;
using accessform::named;

QueryByDoorFilterDialog::QueryByDoorFilterDialog(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("QueryByDoorFilterDialog"));
    resize(400, 218);
    QVBoxLayout *layout = nullptr;
    QGridLayout *grid = filterform::begin(this, layout, 12, 12);
    grid->setContentsMargins(12, 0, 12, 0);
    m_doorLabel = named(new QLabel(this), "labelDoorName");
    m_door = named(new QLineEdit(this), "lineEditDoorNameValue");
    m_devLabel = named(new QLabel(this), "labelDevName");
    m_dev = named(new QLineEdit(this), "lineEditDevNameValue");
    m_groupLabel = named(new QLabel(this), "labelAccessControlGroup");
    m_group = named(new QComboBox(this), "comboBoxAccessControlGroupValue");
    grid->addWidget(m_doorLabel, 0, 0);
    grid->addWidget(m_door, 0, 1);
    grid->addWidget(m_devLabel, 1, 0);
    grid->addWidget(m_dev, 1, 1);
    grid->addWidget(m_groupLabel, 2, 0);
    grid->addWidget(m_group, 2, 1);
    const FilterButtons buttons = filterform::finish(this, layout);
    m_reset = buttons.reset;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_reset, &QPushButton::clicked, this, &QueryByDoorFilterDialog::on_pushButtonReset_clicked);
    connect(m_ok, &QPushButton::clicked, this, &QueryByDoorFilterDialog::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QueryByDoorFilterDialog::on_pushButtonCancel_clicked);
    // Runs after the widgets exist, since it sets texts on the labels, the buttons and the group
    // box.
    initForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
}

void QueryByDoorFilterDialog::initForm()
{
    retranslateUi();
    m_group->addItem(tr_("TK_SelectAll"), -1);
}

void QueryByDoorFilterDialog::retranslateUi()
{
    m_doorLabel->setText(tr_("TK_DoorName"));
    m_devLabel->setText(tr_("TK_DevName"));
    m_groupLabel->setText(tr_("TK_AccessControlGroup"));
    m_ok->setText(tr_("TK_Confirm"));
    m_cancel->setText(tr_("TK_Cancel"));
    m_reset->setText(tr_("TK_RetoreDefault"));
    // The box is still empty on the first call from initForm. Later just entry 0 is translated, as
    // the others are group names from the server.
    if (m_group->count() > 0)
        m_group->setItemText(0, tr_("TK_SelectAll"));
}

void QueryByDoorFilterDialog::doAfterWidgetShow()
{
    // Every page of the groups, read again at every show, then the stored choice.
    const int generation = ++m_generation;
    auto *manager = DAXClientAccessControlManager::instance();
    manager->reloadAccessControlGroupSummaries(this, [this, generation, manager](int) {
        if (generation != m_generation)
            return;
        // Clearing also drops the current choice, so selectStored has to follow once the box is
        // filled again.
        m_group->clear();
        m_group->addItem(tr_("TK_SelectAll"), -1);
        for (const ST_MSGACGroupSummary &s : manager->getAllAccessControlGroupSummary())
            m_group->addItem(QString::fromStdString(s.get_groupName()), s.get_groupId());
        selectStored();
        Q_EMIT groupsLoaded();
    });
}

void QueryByDoorFilterDialog::selectStored()
{
    // count() - 1 is the number of groups, without the entry for all. With 5 groups the box has 6
    // entries, so a filter naming 5 ids shows as all groups. A stored id that is no longer listed
    // gives findData -1 and leaves nothing selected.
    if (m_applied.groupIds.empty() || int(m_applied.groupIds.size()) == m_group->count() - 1)
        m_group->setCurrentIndex(0);
    else
        m_group->setCurrentIndex(m_group->findData(m_applied.groupIds.front()));
}

void QueryByDoorFilterDialog::on_pushButtonOk_clicked()
{
    QueryByDoorFilterParam param;
    param.doorName = m_door->text();
    param.devName = m_dev->text();
    const int index = m_group->currentIndex();
    // Without this case itemData(-1) would give an invalid QVariant, whose toInt() is 0, and that
    // would pass as a group id.
    if (index < 0) {
        // The stored group was deleted: all groups, never group 0.
        param.groupText = tr_("TK_SelectAll");
    } else if (m_group->itemData(index).toInt() == -1) {
        param.groupText = tr_("TK_SelectAll");
    } else {
        param.groupText = m_group->itemText(index);
        param.groupIds = {m_group->itemData(index).toInt()};
    }
    m_applied = param;
    close();
    Q_EMIT startFilterSearch(m_applied);
}

void QueryByDoorFilterDialog::on_pushButtonCancel_clicked()
{
    m_door->setText(m_applied.doorName);
    m_dev->setText(m_applied.devName);
    selectStored();
    close();
}

void QueryByDoorFilterDialog::on_pushButtonReset_clicked()
{
    m_door->clear();
    m_dev->clear();
    m_group->setCurrentIndex(0);
}

void QueryByDoorFilterDialog::applyFilterParam(const QueryByDoorFilterParam &param)
{
    m_applied = param;
    // The order matters: Cancel copies the new m_applied into the fields, then Confirm reads the
    // fields and emits. An empty groupText comes back as the text for all groups.
    on_pushButtonCancel_clicked();
    on_pushButtonOk_clicked();
}
