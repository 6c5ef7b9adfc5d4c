// The alarm search page's condition sources: the class, sub-type and
// process state boxes filled from what the session is offered
// (alarmsearchchoices), the person group and plate library drop-downs.

#include "alarm/allalramwidget.h"

#include "alarm/alarmsearchchoices.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

namespace {
// The box shows its model's first entry as soon as it gets the tree, while
// the tree has no current node yet; the searches read the tree's node, so
// the two are made to agree from the start.
void pickShownNode(ZNComboBoxWithTree *box, ZNTreeView *tree)
{
    const QModelIndex first = tree->itemModel()->index(0, 0);
    if (!first.isValid())
        return;
    tree->setCurrentIndex(first);
    box->showTreeCurrent();
}
} // namespace

void AllAlramWidget::fillPersonGroupBox()
{
    m_personBox->clear();
    const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
    if (nodes.empty())
        return;
    // The box owns its view: the old tree goes when the new one is set.
    m_personGroupTree = new ZNTreeView;
    m_personBox->setTreeView(m_personGroupTree);
    m_personBox->setMaxVisibleItems(25);
    m_personGroupTree->clearItemData();
    m_personGroupTree->appendItemData(nodes, true);
    m_personGroupTree->expandThree();
    pickShownNode(m_personBox, m_personGroupTree);
}

void AllAlramWidget::fillPlateLibBox()
{
    m_plateBox->clear();
    const QVector<NODE> nodes = DAXClientPersonLibManager::instance()->getLicensePlateTreeNodes();
    if (nodes.isEmpty())
        return;
    m_plateLibTree = new ZNTreeView;
    m_plateBox->setTreeView(m_plateLibTree);
    m_plateBox->setMaxVisibleItems(25);
    m_plateLibTree->clearItemData();
    m_plateLibTree->appendItemData(nodes, true);
    m_plateLibTree->expandThree();
    pickShownNode(m_plateBox, m_plateLibTree);
}

void AllAlramWidget::fillAlarmClassBox()
{
    m_classBox->clear();
    for (const NODE &alarmClass : alarmsearchchoices::alarmClasses())
        m_classBox->addItem(alarmClass.name, alarmClass.id);
}

void AllAlramWidget::fillSubTypeBox(const QVector<NODE> &nodes, int alarmClass)
{
    disconnect(m_subTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, nullptr);
    m_subTypeBox->clearItems();
    if (alarmClass == 5) {
        // Person types instead of alarm types; one is chosen, none ticked.
        if (!nodes.isEmpty()) {
            for (const NODE &type : alarmsearchchoices::personTypes())
                m_subTypeBox->addItem(type.name, type.id);
        }
        connect(m_subTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AllAlramWidget::slotDevTypeChanged);
        m_subTypeBox->setCurrentIndex(0);
        slotDevTypeChanged(0);
        return;
    }
    for (const NODE &node : nodes)
        m_subTypeBox->addCheckItem(node.name, node.id, true);
    m_subTypeBox->setCurrentIndex(0);
}

void AllAlramWidget::fillProStatusBox(int alarmClass)
{
    m_statusBox->clear();
    const QVector<NODE> states = alarmsearchchoices::processStates(alarmClass);
    if (states.isEmpty())
        return;
    for (const NODE &state : states)
        m_statusBox->addItem(state.name, state.id);
    // Wide enough for its longest state ("Untreated" was cut to "Untre").
    const int need = m_statusBox->sizeHint().width();
    m_statusBox->setMaximumWidth(qMax(110, need));
    m_statusBox->setMinimumWidth(qMax(70, need));
}
