/*
 * Builds the dialog and takes one entry from opening to the stored answer. showAddOrgaDialog
 * copies the opener's record into m_record, and slotParentChanged writes a newly picked parent
 * into it, while the text fields are copied over when the record is saved. saveRecord checks the
 * fields, emits the record and reports the save as pending. finishOrga takes over the stored
 * record and ends that wait.
 */
#include "users/organizationaddwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "users/orgafieldrules.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The organisation page takes an id of zero or less as a request to add, so this value marks a
// record as new.
constexpr int kNewRecordId = -9999;

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(200);
    return e;
}
} // namespace

OrganizationAddWidget::OrganizationAddWidget(QWidget *parent) : ZNEditorDialog(parent)
{
    setObjectName(QStringLiteral("OrganizationAddWidget"));
    resize(417, 365);
    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    titleRow->addWidget(icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(40);
    form->setVerticalSpacing(10);
    m_name = lineEdit(this, "lineEditName");
    m_parent = new ZNComboBoxWithTree(this);
    m_parent->setObjectName(QStringLiteral("comboBoxOrag"));
    m_parent->setFixedWidth(200);
    m_phone = lineEdit(this, "lineEditPhone");
    m_contact = lineEdit(this, "lineEditContact");
    m_address = lineEdit(this, "lineEditAddress");
    // Names and fields pair up by position. retranslateUi finds the labels by these names, so a
    // label renamed here alone stays without text.
    const char *labels[] = {"labelName", "labelParentOrg", "labelPhone", "labelContact", "labelAddress"};
    QWidget *fields[] = {m_name, m_parent, m_phone, m_contact, m_address};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(labels[i]));
        form->addRow(label, fields[i]);
    }
    outer->addStretch(1);
    outer->addLayout(form, 1);
    outer->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(9);
    buttons->addStretch(1);
    m_saveAndNew = new QPushButton(this);
    m_saveAndNew->setObjectName(QStringLiteral("pushButtonSaveAndNew"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_saveAndNew, m_save, m_cancel}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    setSaveButtons(m_save, m_saveAndNew);
    connect(m_cancel, &QPushButton::clicked, this, &OrganizationAddWidget::shortcutClose);
    connect(m_close, &QPushButton::clicked, this, &OrganizationAddWidget::shortcutClose);
    retranslateUi();
    initForm();
}

void OrganizationAddWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    for (QPushButton *b : {m_saveAndNew, m_save, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    hide();
}

void OrganizationAddWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_AddOrganization"));
    m_saveAndNew->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    const char *labels[] = {"labelName", "labelParentOrg", "labelPhone", "labelContact", "labelAddress"};
    const char *keys[] = {"TK_OrgaName", "TK_ParaentOrga", "TK_Phone", "TK_Contact", "TK_Address"};
    for (int i = 0; i < 5; ++i) {
        if (auto *label = findChild<QLabel *>(QLatin1String(labels[i])))
            label->setText(AppLanguageTr::translate(keys[i]));
    }
}

void OrganizationAddWidget::showAddOrgaDialog(TelvarGroup &record)
{
    m_record = record;
    clearOrgaInfo();
    showZNDialog();
    initParentOrgaTree();
    // The connection is made at each opening, so the earlier one goes first; otherwise
    // slotParentChanged would run several times for one change.
    disconnect(m_parentConnection);
    m_parentConnection = connect(m_parent, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                 &OrganizationAddWidget::slotParentChanged);
}

void OrganizationAddWidget::initParentOrgaTree()
{
    // The connection of an earlier opening is still live here. Without the blocker, filling the
    // box could call slotParentChanged and overwrite the parent the opener set before the loop
    // below has looked for it.
    const QSignalBlocker quiet(m_parent);
    std::vector<NODE> nodes;
    DeviceTreeNodes::getOrgaNodeList(nodes);
    auto *tree = new ZNTreeView;
    m_tree = tree;
    tree->clearItemData();
    tree->appendItemData(nodes, true);
    tree->expandThree();
    // The box takes the tree over and lets the previous one go.
    m_parent->setTreeView(tree);
    for (const NODE &n : nodes) {
        if (n.id == m_record.get_parent_id()) {
            tree->setCurrentItemTo(n.uid);
            m_parent->showTreeCurrent();
            break;
        }
    }
}

// The index is ignored, as the pick is read from the tree. With no tree, no current node or a node
// without an object, the former parent stays. The cast relies on the tree holding organisation
// nodes alone, as initParentOrgaTree fills it.
void OrganizationAddWidget::slotParentChanged(int)
{
    NODE node;
    if (m_tree && m_tree->getCurrentItemData(node) && node.object)
        m_record.set_parent_id(static_cast<const TelvarGroup *>(node.object)->get_id());
}

bool OrganizationAddWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    return orgafieldrules::Edits{m_name, m_contact, m_phone, m_address}.verify(edit, errorText);
}

bool OrganizationAddWidget::verifyOrgaInfo()
{
    // The call stands left of && so that a field is checked even after an earlier one failed: with
    // a bad name ok is false, yet the phone is still verified.
    bool ok = verifyLineEditText(m_name);
    ok = verifyLineEditText(m_contact) && ok;
    ok = verifyLineEditText(m_phone) && ok;
    ok = verifyLineEditText(m_address) && ok;
    return ok;
}

void OrganizationAddWidget::emitRecord()
{
    // After a successful save m_record holds the stored organisation with its server id. If that
    // were 12, the next entry would go out as a change to 12, so the id is set back first.
    m_record.set_id(kNewRecordId);
    m_record.set_address(m_address->text().toStdString());
    m_record.set_contact_name(m_contact->text().toStdString());
    m_record.set_contact_phone(m_phone->text().toStdString());
    m_record.set_group_name(m_name->text().toStdString());
    // The page can answer inside this emit, for instance on a repeated name, so finishOrga may run
    // before saveRecord returns.
    Q_EMIT orgEditFinished(m_record);
}

ZNEditorDialog::SaveResult OrganizationAddWidget::saveRecord(AfterSave)
{
    if (!verifyOrgaInfo())
        return SaveResult::Refused;
    emitRecord();
    return SaveResult::Pending;
}

// An answer that comes while no save is waiting changes nothing. The stored record is taken over
// before finishSave, so record() gives the server's id and code from then on.
void OrganizationAddWidget::finishOrga(bool saved, const TelvarGroup &stored)
{
    if (!isSaving())
        return;
    if (saved)
        m_record = stored;
    finishSave(saved);
}

void OrganizationAddWidget::shortcutClose()
{
    clearOrgaInfo();
    close();
}

// The parent box and m_record stay as they are. startNextRecord calls just this, so the next
// organisation starts under the parent still shown.
void OrganizationAddWidget::clearOrgaInfo()
{
    for (QLineEdit *e : {m_name, m_phone, m_contact, m_address}) {
        e->clear();
        e->setPlaceholderText(QString());
    }
}
