/*
 * Edits a person filter in its fields and a library check tree, while m_applied holds the last
 * confirmed one. The constructor already asks for the libraries through retranslateUi, and the
 * tree is created when the first non-empty answer arrives, so m_tree may be null in every method
 * that uses it. Confirm collects fields and ticked nodes into m_applied and emits it; Cancel and a
 * library reload put the ticks back from m_applied. The lower-level checkbox steers the tree's
 * linkage and is not part of the filter.
 */
#include "access/permissions/querybypersonfilterdialog.h"
#include "access/accessforms.h"

#include "access/accesscontrolfilterdlg.h"
#include "access/permissions/filterform.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "common/zncomboboxwithchecktree.h"
#include "common/zntreeviewsimplify.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

using accessform::tr_;
using accessform::named;

QueryByPersonFilterDialog::QueryByPersonFilterDialog(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("QueryByPersonFilterDialog"));
    resize(400, 300);
    QVBoxLayout *layout = nullptr;
    QGridLayout *grid = filterform::begin(this, layout, 14, 14);
    m_nameLabel = named(new QLabel(this), "labelName");
    m_name = named(new QLineEdit(this), "lineEditNameValue");
    m_genderLabel = named(new QLabel(this), "labelGender");
    m_gender = named(new QComboBox(this), "comboBoxGenderValue");
    m_numLabel = named(new QLabel(this), "labelPersonNum");
    m_num = named(new QLineEdit(this), "lineEditPersonNumValue");
    m_cardLabel = named(new QLabel(this), "labelCardId");
    m_card = named(new QLineEdit(this), "lineEditCardIdValue");
    m_libLabel = named(new QLabel(this), "labelPersonLib");
    m_lib = named(new ZNComBoboxWithCheckTree(this), "toolButton");
    m_lib->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_includeSub = named(new QCheckBox(this), "checkBoxIncludeSub");
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_gender, m_num, m_card})
        w->setMaximumWidth(217);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_genderLabel, 1, 0);
    grid->addWidget(m_gender, 1, 1);
    grid->addWidget(m_numLabel, 2, 0);
    grid->addWidget(m_num, 2, 1);
    grid->addWidget(m_cardLabel, 3, 0);
    grid->addWidget(m_card, 3, 1);
    grid->addWidget(m_libLabel, 4, 0);
    grid->addWidget(m_lib, 4, 1);
    auto *sub = named(new QHBoxLayout, "horizontalLayout_2");
    sub->addSpacing(8);
    sub->addWidget(m_includeSub);
    grid->addLayout(sub, 5, 1);
    const FilterButtons buttons = filterform::finish(this, layout);
    m_reset = buttons.reset;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_reset, &QPushButton::clicked, this, &QueryByPersonFilterDialog::on_pushButtonReset_clicked);
    connect(m_ok, &QPushButton::clicked, this, &QueryByPersonFilterDialog::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QueryByPersonFilterDialog::on_pushButtonCancel_clicked);
    // Before the libraries arrive there is no tree to switch; loadLibraries reads the checkbox
    // itself when it fills the tree.
    connect(m_includeSub, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_tree)
            m_tree->setLinkageCheck(state != Qt::Unchecked);
    });
    initForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
}

void QueryByPersonFilterDialog::initForm()
{
    retranslateUi();
}

void QueryByPersonFilterDialog::retranslateUi()
{
    m_nameLabel->setText(tr_("TK_Name"));
    m_genderLabel->setText(tr_("TK_Gender"));
    m_numLabel->setText(tr_("TK_Number"));
    m_cardLabel->setText(tr_("TK_CardNo"));
    m_libLabel->setText(tr_("TK_PersonLib"));
    m_reset->setText(tr_("TK_RetoreDefault"));
    m_ok->setText(tr_("TK_Confirm"));
    m_cancel->setText(tr_("TK_Cancel"));
    m_includeSub->setText(tr_("TK_SelectLowerLevel"));
    // Clearing the box loses the choice, so its index is kept across the refill. The index is
    // enough because the three entries are added in the same order for every language; on the
    // first call it is -1 and becomes 0.
    const int gender = m_gender->currentIndex();
    m_gender->clear();
    m_gender->addItem(tr_("TK_ALL"), -99999);
    m_gender->addItem(tr_("TK_Male"), 1);
    m_gender->addItem(tr_("TK_female"), 2);
    m_gender->setCurrentIndex(gender < 0 ? 0 : gender);
    // Library names pass through the translator when the nodes are built, so a change of language
    // reads them again.
    loadLibraries();
}

void QueryByPersonFilterDialog::loadLibraries()
{
    // Each read takes a new number and an answer with an older one is dropped. Two quick language
    // changes thus fill the tree once, from the later request.
    const int generation = ++m_generation;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this, generation](TelvarGetPersonGroupListResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                std::vector<TelvarPersonGroup> groups = answer.get_person_groups();
                // Parents first: a code hangs under the code three characters shorter.
                std::stable_sort(groups.begin(), groups.end(), [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                    // Code "001" (3 characters) sorts before "001002" (6), so the parent is in the
                    // list before its child. The stable sort keeps the server's order among codes
                    // of equal length.
                    return a.get_code().size() < b.get_code().size();
                });
                QVector<NODE> nodes;
                for (const TelvarPersonGroup &g : groups) {
                    NODE node;
                    node.id = g.get_id();
                    node.uid = QString::fromStdString(g.get_code());
                    node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
                    node.type = NodeTypePersonGroup;
                    nodes.append(node);
                }
                // An empty answer creates no tree, leaves an existing one as it was and does not
                // emit librariesLoaded.
                if (nodes.isEmpty())
                    return;
                // The tree is created once and refilled on later reads, so pointers handed out by
                // libraryTree() stay the same.
                if (!m_tree) {
                    m_tree = new ZNTreeViewSimplify;
                    m_tree->setObjectName(QStringLiteral("treeViewLibraries"));
                    m_lib->initFrom(m_tree, this);
                }
                // Taken off before the refill and connected again at the end. Without this each
                // reload would add one more connection, and a click would run the slot several
                // times.
                disconnect(m_tree, &ZNTreeViewSimplify::treeItemClicked, this, nullptr);
                m_tree->clearItemData();
                m_tree->showToolTip(true);
                m_tree->setCheckable(true);
                m_tree->addNode(nodes);
                m_tree->expandTopLevel();
                m_tree->setRootAsCurrentItem();
                m_tree->setDropFlag(false);
                m_tree->setSelectedRowsFlag(false);
                m_tree->setLinkageCheck(m_includeSub->isChecked());
                // The confirmed ticks are put back after the nodes are in; ticks made but not
                // confirmed before a reload are not kept.
                m_tree->updateNode(m_applied.libraries);
                slot_treeViewCheckChanged();
                connect(m_tree, &ZNTreeViewSimplify::treeItemClicked, this,
                        &QueryByPersonFilterDialog::slot_treeViewCheckChanged);
                Q_EMIT librariesLoaded();
            },
            [](const ClientRequestError &error) {
                // A failed read is just logged; the tree and the fields stay as they were.
                qWarning().noquote() << "QueryByPersonFilterDialog: the person libraries were not read:"
                                     << error.code();
            });
}

QString QueryByPersonFilterDialog::libraryText() const
{
    return m_lib->getShowText();
}

void QueryByPersonFilterDialog::slot_treeViewCheckChanged()
{
    // Rebuilds the drop-down's text from the ticks. It is connected to clicks on tree items, so
    // code that changes ticks itself calls it directly.
    m_lib->setShowText(accessfilter::checkedSummary(m_tree, 175));
    m_lib->update();
}

void QueryByPersonFilterDialog::on_pushButtonOk_clicked()
{
    QueryByPersonFilterParam param;
    param.name = m_name->text();
    param.gender = m_gender->currentData().toInt();
    param.personNum = m_num->text();
    param.cardId = m_card->text();
    // With no tree yet the confirmed filter carries no libraries.
    if (m_tree)
        m_tree->getItemDataChecked(param.libraries);
    // The nodes are stored marked as checked because m_applied.libraries is later handed to
    // updateNode to restore the ticks.
    for (NODE &n : param.libraries)
        n.checked = true;
    // Stored before the signal, so a receiver that calls filter() already gets the new filter.
    m_applied = param;
    close();
    Q_EMIT startFilterSearch(m_applied);
}

void QueryByPersonFilterDialog::uncheckAll()
{
    if (!m_tree)
        return;
    // Turns linkage on for both passes and leaves it on, so callers set it back to the checkbox's
    // state afterwards.
    m_tree->setLinkageCheck(true);
    m_tree->selectAllNode(Qt::Checked);
    m_tree->selectAllNode(Qt::Unchecked);
}

void QueryByPersonFilterDialog::on_pushButtonCancel_clicked()
{
    m_name->setText(m_applied.name);
    m_num->setText(m_applied.personNum);
    m_card->setText(m_applied.cardId);
    m_gender->setCurrentIndex(m_gender->findData(m_applied.gender));
    if (m_tree) {
        // The old ticks go first, so that those made since the last Confirm do not stay beside the
        // restored ones.
        uncheckAll();
        m_tree->updateNode(m_applied.libraries);
        slot_treeViewCheckChanged();
        m_tree->setLinkageCheck(m_includeSub->isChecked());
    }
    close();
}

void QueryByPersonFilterDialog::on_pushButtonReset_clicked()
{
    m_name->clear();
    m_num->clear();
    m_card->clear();
    m_gender->setCurrentIndex(0);
    // The checkbox is cleared before the tree, so the linkage set back below is off.
    m_includeSub->setChecked(false);
    if (m_tree) {
        uncheckAll();
        m_tree->setLinkageCheck(m_includeSub->isChecked());
    }
}

void QueryByPersonFilterDialog::applyFilterParam(const QueryByPersonFilterParam &param)
{
    m_applied = param;
    // Cancel must come first: it moves the new m_applied into the fields and the tree, from which
    // Confirm then builds the filter it emits. The other way round, Confirm would overwrite the
    // new filter with the old fields.
    on_pushButtonCancel_clicked();
    on_pushButtonOk_clicked();
}
