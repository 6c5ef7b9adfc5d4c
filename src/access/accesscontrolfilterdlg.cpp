#include "access/accesscontrolfilterdlg.h"
#include "access/accessforms.h"
#include "common/buttonrow.h"
#include "common/sunkenline.h"

#include <QtWidgets/QWidgetAction>

#include "common/zncomboboxwithchecktree.h"
#include "common/zntreeviewsimplify.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

QString accessfilter::strCutShow(const QString &text, int width, int pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, pixelSize));
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QString accessfilter::checkedSummary(ZNTreeViewSimplify *tree, int width)
{
    QVector<NODE> all;
    QVector<NODE> checked;
    if (tree) {
        tree->getAllItemData(all);
        tree->getItemDataChecked(checked);
    }
    if (checked.isEmpty())
        return tr_("TK_UNSelectAll");
    if (checked.size() == all.size())
        return tr_("TK_SelectAll");
    QStringList names;
    for (const NODE &n : checked)
        names << n.name;
    return strCutShow(names.join(QLatin1Char(',')), width, 14);
}

AccessControlFilterDlg::AccessControlFilterDlg(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlFilterDlg"));
    resize(377, 191);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 12);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("labelDevName"));
    m_nameLabel->setFixedWidth(120);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditDevName"));
    m_orgLabel = new QLabel(this);
    m_orgLabel->setObjectName(QStringLiteral("labelOrg"));
    m_org = new ZNComBoboxWithCheckTree(this);
    m_org->setObjectName(QStringLiteral("toolButtonOrg"));
    m_org->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_org->setShowText(QStringLiteral("..."));
    m_lowerLevels = new QCheckBox(this);
    m_lowerLevels->setObjectName(QStringLiteral("checkBox"));
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_orgLabel, 1, 0);
    grid->addWidget(m_org, 1, 1);
    grid->addWidget(m_lowerLevels, 2, 1);
    outer->addLayout(grid);
    outer->addWidget(sunkenLine(this, "line"));
    const FilterButtons buttons = filterButtons(this, ButtonWidth::Fixed, Qt::NoFocus);
    m_reset = buttons.reset;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    outer->addLayout(buttons.row);
    connect(m_reset, &QPushButton::clicked, this, &AccessControlFilterDlg::onReset);
    connect(m_ok, &QPushButton::clicked, this, &AccessControlFilterDlg::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &AccessControlFilterDlg::onCancel);
    initForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
}

void AccessControlFilterDlg::initForm()
{
    for (QPushButton *b : {m_reset, m_ok, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nameLabel, m_orgLabel, m_org})
        AppStyleHelper::updateWidgetStyle(w, 10);
    connect(m_lowerLevels, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_tree)
            m_tree->setLinkageCheck(state != Qt::Unchecked);
    });
    hide();
    retranslateUi();
}

void AccessControlFilterDlg::retranslateUi()
{
    if (!m_notShownYet)
        loadOrgTree();
    m_name->setPlaceholderText(QString());
    m_nameLabel->setText(tr_("TK_DevName"));
    m_orgLabel->setText(tr_("TK_Organization"));
    m_lowerLevels->setText(tr_("TK_SelectLowerLevel"));
    m_reset->setText(tr_("TK_RetoreDefault"));
    m_ok->setText(tr_("TK_Confirm"));
    m_cancel->setText(tr_("TK_Cancel"));
}

void AccessControlFilterDlg::doAfterWidgetShow()
{
    m_notShownYet = false;
    loadOrgTree();
}

void AccessControlFilterDlg::loadOrgTree()
{
    if (!m_tree) {
        m_tree = new ZNTreeViewSimplify;
        m_tree->setObjectName(QStringLiteral("treeViewOrg"));
        m_tree->showToolTip(true);
        m_tree->setCheckable(true);
        m_org->initFrom(m_tree, this);
    }
    disconnect(m_tree, &ZNTreeViewSimplify::treeItemClicked, this, nullptr);
    m_tree->clearItemData();
    std::vector<NODE> nodes;
    DeviceTreeNodes::getOrgaNodeList(nodes);
    m_tree->addNode(QVector<NODE>(nodes.begin(), nodes.end()));
    m_tree->expandTopLevel();
    m_tree->setRootAsCurrentItem();
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    m_tree->setLinkageCheck(m_lowerLevels->isChecked());
    slotTreeViewCheckChanged();
    connect(m_tree, &ZNTreeViewSimplify::treeItemClicked, this, [this] { slotTreeViewCheckChanged(); });
}

void AccessControlFilterDlg::slotTreeViewCheckChanged()
{
    m_org->setShowText(accessfilter::checkedSummary(m_tree, 150));
    m_org->update();
}

void AccessControlFilterDlg::onOk()
{
    AccessControlFilterParam param;
    param.deviceName = m_name->text();
    param.orgText = m_org->getShowText();
    if (m_tree)
        m_tree->getItemDataChecked(param.orgNodes);
    for (NODE &n : param.orgNodes)
        n.checked = true;
    m_applied = param;
    close();
    Q_EMIT startFilterSearch(m_applied);
}

void AccessControlFilterDlg::uncheckAll()
{
    if (!m_tree)
        return;
    m_tree->setLinkageCheck(true);
    m_tree->selectAllNode(Qt::Checked);
    m_tree->selectAllNode(Qt::Unchecked);
}

void AccessControlFilterDlg::onCancel()
{
    m_name->setText(m_applied.deviceName);
    if (m_tree) {
        uncheckAll();
        m_tree->updateNode(m_applied.orgNodes);
        slotTreeViewCheckChanged();
        m_tree->setLinkageCheck(m_lowerLevels->isChecked());
    }
    close();
}

void AccessControlFilterDlg::onReset()
{
    m_name->clear();
    m_name->setPlaceholderText(QString());
    if (m_tree) {
        uncheckAll();
        m_tree->setLinkageCheck(m_lowerLevels->isChecked());
        slotTreeViewCheckChanged();
    }
}

void AccessControlFilterDlg::setFilterParam(const AccessControlFilterParam &param)
{
    m_applied = param;
    onCancel();
    onOk();
}
