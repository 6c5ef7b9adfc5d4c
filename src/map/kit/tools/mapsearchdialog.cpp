/*
 * Shows a combo box over the map and reports the map picked in its pop-up tree. showMapTree makes
 * the box visible and has refreshMapTree refill the tree, select the given map and open the
 * pop-up. A pick then arrives through the combo's activated signal, and the uid of the tree's
 * current item goes out as mapSelectedFromTool.
 */
#include "map/kit/tools/mapsearchdialog.h"

#include "clientlib/map/daxclientmapmanager.h"
#include "map/kit/tree/mapnodes.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

MapSearchDialog::MapSearchDialog(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("MapSearchDialog"));
    resize(250, 33);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    auto *inner = new QVBoxLayout;
    outer->addLayout(inner);
    m_combo = new ZNComboBoxWithTree(this);
    m_combo->setObjectName(QStringLiteral("comboBoxMapNode"));
    inner->addWidget(m_combo);
    // The picked item (the tree's current one), not the box's text: two
    // maps may share a name, and picking the shown one is a pick too.
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        NODE node;
        if (m_tree && m_tree->getCurrentItemData(node))
            emit mapSelectedFromTool(node.uid);
    });
    initForm();
}

void MapSearchDialog::initForm()
{
    hide();
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(-1, 1);
    shadow->setColor(QColor(67, 67, 68, 255));
    shadow->setBlurRadius(8);
    // The widget owns the effect and deletes the one it had, so running initForm again does not
    // pile up shadows.
    setGraphicsEffect(shadow);
    retranslateUi();
}

void MapSearchDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("MapSearchDialog", "Form"));
}

void MapSearchDialog::showMapTree(bool show, const QString &mapCode)
{
    if (!show) {
        hide();
        return;
    }
    // The parameter hides the method of the same name, hence this->.
    this->show();
    refreshMapTree(mapCode);
}

void MapSearchDialog::refreshMapTree(const QString &mapCode)
{
    // The previous tree is handed in and the returned one kept. m_tree is a QPointer, so it reads
    // null if the tree was deleted meanwhile.
    m_tree = MapNodes::fillMapChooser(m_combo, m_tree, this);
    const QModelIndex index = m_tree->indexOfUid(mapCode);
    // A code that is not in the tree leaves the current item as the fill left it; the pop-up opens
    // all the same.
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_combo->showTreeCurrent();
    }
    m_combo->showPopup();
}
