/*
 * Runs the page that lists saved layouts and lets the user view, edit, add and delete them, with a
 * device tree to fill cells from and a small live preview. m_currentLayout is the open layout, and
 * m_editMode tells slot_save what to do: 0 adds, 1 updates, 2 deletes. Models and layouts go to
 * the layout window by signal, and slot_save reads model and cells back from it. A new row enters
 * the list through the layout manager's addLayoutInfo notice, while updates and deletes change the
 * list within slot_save. setArrangement switches the visible widgets between these states.
 */
#include "video/layoutmanage.h"

#include "ui_layoutmanage.h"

#include "video/videologkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/layout/znlayoutmanager.h"
#include "dm/userrecords.h"
#include "clientlib/device/devicetreeupkeep.h"
#include "video/kit/formalarmvideowidget.h"
#include "video/layoutwindow.h"
#include "video/kit/videoresources.h"
#include "video/kit/znlistwidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Audit entries of the operation log.
constexpr int kLayoutAddedLog = LogKind::AddLayout;
constexpr int kLayoutDeletedLog = LogKind::DeleteLayout;
constexpr int kLayoutUpdatedLog = LogKind::ModifyLayout;
const QString kLayoutModule = QStringLiteral("TK_Layout");

// Live play in the preview.
constexpr int kLivePlayType = 32;

struct Interval
{
    int code;
    const char *key;
};
// The code is what a layout stores and what the combo box keeps as item data. It is not the row:
// when the five-second entry is left out, code 2 sits at index 1.
const Interval kIntervals[] = {
    {0, "TK_NoUse"}, {1, "TK_FiveSec"}, {2, "TK_TenSec"}, {3, "TK_ThirtySec"}, {4, "TK_sixtySec"},
};

} // namespace

LayoutManage::LayoutManage(QWidget *parent) : BaseWidget(parent), ui(new Ui::LayoutManage)
{
    VideoResources::init();
    ui->setupUi(this);
    setWindowTitle(tr_("TK_Layout"));
    // Deleting and saving have a dialog each, so the handlers connected for one question cannot
    // answer the other. Both are children of the page and go with it.
    m_deleteConfirm = new ZNMessageDialog(this);
    m_deleteConfirm->setObjectName(QStringLiteral("deleteConfirmDialog"));
    m_saveConfirm = new ZNMessageDialog(this);
    m_saveConfirm->setObjectName(QStringLiteral("saveConfirmDialog"));
    // The actions must exist before initForm runs, because it connects them and, through
    // retranslateUi, sets their texts.
    m_addAction = new QAction(tr_("TK_Add"), this);
    m_playAction = new QAction(tr_("TK_Play"), this);
    m_closeAction = new QAction(tr_("TK_Close"), this);
    initForm();
}

LayoutManage::~LayoutManage()
{
    m_currentLayout.clearData();
}

void LayoutManage::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->labelTitleText, 7);
    AppStyleHelper::updateWidgetStyle(ui->labelDevice, 8);
    AppStyleHelper::updateWidgetStyle(ui->labelLayoutList, 9);
    for (QWidget *w : {ui->pushButtonCancel, ui->pushButtonSave, ui->pushButtonDelete, ui->pushButtonEdit})
        AppStyleHelper::updateWidgetStyle(w, 4);
    AppStyleHelper::updateWidgetStyle(ui->labelVideo, 8);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);

    fillIntervalList(true);
    retranslateUi();
    ui->widget_2->hide();

    QVector<ZNLayoutInfo> layouts;
    // A failed fetch is only logged; the page still opens, with whatever rows the call delivered.
    const int code = ZNLayoutManager::getInstance()->getLayout(layouts);
    if (code != 0)
        qWarning() << "LayoutManage::initForm getLayout failed:" << code;
    for (const ZNLayoutInfo &layout : qAsConst(layouts))
        ui->listWidgetLayout->addLayoutItem(QVariant::fromValue(layout), QString::fromStdString(layout.getLayoutName()),
                                            ZnListWidget::layoutIcon(layout.getLayoutModel()), false);
    connect(ui->listWidgetLayout, &ZnListWidget::clickedLayout, this, &LayoutManage::slot_selectedLayout);
    ui->pushButtonLayout8->show();
    ui->pushButtonLayout9->show();

    loadTree();
    // Two slots answer this notice. This one keeps the tree in step; slot_signalDeviceInfoChanged,
    // connected further down, strips a deleted device's channels from the layouts. Qt calls them
    // in the order they were connected, so the tree changes first.
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &LayoutManage::slotDeviceInfoChanged);

    ui->listWidgetLayout->setDropEnabled(false);

    ui->pushButtonCancel->setIcon(QIcon(QStringLiteral(":images/other_svg/cancel.svg")));
    ui->pushButtonSave->setIcon(QIcon(QStringLiteral(":images/other_svg/saved.svg")));
    ui->pushButtonEdit->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    ui->pushButtonDelete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    const QIcon add(QStringLiteral(":/images/home/common/common_16/add_16.png"));
    ui->pushButtonAddItem->setIcon(add);
    ui->pushButtonAddLayout->setIcon(add);
    ui->pushButtonAddLayout->setIconSize(QSize(48, 48));
    // The style sheet's button heights do not apply to the large add button.
    ui->pushButtonAddLayout->setFixedSize(166, 166);
    ui->labelVideo->setWordWrap(true);
    // Pairs each button with its model number, which also names its picture. The numbers do not
    // follow the buttons: pushButtonLayout2 is model 1, and the two-cell button is model 12. They
    // must agree with the numbers in slot_layout1 to slot_layout9 and slot_layoutTwo, or a button
    // would show one model and choose another.
    const std::pair<QPushButton *, int> models[] = {
        {ui->pushButtonLayout1, 0}, {ui->pushButton_twoLayout, 12}, {ui->pushButtonLayout2, 1},
        {ui->pushButtonLayout3, 2}, {ui->pushButtonLayout4, 3},     {ui->pushButtonLayout5, 4},
        {ui->pushButtonLayout6, 5}, {ui->pushButtonLayout7, 6},     {ui->pushButtonLayout8, 7},
        {ui->pushButtonLayout9, 8}};
    for (const auto &[button, model] : models) {
        button->setIcon(QIcon(QStringLiteral(":/images/video/layout/model_%1.png").arg(model)));
        button->setIconSize(QSize(24, 24));
    }

    connect(DAXClientLayoutManager::instance(), &DAXClientLayoutManager::addLayoutInfo, this,
            &LayoutManage::slot_addLayoutInfo);
    connect(ui->pushButtonAddItem, &QPushButton::clicked, this, &LayoutManage::slot_add);
    connect(ui->pushButtonAddLayout, &QPushButton::clicked, this, &LayoutManage::slot_add);
    connect(this, &LayoutManage::sendLayoutType, ui->widgetLayout, &LayoutWindow::slot_setLayoutModel);
    connect(this, &LayoutManage::sendSelectedLayout, ui->widgetLayout, &LayoutWindow::slot_sendSelectedLayout);
    connect(ui->pushButtonLayout1, &QPushButton::clicked, this, &LayoutManage::slot_layout1);
    connect(ui->pushButton_twoLayout, &QPushButton::clicked, this, &LayoutManage::slot_layoutTwo);
    connect(ui->pushButtonLayout2, &QPushButton::clicked, this, &LayoutManage::slot_layout2);
    connect(ui->pushButtonLayout3, &QPushButton::clicked, this, &LayoutManage::slot_layout3);
    connect(ui->pushButtonLayout4, &QPushButton::clicked, this, &LayoutManage::slot_layout4);
    connect(ui->pushButtonLayout5, &QPushButton::clicked, this, &LayoutManage::slot_layout5);
    connect(ui->pushButtonLayout6, &QPushButton::clicked, this, &LayoutManage::slot_layout6);
    connect(ui->pushButtonLayout7, &QPushButton::clicked, this, &LayoutManage::slot_layout7);
    connect(ui->pushButtonLayout8, &QPushButton::clicked, this, &LayoutManage::slot_layout8);
    connect(ui->pushButtonLayout9, &QPushButton::clicked, this, &LayoutManage::slot_layout9);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &LayoutManage::slot_save);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &LayoutManage::slot_cancel);
    connect(ui->pushButtonEdit, &QPushButton::clicked, this, &LayoutManage::slot_edit);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &LayoutManage::slot_delete);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &LayoutManage::slot_signalDeviceInfoChanged);
    connect(m_addAction, &QAction::triggered, this, &LayoutManage::slotAddToLayout);
    connect(m_playAction, &QAction::triggered, this, &LayoutManage::slotPlay);
    connect(m_closeAction, &QAction::triggered, this, &LayoutManage::slotClosePaly);
    connect(ui->treeViewOrganization, &ZNTreeView::treeItemDoubleClicked, this,
            &LayoutManage::slotTreeItemDoubleClicked);
    // Index 0 is the entry for no interval in either form of the list, so the index is enough
    // here. fillIntervalList blocks the box's signals, so a refill does not come through this
    // handler.
    connect(ui->comboBoxTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index == 0)
            ui->labelTime->setText(tr_("TK_NoUse"));
    });

    if (!m_preview) {
        m_preview = new FormAlarmVideoWidget(this);
        m_preview->setShowType(0, kLivePlayType);
        m_preview->setControlLayout(1);
        m_preview->setKeepPlaying(true);
        m_preview->setContentsMargins(0, 0, 0, 0);
        auto *box = new QHBoxLayout(ui->videoWidget);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(m_preview);
    }
}

QString LayoutManage::newLayoutTitle() const
{
    return tr_("TK_NewLayout") + QLatin1Char('*');
}

void LayoutManage::retranslateUi()
{
    setWindowTitle(tr_("TK_Layout"));
    ui->labelLayoutList->setText(tr_("TK_LayoutList"));
    ui->pushButtonEdit->setText(tr_("TK_Edit"));
    ui->pushButtonDelete->setText(tr_("TK_Delete"));
    ui->labelDevice->setText(tr_("TK_Device"));
    ui->labelLayoutName->setText(tr_("TK_LayoutName"));
    ui->labelInterval->setText(tr_("TK_Interval"));
    ui->pushButtonSave->setText(tr_("TK_Save"));
    ui->pushButtonCancel->setText(tr_("TK_Cancel"));
    ui->labelVideo->setText(tr_("TK_video") + QLatin1Char('(') + tr_("TK_RightMousePlay") + QLatin1Char(')'));
    // A new layout keeps its default name and title in the new language; an
    // open layout keeps its own name.
    if (m_editMode == 0 || m_currentLayout.getLayoutId() < 0) {
        // The default name last put in the field is remembered as a property of the field. Only an
        // empty field or one still holding that default is translated, so a name the user has
        // typed survives a language change. The property must be renewed after this comparison,
        // not before it.
        const QString oldDefault = ui->lineEditName->property("defaultName").toString();
        if (ui->lineEditName->text().isEmpty() || ui->lineEditName->text() == oldDefault)
            ui->lineEditName->setText(tr_("TK_NewLayout"));
        ui->labelTitleText->setText(newLayoutTitle());
    }
    ui->lineEditName->setProperty("defaultName", tr_("TK_NewLayout"));
    ui->pushButtonAddItem->setToolTip(tr_("TK_Add"));
    ui->pushButtonAddLayout->setToolTip(tr_("TK_Add"));
    ui->pushButtonLayout1->setToolTip(tr_("TK_OneLayout"));
    ui->pushButton_twoLayout->setToolTip(tr_("TK_TwoLayout"));
    ui->pushButtonLayout2->setToolTip(tr_("TK_FourLayout"));
    ui->pushButtonLayout3->setToolTip(tr_("TK_SixLayout"));
    ui->pushButtonLayout4->setToolTip(tr_("TK_SixLayout"));
    ui->pushButtonLayout5->setToolTip(tr_("TK_EightLayout"));
    ui->pushButtonLayout6->setToolTip(tr_("TK_NineLayout"));
    ui->pushButtonLayout7->setToolTip(tr_("TK_SixteenLayout"));
    ui->pushButtonLayout8->setToolTip(tr_("TK_ThirtytwoLayout"));
    ui->pushButtonLayout9->setToolTip(tr_("TK_SixtyfourLayout"));
    // Refilling gives the entries their new language while keeping the chosen code.
    fillIntervalList(allowsFiveSeconds(m_currentLayout.getLayoutModel()));
    if (ui->comboBoxTime->currentIndex() == 0)
        ui->labelTime->setText(tr_("TK_NoUse"));
    else if (m_currentLayout.getLayoutId() >= 0)
        ui->labelTime->setText(intervalText(m_currentLayout.getPollingTime()));
    m_addAction->setText(tr_("TK_Add"));
    m_playAction->setText(tr_("TK_Play"));
    m_closeAction->setText(tr_("TK_Close"));
    DeviceTreeNodes::updateOrgaNodesToTreeView(ui->treeViewOrganization);
    DeviceTreeNodes::updateDeviceNodesToTreeView(ui->treeViewOrganization);
}

// Used for the whole tree and, from slotDeviceInfoChanged, for a single device, so a changed
// device gets its nodes by the same channel filter and the same options as at loading.
QVector<NODE> LayoutManage::deviceNodes(const std::vector<TelvarDevice> &devices)
{
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 0);
    return nodes;
}

void LayoutManage::loadTree()
{
    ZNTreeView *tree = ui->treeViewOrganization;
    DeviceTreeNodes::addOrgaNodesToTreeView(tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    // Narrows the vector in place, so it has to run before the nodes are built from it. The filter
    // numbers 14 for devices and 8 for channels recur in prepareTreeMenu; changing them in one
    // place only would make the menu add channels of devices the tree does not show, or miss some
    // it does.
    DeviceTreeNodes::filtDeviceByShowType(devices, 14);
    const QVector<NODE> nodes = deviceNodes(devices);
    if (!nodes.isEmpty())
        tree->appendItemData(nodes, true);
    tree->expandAll();
    tree->setDropFlag(true);
    tree->setSelectedRowsFlag(true);
}

// Code 3 gives the text of "TK_ThirtySec"; a code that is not in the table, such as 9 or a
// negative one, reads as no interval.
QString LayoutManage::intervalText(int code) const
{
    for (const Interval &i : kIntervals) {
        if (i.code == code && code >= 1)
            return tr_(i.key);
    }
    return tr_("TK_NoUse");
}

// Rebuilds the list and tries to keep the choice by its code. Without five seconds the rows hold
// codes 0, 2, 3 and 4: a chosen code 3 moves from index 3 to 2 and stays chosen. A chosen code 1
// is no longer found, so its old index 1 is reused and now means code 2. On the first call the box
// is empty, its index is -1, and the bound raises it to 0.
void LayoutManage::fillIntervalList(bool allowFiveSeconds)
{
    QComboBox *box = ui->comboBoxTime;
    const QVariant remembered = box->currentData();
    const int previous = box->currentIndex();
    // Clearing and refilling change the current index several times; blocked signals keep the
    // handler of the time label from running on those passing states.
    box->blockSignals(true);
    box->clear();
    for (const Interval &i : kIntervals) {
        if (i.code == 1 && !allowFiveSeconds)
            continue;
        box->addItem(tr_(i.key), i.code);
    }
    int index = remembered.isValid() ? box->findData(remembered) : -1;
    if (index < 0)
        index = qBound(0, previous, box->count() - 1);
    box->setCurrentIndex(index);
    box->blockSignals(false);
}

int LayoutManage::chosenIntervalCode() const
{
    // Reads the item data and not the index, since the two differ once the five-second entry is
    // missing.
    const QVariant code = ui->comboBoxTime->currentData();
    return code.isValid() ? code.toInt() : 0;
}

// Changes only the interval list and the layout window. m_currentLayout keeps its old model until
// slot_save asks the window for the current one, which is why cancelling can bring the old model
// back.
void LayoutManage::chooseModel(int model)
{
    fillIntervalList(allowsFiveSeconds(model));
    Q_EMIT sendLayoutType(model);
}

void LayoutManage::slot_layout1() { chooseModel(0); }
void LayoutManage::slot_layoutTwo() { chooseModel(12); }
void LayoutManage::slot_layout2() { chooseModel(1); }
void LayoutManage::slot_layout3() { chooseModel(2); }
void LayoutManage::slot_layout4() { chooseModel(3); }
void LayoutManage::slot_layout5() { chooseModel(4); }
void LayoutManage::slot_layout6() { chooseModel(5); }
void LayoutManage::slot_layout7() { chooseModel(6); }
void LayoutManage::slot_layout8() { chooseModel(7); }
void LayoutManage::slot_layout9() { chooseModel(8); }

void LayoutManage::setArrangement(Arrangement arrangement)
{
    // Nothing swaps the two outer widgets and returns, leaving the inner ones with the visibility
    // of the last state. For this reason slot_add looks at widget_2 as well as at the save button.
    if (arrangement == Arrangement::Nothing) {
        ui->widget_6->show();
        ui->widget_2->hide();
        return;
    }
    const bool editing = arrangement == Arrangement::Editing;
    ui->widget_6->hide();
    ui->widget_2->show();
    // The casts give the braces one element type; a list of pointers to different widget classes
    // would not compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(ui->labelName), static_cast<QWidget *>(ui->labelTime),
                       static_cast<QWidget *>(ui->pushButtonEdit), static_cast<QWidget *>(ui->pushButtonDelete)})
        w->setVisible(!editing);
    for (QWidget *w : {static_cast<QWidget *>(ui->widget_5), static_cast<QWidget *>(ui->pushButtonCancel),
                       static_cast<QWidget *>(ui->pushButtonSave), static_cast<QWidget *>(ui->widget_3),
                       static_cast<QWidget *>(ui->lineEditName), static_cast<QWidget *>(ui->comboBoxTime)})
        w->setVisible(editing);
}

// Fills the read-only labels and sends the cells to the window. It changes neither m_currentLayout
// nor the arrangement, so callers set those themselves.
void LayoutManage::showLayout(const ZNLayoutInfo &layout, bool editable)
{
    const QString name = QString::fromStdString(layout.getLayoutName());
    ui->labelTitleText->setText(name);
    ui->labelName->setText(name);
    ui->labelTime->setText(intervalText(layout.getPollingTime()));
    Q_EMIT sendSelectedLayout(layout.getLayoutChannelList(), layout.getLayoutModel(), editable);
}

void LayoutManage::slot_selectedLayout(QVariant p_data)
{
    setArrangement(Arrangement::View);
    if (m_preview)
        m_preview->stopPlay(false);
    const ZNLayoutInfo record = p_data.value<ZNLayoutInfo>();
    // A click on the layout that is already open does not send its cells again. Only the title is
    // put right, because slot_edit leaves it as the name, '>' and the word for editing.
    if (record.getLayoutId() == m_currentLayout.getLayoutId()) {
        const QString name = QString::fromStdString(record.getLayoutName());
        if (ui->labelTitleText->text() != name)
            ui->labelTitleText->setText(name);
        return;
    }
    m_currentLayout = record;
    // The interval list has to suit the model of the layout just opened, because slot_edit later
    // looks up the layout's stored code in it.
    fillIntervalList(allowsFiveSeconds(record.getLayoutModel()));
    showLayout(record, false);
}

void LayoutManage::slot_add()
{
    // An open editor is not thrown away: the user is asked first and the slot returns. The new
    // layout is then started by slot_confirmToSave or slot_signalCanceled.
    if (ui->pushButtonSave->isVisibleTo(this) && !ui->widget_2->isHidden()) {
        // Drops the connections made the last time the dialog was shown. Without this they would
        // pile up, and one confirmation would run the save several times.
        m_saveConfirm->disconnect(this);
        connect(m_saveConfirm, &ZNMessageDialog::signalConfirmed, this, &LayoutManage::slot_confirmToSave);
        connect(m_saveConfirm, &ZNMessageDialog::signalCanceled, this, &LayoutManage::slot_signalCanceled);
        m_saveConfirm->showDialog(tr_("TK_Layout"), tr_("TK_SaveLayoutBeforeAdd"), 1, QVariant());
        return;
    }
    startNewLayout();
}

// Empties the current record and sets the mode to adding before the editor appears, so that a
// following save cannot update the layout that was open before.
void LayoutManage::startNewLayout()
{
    ui->listWidgetLayout->clearLayoutSelection();
    m_currentLayout.clearData();
    m_editMode = 0;
    setArrangement(Arrangement::Editing);
    ui->labelTitleText->setText(newLayoutTitle());
    ui->lineEditName->setText(tr_("TK_NewLayout"));
    fillIntervalList(true);
    ui->comboBoxTime->setCurrentIndex(0);
    // Model 1 is the four-cell arrangement, the one pushButtonLayout2 chooses.
    Q_EMIT sendLayoutType(1);
}

void LayoutManage::slot_confirmToSave()
{
    // When the save fails, for instance because the name is empty, the editor stays as it is and
    // no new layout is started.
    if (!slot_save())
        return;
    ui->listWidgetLayout->setCurrentSelected(false);
    m_currentLayout.clearData();
    startNewLayout();
}

// Declining to save does not give up the add: the edit is dropped through slot_cancel, and then
// the new layout begins.
void LayoutManage::slot_signalCanceled()
{
    slot_cancel();
    ui->listWidgetLayout->setCurrentSelected(false);
    m_currentLayout.clearData();
    startNewLayout();
}

void LayoutManage::slot_edit()
{
    m_editMode = 1;
    setArrangement(Arrangement::Editing);
    const QString name = QString::fromStdString(m_currentLayout.getLayoutName());
    ui->labelTitleText->setText(name + QLatin1Char('>') + tr_("TK_Edit"));
    ui->lineEditName->setText(name);
    // The stored code may be missing from the list, as code 1 is for a model without five seconds;
    // findData then gives -1 and the box falls back to index 0, no interval.
    const int index = ui->comboBoxTime->findData(m_currentLayout.getPollingTime());
    ui->comboBoxTime->setCurrentIndex(index < 0 ? 0 : index);
    ui->widgetLayout->setCellsEditable(true);
}

void LayoutManage::slot_cancel()
{
    // An id below zero means that no saved layout is open, so there is nothing to go back to.
    // Otherwise the layout is shown again from m_currentLayout, which undoes changes to cells and
    // model, since until slot_save these live only in the window.
    if (m_currentLayout.getLayoutId() < 0) {
        setArrangement(Arrangement::Nothing);
    } else {
        setArrangement(Arrangement::View);
        ui->widgetLayout->setCellsEditable(false);
        showLayout(m_currentLayout, false);
    }
    if (m_preview)
        m_preview->stopPlay(false);
}

void LayoutManage::slot_delete()
{
    // Removes the connection of an earlier question, so one confirmation deletes once. Cancelling
    // has no handler here and leaves the page as it was.
    m_deleteConfirm->disconnect(this);
    connect(m_deleteConfirm, &ZNMessageDialog::signalConfirmed, this, &LayoutManage::slot_confirmToDelete);
    m_deleteConfirm->showDialog(tr_("TK_Layout"), tr_("TK_LayoutDeleteConfim"), 1);
}

void LayoutManage::slot_confirmToDelete()
{
    // The delete goes through slot_save, which picks its branch by this mode and shares the result
    // handling with adding and updating.
    m_editMode = 2;
    slot_save();
}

// Fetches the whole list and replaces the record by the server's copy with the same id. When the
// fetch fails or the id is not in the list, the record stays untouched; the callers ignore the
// result and go on with their own copy.
bool LayoutManage::refreshFromServer(ZNLayoutInfo &layout)
{
    QVector<ZNLayoutInfo> layouts;
    if (ZNLayoutManager::getInstance()->getLayout(layouts) != 0)
        return false;
    for (const ZNLayoutInfo &stored : qAsConst(layouts)) {
        if (stored.getLayoutId() == layout.getLayoutId()) {
            layout = stored;
            return true;
        }
    }
    return false;
}

// Carries out the add, update or delete chosen by m_editMode and returns true only when the server
// call gave 0. slot_confirmToSave relies on that result before it starts another layout.
bool LayoutManage::slot_save()
{
    ui->pushButtonSave->setEnabled(false);
    // The destructor enables the button again on whichever path the method returns. While the
    // request runs the button stays disabled, so a second click cannot send the layout twice.
    struct Enable
    {
        QWidget *button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{ui->pushButtonSave};

    // A delete needs no name from the field: it acts on the open layout.
    if (m_editMode != 2 && ui->lineEditName->text().isEmpty()) {
        ui->lineEditName->clear();
        ui->lineEditName->setPlaceholderText(tr_("TK_NameEmpty"));
        return false;
    }
    // Built from the widgets for an add or update. A delete replaces it by m_currentLayout as a
    // whole, so what the fields and cells hold at that moment does not matter. If the window
    // cannot deliver its channels, the save stops before anything is sent.
    ZNLayoutInfo record;
    record.setLayoutId(m_currentLayout.getLayoutId());
    record.setLayoutName(ui->lineEditName->text().toStdString());
    record.setLayoutModel(ui->widgetLayout->currentLayoutModel());
    record.setPollingTime(chosenIntervalCode());
    if (m_editMode == 2) {
        record = m_currentLayout;
    } else {
        QVector<LayoutinfoStruct> channels;
        if (!ui->widgetLayout->getChannelList(channels))
            return false;
        record.setLayoutChannelList(channels);
    }

    ZNLayoutManager *manager = ZNLayoutManager::getInstance();
    CuDAXClientLogManager *log = CuDAXClientLogManager::instance();
    // Starts as a failure, so a missing manager or a mode outside 0 to 2 ends in the false return
    // below.
    int code = -1;
    switch (m_editMode) {
    case 0: {
        // The function id travels with the add so that slot_addLayoutInfo can tell this page's own
        // layout from one added elsewhere. That slot also inserts the row; adding one here would
        // list the layout twice.
        code = manager ? manager->addLayout(record, kFunctionId) : -1;
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(DAXErrorCodeTranslator::getErrorString(code), this, 3);
            break;
        }
        // The server's copy names the channels.
        refreshFromServer(record);
        log->addLog(kLayoutAddedLog, QString::fromStdString(record.getLayoutName()), kLayoutModule);
        break;
    }
    case 1: {
        code = manager ? manager->updateLayout(record) : -1;
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(
                    tr_("TK_UpdateLayout") + QLatin1Char('(') + QString::number(code) + QLatin1Char(')'), this, 3);
            break;
        }
        setArrangement(Arrangement::View);
        if (m_preview)
            m_preview->stopPlay(false);
        // The server's copy is read before showing, so the page, the list row and m_currentLayout
        // all take the same record.
        refreshFromServer(record);
        showLayout(record, false);
        // Two layouts may share a name: the list item is found by id.
        ui->listWidgetLayout->updateLayoutById(record);
        for (int row = 0; row < ui->listWidgetLayout->count(); ++row) {
            QListWidgetItem *item = ui->listWidgetLayout->item(row);
            if (item->data(ZnListWidget::LayoutRole).value<ZNLayoutInfo>().getLayoutId() == record.getLayoutId())
                item->setSelected(true);
        }
        log->addLog(kLayoutUpdatedLog, QString::fromStdString(record.getLayoutName()), kLayoutModule);
        break;
    }
    case 2: {
        const QString name = ui->labelName->text();
        QVector<ZNLayoutInfo> doomed{record};
        code = manager ? manager->deleteLayout(doomed) : -1;
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(
                    tr_("TK_DeleteLayout") + QLatin1Char('(') + QString::number(code) + QLatin1Char(')'), this, 3);
            break;
        }
        setArrangement(Arrangement::Nothing);
        // Two layouts may share a name: only the deleted one's item goes.
        ui->listWidgetLayout->removeLayoutById(record.getLayoutId());
        ui->listWidgetLayout->clearLayoutSelection();
        ui->widgetLayout->clearWindows();
        log->addLog(kLayoutDeletedLog, name, kLayoutModule);
        break;
    }
    default:
        break;
    }
    // After a failure m_currentLayout and the editing state of the cells stay as they were, so the
    // user's work remains in the window for another try.
    if (code != 0) {
        qDebug() << "save layout failed, nRet = " << code;
        return false;
    }
    ui->widgetLayout->setCellsEditable(false);
    m_currentLayout = record;
    return true;
}

void LayoutManage::slot_addLayoutInfo(ZNLayoutInfo &p_info, int p_nFunctionId)
{
    // The notice passes its record by reference, so the refresh works on a copy and the sender's
    // record is not altered.
    ZNLayoutInfo record = p_info;
    refreshFromServer(record);
    const QString name = QString::fromStdString(record.getLayoutName());
    // The layout this page has just saved is shown; one added elsewhere (by
    // another view or another client) is only listed, so that an edit in
    // progress here is not taken away.
    const bool ours = p_nFunctionId == kFunctionId && record.getLayoutId() == m_currentLayout.getLayoutId();
    if (ours) {
        // setArrangement(View) shows widget_2 in any case. Its state is read first and put back
        // afterwards, so a page that had it hidden does not have it opened by the notice.
        const bool editorShown = !ui->widget_2->isHidden();
        setArrangement(Arrangement::View);
        ui->widget_2->setVisible(editorShown);
        if (m_preview)
            m_preview->stopPlay(false);
        ui->labelTitleText->setText(name);
        ui->labelName->setText(name);
        ui->labelTime->setText(intervalText(record.getPollingTime()));
    }
    ui->listWidgetLayout->addLayoutItem(QVariant::fromValue(record), name,
                                        ZnListWidget::layoutIcon(record.getLayoutModel()), ours);
}

// Reacts to deletions only. The ids must be gathered before removeChannels runs, because
// channelsGoneWithDevice finds part of them in the listed layouts themselves.
void LayoutManage::slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    if (operatorType != TelvarOperatorDelete)
        return;
    const QVector<int> ids = ui->listWidgetLayout->channelsGoneWithDevice(device.get_id());
    if (ids.isEmpty())
        return;
    ui->listWidgetLayout->removeChannels(ids);
    QVariant trimmed;
    // The open layout is taken from its row again, so that it loses the same channels. A new
    // layout that is not in the list is not found and stays as it is.
    if (ui->listWidgetLayout->findLayoutById(m_currentLayout, trimmed)) {
        m_currentLayout = trimmed.value<ZNLayoutInfo>();
        showLayout(m_currentLayout, true);
    }
}

void LayoutManage::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    // applyDeviceChangeToTree calls this to get the nodes of one device, built as at loading.
    const auto nodesOf = [this](const TelvarDevice &d) { return deviceNodes({d}); };
    if (!applyDeviceChangeToTree(ui->treeViewOrganization, device, operatorType, nodesOf))
        qCritical().noquote() << "slotDeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name());
}

// Decides what the tree's menu offers at a position given in the tree's own coordinates. An
// organisation or a recorder offers adding its channels in one go; a node accepted by
// isNodeChecked offers play and close. False means no menu, either because no node is there or
// because its type has none.
bool LayoutManage::prepareTreeMenu(const QPoint &treePos, QList<QAction *> *actions)
{
    ZNTreeView *tree = ui->treeViewOrganization;
    NODE node;
    if (!tree->getNodeAt(treePos, node))
        return false;
    // The action slots read this list after the menu closes, so the previous node's channels must
    // be gone before new ones are collected.
    m_menuChannels.clear();
    QList<QAction *> chosen;
    if (node.type == NodeTypeOrganisation || DeviceTreeNodes::isNVROrDVRDevice(node.type)) {
        chosen << m_addAction;
        std::vector<TelvarChannel> channels;
        if (DeviceTreeNodes::isNVROrDVRDevice(node.type)) {
            SessionDevices::getChannelsByDeviceId(node.id, channels);
        } else {
            std::vector<NODE> subOrgas;
            DeviceTreeNodes::getSubOrgaNodeList(node.id, subOrgas);
            std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
            DeviceTreeNodes::filtDeviceByShowType(devices, 14);
            const auto userChannels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8);
            for (const TelvarDevice &d : devices) {
                // A device belongs to the clicked organisation when its group's code equals the
                // uid of one of the collected organisation nodes. Devices whose group is unknown
                // to the session are passed over, and so are those without an entry in the
                // filtered channel map.
                const TelvarGroup *group = SessionDevices::getOrgaInfoById(d.get_group_id());
                if (!group)
                    continue;
                const QString code = QString::fromStdString(group->get_group_code());
                const bool under = std::any_of(subOrgas.begin(), subOrgas.end(),
                                               [&](const NODE &o) { return o.uid == code; });
                const auto found = userChannels.find(d.get_id());
                if (under && found != userChannels.end())
                    channels.insert(channels.end(), found->second.begin(), found->second.end());
            }
        }
        // Applies to both sources above: channels in state 2 are left out, so the list may end up
        // empty although the add action is offered.
        for (const TelvarChannel &c : channels) {
            if (c.get_channel_state() != 2)
                m_menuChannels.push_back(c);
        }
    } else if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)) {
        chosen << m_playAction << m_closeAction;
        // The channel is copied into the list, so the action does not depend on the session's
        // pointer staying valid.
        if (const TelvarChannel *c = SessionDevices::getChannelById(node.id))
            m_menuChannels.push_back(*c);
    } else {
        return false;
    }
    if (actions)
        *actions = chosen;
    return true;
}

void LayoutManage::contextMenuEvent(QContextMenuEvent *event)
{
    ZNTreeView *tree = ui->treeViewOrganization;
    QList<QAction *> actions;
    // The event arrives in the page's coordinates, so the global position is mapped into the tree,
    // whose nodes are looked up by its own.
    if (!tree->isVisible() || !prepareTreeMenu(tree->mapFromGlobal(event->globalPos()), &actions))
        return;
    // The menu lives on the stack and only borrows the actions, which belong to the page and serve
    // again next time. exec returns after the chosen action's slot has run.
    QMenu menu(this);
    menu.addActions(actions);
    menu.exec(event->globalPos());
}

void LayoutManage::slotAddToLayout()
{
    // Hands over the whole batch gathered when the menu opened; an empty batch leaves the window
    // untouched.
    if (!m_menuChannels.empty())
        ui->widgetLayout->addChannels(m_menuChannels, false);
}

// A shortcut past the menu for a single channel: it leaves m_menuChannels alone, and a node that
// isNodeChecked refuses, or whose channel the session does not know, does nothing.
void LayoutManage::slotTreeItemDoubleClicked(Node data)
{
    if (!DeviceTreeNodes::isNodeChecked(data.uid, data.type, data.channelCount))
        return;
    if (const TelvarChannel *c = SessionDevices::getChannelById(data.id))
        ui->widgetLayout->addChannels({*c}, true);
}

void LayoutManage::slotPlay()
{
    if (m_menuChannels.empty() || !m_preview)
        return;
    // Play is offered only for a node that yields at most one channel, so the first entry is the
    // clicked one.
    const TelvarChannel &c = m_menuChannels.front();
    // The play state is reset before the new channel starts, and the start time passed along is
    // the present moment, written like 2024-05-01 13:30:00.
    m_preview->resetPlayState();
    m_preview->playAlarmVideo(kLivePlayType, QString::fromStdString(c.get_channel_uid()),
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              QString::fromStdString(c.get_channel_name()), true);
}

void LayoutManage::slotClosePaly()
{
    if (m_preview)
        m_preview->stopPlay(false);
}
